// The windows' clock under the offscreen platform: QINGHE_TODAY fixes the day every window
// takes as today, a bad value is refused aloud and leaves the clock's day, and every birth
// year box starts with the year of today and lists 1900 through 2100.
#include <QComboBox>
#include <QLabel>
#include <QtTest>
#include <sstream>

#include "app/TFrmIndex.h"
#include "calendar/TFRM_Date.h"
#include "calendar/TFormHuangdao.h"
#include "numerology/TFrmNameMain.h"
#include "refdata/ReferenceDb.h"
#include "widgets/ShowInfo.h"
#include "widgets/Today.h"

namespace {

QStringList Items(const QComboBox* box) {
    QStringList items;
    for (int i = 0; i < box->count(); ++i) items << box->itemText(i);
    return items;
}

// The year boxes of the four pages' birth boxes and of the name-analysis window.
QList<QComboBox*> BirthYearBoxes(TFrmIndex& frame, TFrmNameMain& window) {
    QList<QComboBox*> boxes;
    for (const char* name : {"SYear", "SYear3", "SYear2", "SYear5"})
        boxes << frame.findChild<QComboBox*>(name);
    boxes << window.findChild<QComboBox*>("SYear");
    return boxes;
}

}  // namespace

class TodayTest : public QObject {
    Q_OBJECT
  private slots:
    // Set before anything asks for today: the variable is read once, at the first call.
    void initTestCase() {
        qputenv("QINGHE_TODAY", "2031-03-04");
        qinghe::SetProgramFolder(QINGHE_BIN_DIR);
        qinghe::SetShowInfoHook([this](const QString& text) { m_shown << text; });
    }
    void cleanupTestCase() { qinghe::SetShowInfoHook({}); }

    void TheEnvironmentFixesTodayForEveryWindow() {
        QCOMPARE(qinghe::Today(), QDate(2031, 3, 4));
        TFrmIndex frame;
        TFrmNameMain window;
        for (QComboBox* year : BirthYearBoxes(frame, window))
            QCOMPARE(year->currentText(), QStringLiteral("2031"));
        TFRM_Date calendar;
        calendar.show();
        QCOMPARE(calendar.findChild<QLabel*>("Label1")->text(), QStringLiteral("2031"));
        QCOMPARE(calendar.findChild<QLabel*>("Label17")->text(), QStringLiteral("3"));
        TFormHuangdao almanac;
        almanac.show();
        QCOMPARE(almanac.findChild<QComboBox*>("SYear")->currentText(), QStringLiteral("2031"));
        QCOMPARE(almanac.findChild<QComboBox*>("Sday")->currentText(), QStringLiteral("04"));
        QVERIFY(almanac.findChild<QLabel*>("Label1")->text().startsWith("2031-03-04"));
        QCOMPARE(m_shown, QStringList());
    }

    void BirthYearBoxesStartWithTodaysYear_data() {
        QTest::addColumn<QDate>("today");
        QTest::addColumn<int>("index");
        QTest::newRow("first year") << QDate(1900, 1, 1) << 0;
        QTest::newRow("2020") << QDate(2020, 6, 15) << 120;
        QTest::newRow("last year") << QDate(2100, 12, 31) << 200;
    }
    void BirthYearBoxesStartWithTodaysYear() {
        QFETCH(QDate, today);
        QFETCH(int, index);
        qinghe::FixToday(today);
        QStringList years;
        for (int y = 1900; y <= 2100; ++y) years << QString::number(y);
        TFrmIndex frame;
        TFrmNameMain window;
        for (QComboBox* year : BirthYearBoxes(frame, window)) {
            QCOMPARE(Items(year), years);
            QCOMPARE(year->currentIndex(), index);
            QCOMPARE(year->currentText(), QString::number(today.year()));
        }
    }

    void AnUnfixedDayIsTheClocks() {
        qinghe::FixToday(QDate());
        const QDate before = QDate::currentDate();
        TFrmIndex frame;
        const QDate after = QDate::currentDate();
        const QString year = frame.findChild<QComboBox*>("SYear")->currentText();
        QVERIFY2(year == QString::number(before.year()) || year == QString::number(after.year()),
                 qPrintable(year));
    }

    void RefusedDaysLeaveTheClock_data() {
        QTest::addColumn<QByteArray>("value");
        QTest::addColumn<QDate>("fixed");
        QTest::addColumn<bool>("refused");
        QTest::newRow("unset") << QByteArray() << QDate() << false;
        QTest::newRow("empty") << QByteArray("") << QDate() << false;
        QTest::newRow("leap day") << QByteArray("2024-02-29") << QDate(2024, 2, 29) << false;
        QTest::newRow("short form") << QByteArray(" 2024-2-9 ") << QDate(2024, 2, 9) << false;
        QTest::newRow("first day") << QByteArray("1900-01-01") << QDate(1900, 1, 1) << false;
        QTest::newRow("last day") << QByteArray("2100-12-31") << QDate(2100, 12, 31) << false;
        QTest::newRow("before") << QByteArray("1899-12-31") << QDate() << true;
        QTest::newRow("after") << QByteArray("2101-01-01") << QDate() << true;
        QTest::newRow("no such day") << QByteArray("2023-02-29") << QDate() << true;
        QTest::newRow("other form") << QByteArray("2024/02/10") << QDate() << true;
        QTest::newRow("words") << QByteArray("today") << QDate() << true;
    }
    void RefusedDaysLeaveTheClock() {
        QFETCH(QByteArray, value);
        QFETCH(QDate, fixed);
        QFETCH(bool, refused);
        std::ostringstream errors;
        const QDate day = qinghe::FixedDayOf(value.isNull() ? nullptr : value.constData(), errors);
        QCOMPARE(day, fixed);
        const QString message = QString::fromStdString(errors.str());
        if (refused) {
            QVERIFY2(message.startsWith("QINGHE_TODAY=" + value + " "), qPrintable(message));
            QVERIFY2(message.contains("1900-01-01 to 2100-12-31"), qPrintable(message));
        } else {
            QCOMPARE(message, QString());
        }
    }

  private:
    QStringList m_shown;
};

QTEST_MAIN(TodayTest)
#include "TodayTest.moc"
