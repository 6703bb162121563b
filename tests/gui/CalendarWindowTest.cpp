// The perpetual-calendar window under the offscreen platform: the month grid's cells, texts
// and colours, the steppers and the remembered day, "今天", the highlight, the keys and the
// wheel, and the selected day's almanac line.
#include <QLabel>
#include <QPushButton>
#include <QWheelEvent>
#include <QtTest>

#include "calendar/TFRM_Date.h"
#include "print/Contrast.h"
#include "refdata/ReferenceDb.h"
#include "widgets/Today.h"

namespace {

// The visible day-number labels by cell (1..37), in cell order.
QList<int> VisibleCells(TFRM_Date& w) {
    QList<int> cells;
    for (QLabel* l : w.findChildren<QLabel*>())
        if (l->property("cell").isValid() && l->isVisible() && !l->property("lunar").toBool())
            cells << l->property("cell").toInt();
    std::sort(cells.begin(), cells.end());
    return cells;
}

QLabel* Lunar(TFRM_Date& w, int day) {
    for (QLabel* l : w.findChildren<QLabel*>())
        if (l->property("day").toInt() == day && l->isVisible() && l->property("lunar").toBool())
            return l;
    return nullptr;
}

// Whether the label's text is in the hue of `mark`, in a shade that reads on the window (the
// mark itself, or darker or lighter for the desktop's ground).
bool InHueOf(const QLabel* label, const QColor& mark) {
    const QColor ink = label->palette().color(QPalette::WindowText);
    const QColor ground = label->palette().color(QPalette::Window);
    return std::abs(ink.hsvHue() - mark.hsvHue()) <= 4 && qinghe::ContrastRatio(ink, ground) >= 4.5;
}

QLabel* DayLabel(TFRM_Date& w, int day) {
    for (QLabel* l : w.findChildren<QLabel*>())
        if (l->property("day").toInt() == day && l->isVisible() && !l->property("lunar").toBool())
            return l;
    return nullptr;
}

}  // namespace

class CalendarWindowTest : public QObject {
    Q_OBJECT
  private slots:
    void initTestCase() { qinghe::SetProgramFolder(QINGHE_BIN_DIR); }
    void init() { qinghe::FixToday(QDate(2000, 2, 5)); }
    void cleanup() { qinghe::FixToday(QDate()); }

    void OpensOnTodayWithItsTexts() {
        TFRM_Date w;
        w.show();
        QCOMPARE(w.findChild<QLabel*>("Label1")->text(), QStringLiteral("2000"));
        QCOMPARE(w.findChild<QLabel*>("Label17")->text(), QStringLiteral("2"));
        QCOMPARE(w.findChild<QLabel*>("Label21")->text(), QStringLiteral("辰龙"));
        QCOMPARE(w.findChild<QLabel*>("Label22")->text(), QStringLiteral("水瓶座"));
        QCOMPARE(VisibleCells(w).size(), 29);  // February 2000 has 29 days
        // 2000-02-05 is 春节 (in orange), not its month's first-day text 正月.
        QCOMPARE(Lunar(w, 5)->text(), QStringLiteral("春节"));
        QVERIFY(InHueOf(Lunar(w, 5), QColor(255, 128, 0)));
        QCOMPARE(Lunar(w, 4)->text(), QStringLiteral("除夕"));  // and not the term 立春
        QCOMPARE(Lunar(w, 6)->text(), QStringLiteral("初二"));
    }

    void ASaturdayFirstLongMonthUsesCells7To37() {
        TFRM_Date w;
        w.show();
        w.DrawMonth({2022, 10, 1});  // 1 October 2022 was a Saturday
        QList<int> expected;
        for (int k = 7; k <= 37; ++k) expected << k;
        QCOMPARE(VisibleCells(w), expected);
    }

    void ATermWinsOverAGregorianFestival() {
        TFRM_Date w;
        w.show();
        w.DrawMonth({2020, 6, 1});  // 21 June 2020: 父亲节 and 夏至
        QCOMPARE(Lunar(w, 21)->text(), QStringLiteral("夏至"));
        QVERIFY(InHueOf(Lunar(w, 21), QColor(83, 83, 255)));
        QCOMPARE(Lunar(w, 1)->text(), QStringLiteral("儿童节"));
    }

    void StepsKeepTheRememberedDayAndStopAtTheEnds() {
        qinghe::FixToday(QDate(2001, 1, 31));
        TFRM_Date w;
        w.show();
        auto* month = w.findChild<UpDown*>("UpDown2");
        month->Step(1);
        QCOMPARE(w.SelectedDate(), (qinghe::CivilDate{2001, 2, 28}));
        month->Step(1);
        QCOMPARE(w.SelectedDate(), (qinghe::CivilDate{2001, 3, 31}));
        for (int i = 0; i < 12; ++i) month->Step(1);
        QCOMPARE(w.SelectedDate().month, 12);  // no wrap into January
        QCOMPARE(w.SelectedDate().year, 2001);
        auto* year = w.findChild<UpDown*>("UpDown1");
        year->SetPosition(2050);
        year->Step(1);
        QCOMPARE(year->Position(), 2050);
        year->SetPosition(1901);
        year->Step(-1);
        QCOMPARE(year->Position(), 1901);
    }

    void ClickingADayMovesTheHighlightOnly() {
        TFRM_Date w;
        w.show();
        QLabel* day = DayLabel(w, 20);
        QTest::mouseClick(day, Qt::LeftButton);
        QCOMPARE(w.SelectedDate(), (qinghe::CivilDate{2000, 2, 20}));
        QCOMPARE(w.findChild<QFrame*>("Shape2")->pos(), QPoint(day->x() - 1, day->y() + 1));
        QCOMPARE(w.findChild<QLabel*>("Label22")->text(), QStringLiteral("水瓶座"));  // stays
        // "今天" goes back to today's month and day.
        w.DrawMonth({1999, 7, 3});
        w.StaticText1Click();
        QCOMPARE(w.SelectedDate(), (qinghe::CivilDate{2000, 2, 5}));
        QCOMPARE(w.findChild<QLabel*>("Label16")->text(), QStringLiteral("2"));
    }

    void OneTitleAndOneRowOfWeekdays() {
        TFRM_Date w;
        w.show();
        QCOMPARE(w.windowTitle(), QStringLiteral("万年历"));
        int sundays = 0;
        for (QLabel* l : w.findChildren<QLabel*>())
            sundays += l->text() == QStringLiteral("星期日");
        QCOMPARE(sundays, 1);
        auto* today = w.findChild<QPushButton*>("StaticText1");
        QVERIFY(today != nullptr);
        w.DrawMonth({1999, 7, 3});
        today->click();
        QCOMPARE(w.SelectedDate(), (qinghe::CivilDate{2000, 2, 5}));
    }

    void KeysAndTheWheelChangeTheDayAndTheMonth() {
        qinghe::FixToday(QDate(2000, 1, 31));
        TFRM_Date w;
        w.show();
        QTest::keyClick(&w, Qt::Key_PageDown);  // the 31st remembered through February
        QCOMPARE(w.SelectedDate(), (qinghe::CivilDate{2000, 2, 29}));
        QTest::keyClick(&w, Qt::Key_PageDown);
        QCOMPARE(w.SelectedDate(), (qinghe::CivilDate{2000, 3, 31}));
        QTest::keyClick(&w, Qt::Key_PageUp, Qt::ShiftModifier);  // a year back
        QCOMPARE(w.SelectedDate(), (qinghe::CivilDate{1999, 3, 31}));
        QCOMPARE(w.findChild<QLabel*>("Label1")->text(), QStringLiteral("1999"));
        QTest::keyClick(&w, Qt::Key_Right);  // into April
        QCOMPARE(w.SelectedDate(), (qinghe::CivilDate{1999, 4, 1}));
        QTest::keyClick(&w, Qt::Key_Up);
        QCOMPARE(w.SelectedDate(), (qinghe::CivilDate{1999, 3, 25}));
        QTest::keyClick(&w, Qt::Key_Home);
        QCOMPARE(w.SelectedDate(), (qinghe::CivilDate{2000, 1, 31}));
        // December to January across the year, and no further than the calendar's ends.
        w.DrawMonth({2000, 12, 15});
        QTest::keyClick(&w, Qt::Key_PageDown);
        QCOMPARE(w.SelectedDate().year, 2001);
        QCOMPARE(w.SelectedDate().month, 1);
        w.DrawMonth({2050, 12, 30});
        QTest::keyClick(&w, Qt::Key_Down);
        QCOMPARE(w.SelectedDate(), (qinghe::CivilDate{2050, 12, 31}));
        // The wheel: a notch up goes back a month, two notches down forward two.
        w.DrawMonth({2000, 6, 10});
        const QPointF at(100, 100);
        QWheelEvent up(at, w.mapToGlobal(at), {}, {0, 120}, Qt::NoButton, Qt::NoModifier,
                       Qt::NoScrollPhase, false);
        QApplication::sendEvent(&w, &up);
        QCOMPARE(w.SelectedDate().month, 5);
        QWheelEvent down(at, w.mapToGlobal(at), {}, {0, -240}, Qt::NoButton, Qt::NoModifier,
                         Qt::NoScrollPhase, false);
        QApplication::sendEvent(&w, &down);
        QCOMPARE(w.SelectedDate().month, 7);
    }

    void ADayShowsWhatItSuitsAndOpensItsAlmanac() {
        TFRM_Date w;
        w.show();
        w.DrawMonth({2025, 4, 1});
        QTest::mouseClick(DayLabel(w, 7), Qt::LeftButton);
        auto* line = w.findChild<QLabel*>("DayAlmanac");
        QVERIFY2(line->text().startsWith(QStringLiteral("宜：纳采 嫁娶")),
                 qPrintable(line->text()));
        QVERIFY(line->toolTip().contains(QStringLiteral("会亲友")));
        QVERIFY(line->toolTip().contains(QStringLiteral("忌：谢土")));
        QVERIFY(!w.AlmanacAskedFor());
        QTest::mouseDClick(DayLabel(w, 8), Qt::LeftButton);
        QCOMPARE(w.AlmanacAskedFor(), (qinghe::CivilDate{2025, 4, 8}));
        QVERIFY(!w.isVisible());
    }
};

QTEST_MAIN(CalendarWindowTest)
#include "CalendarWindowTest.moc"
