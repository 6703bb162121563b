// The birthplace box and the 子时换日 check of the pages under the offscreen platform, on the
// reference files the build wrote: a place found by part of its name, the chart report and its
// notice as qinghe-cli prints them, a place abroad by longitude and zone, refusals, the rule
// remembered per page, and the empty box leaving the report as it was.
#include <QCheckBox>
#include <QComboBox>
#include <QCompleter>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QtTest>

#include "CliLines.h"
#include "app/TFrmIndex.h"
#include "chart/ChartPage.h"
#include "generation/NamingPage.h"
#include "refdata/ReferenceDb.h"
#include "widgets/BirthBoxes.h"
#include "widgets/ProgramSettings.h"
#include "widgets/ShowInfo.h"

class BirthplaceTest : public QObject {
    Q_OBJECT
  private slots:
    void initTestCase() { qinghe::SetProgramFolder(qinghe::ProgramFolder() + "../bin/"); }
    void init() {
        qinghe::ProgramSettings().clear();
        m_shown.clear();
        qinghe::SetShowInfoHook([this](const QString& t) { m_shown << t; });
    }
    void cleanup() { qinghe::SetShowInfoHook({}); }

    void ThePlaceListFindsAnyPartOfAName() {
        TFrmIndex w;
        auto* place = w.findChild<QComboBox*>("CBPlace2");
        QVERIFY(place->count() > 3000);
        QCOMPARE(place->currentText(), QString());  // empty by default
        QVERIFY(place->findText(QStringLiteral("新疆乌鲁木齐市天山区")) > 0);
        place->completer()->setCompletionPrefix(QStringLiteral("天山"));
        QStringList found;
        for (int i = 0; place->completer()->setCurrentRow(i); ++i)
            found << place->completer()->currentCompletion();
        QVERIFY(found.contains(QStringLiteral("新疆乌鲁木齐市天山区")));
        // The longitude and zone boxes show for a place given by longitude only.
        QVERIFY(w.findChild<QLineEdit*>("ELongitude2")->isHidden());
        place->setCurrentIndex(place->findText(QString::fromUtf8(qinghe::kPlaceByLongitude)));
        QVERIFY(!w.findChild<QLineEdit*>("ELongitude2")->isHidden());
        QCOMPARE(w.findChild<QComboBox*>("CBZone2")->currentText(),
                 QStringLiteral("Asia/Shanghai"));
    }

    // 乌鲁木齐 at 12:00 in the summer of 1990: 08:44 by the sun, a quarter of an hour before the
    // 巳 hour begins. The page shows what qinghe-cli prints, and the notice over it.
    void AChartAtABirthplaceWithItsNotice() {
        TFrmIndex w;
        Fill(w, "1990", "7", "15", 12);
        w.findChild<QComboBox*>("CBPlace2")->setEditText(QStringLiteral(" 乌鲁木齐 "));
        w.findChild<QPushButton*>("RzButton2")->click();
        QVERIFY2(m_shown.isEmpty(), qPrintable(m_shown.join('\n')));
        const QStringList memo = Memo(w).split('\n', Qt::SkipEmptyParts);
        QCOMPARE(memo, CliLines({"chart", "--date", "1990-07-15", "--time", "12:00", "--sex", "男",
                                 "--place", "乌鲁木齐"}));
        QVERIFY(memo[7].startsWith(QStringLiteral("真太阳时：1990年07月15日08点44分（乌鲁木齐市")));
        auto* notice = w.findChild<QLabel*>("Memo1Notice");
        QVERIFY(!notice->isHidden());
        QVERIFY(notice->text().startsWith(
            QStringLiteral("提示：出生于巳时起点（真太阳时09点00分）前15分钟")));
        QCOMPARE(w.Chart()->CurrentChart()->HourPillar.Text(), std::string("壬辰"));

        // Without the place the clock time is China's: in the summer of 1990 its 12:00 was 11:00
        // Beijing time, the very start of the 午 hour.
        w.findChild<QComboBox*>("CBPlace2")->setEditText(QString());
        w.findChild<QPushButton*>("RzButton2")->click();
        QCOMPARE(Memo(w).split('\n', Qt::SkipEmptyParts),
                 CliLines({"chart", "--date", "1990-07-15", "--time", "12:00", "--sex", "男"}));
        QVERIFY(!notice->isHidden());
        QVERIFY2(notice->text().startsWith(
                     QStringLiteral("提示：出生于午时起点（北京时间11点00分）后不足1分钟")),
                 qPrintable(notice->text()));
    }

    // 按经度和时区 chosen and the longitude left empty: refused with the reason, never charted
    // without a place.
    void ByLongitudeWithoutOneIsRefused() {
        TFrmIndex w;
        Fill(w, "1990", "7", "15", 12);
        auto* place = w.findChild<QComboBox*>("CBPlace2");
        place->setCurrentIndex(place->findText(QString::fromUtf8(qinghe::kPlaceByLongitude)));
        w.findChild<QPushButton*>("RzButton2")->click();
        QCOMPARE(m_shown,
                 QStringList{QStringLiteral("按经度和时区排盘，须填写出生地的东经度数。")});
        QCOMPARE(Memo(w), QString());
    }

    void APlaceAbroadByLongitudeAndZone() {
        TFrmIndex w;
        Fill(w, "1990", "7", "15", 12);
        auto* place = w.findChild<QComboBox*>("CBPlace2");
        place->setCurrentIndex(place->findText(QString::fromUtf8(qinghe::kPlaceByLongitude)));
        w.findChild<QLineEdit*>("ELongitude2")->setText(QStringLiteral("-0.13"));
        auto* zone = w.findChild<QComboBox*>("CBZone2");
        zone->setCurrentIndex(zone->findText(QStringLiteral("Europe/London")));
        w.findChild<QPushButton*>("RzButton2")->click();
        QVERIFY2(m_shown.isEmpty(), qPrintable(m_shown.join('\n')));
        QCOMPARE(Memo(w).split('\n', Qt::SkipEmptyParts),
                 CliLines({"chart", "--date", "1990-07-15", "--time", "12:00", "--sex", "男",
                           "--longitude", "-0.13", "--tz", "Europe/London"}));
    }

    void RefusalsSayWhy_data() {
        QTest::addColumn<QString>("place");
        QTest::addColumn<QString>("longitude");
        QTest::addColumn<QString>("zone");
        QTest::addColumn<QString>("message");
        QTest::newRow("unknown") << "火星"
                                 << ""
                                 << ""
                                 << "找不到地名“火星”";
        QTest::newRow("several") << "朝阳区"
                                 << ""
                                 << ""
                                 << "地名“朝阳区”不止一处";
        QTest::newRow("no number") << QString::fromUtf8(qinghe::kPlaceByLongitude) << "东经"
                                   << "Asia/Shanghai"
                                   << "经度须是-180到180之间的度数";
        QTest::newRow("past 180") << QString::fromUtf8(qinghe::kPlaceByLongitude) << "181"
                                  << "Asia/Shanghai"
                                  << "经度须是-180到180之间的度数";
        QTest::newRow("unknown zone") << QString::fromUtf8(qinghe::kPlaceByLongitude) << "80"
                                      << "Mars/Olympus"
                                      << "时区“Mars/Olympus”不在系统的时区数据里";
    }
    void RefusalsSayWhy() {
        QFETCH(QString, place);
        QFETCH(QString, longitude);
        QFETCH(QString, zone);
        QFETCH(QString, message);
        TFrmIndex w;
        Fill(w, "1990", "7", "15", 12);
        w.findChild<QComboBox*>("CBPlace2")->setEditText(place);
        w.findChild<QLineEdit*>("ELongitude2")->setText(longitude);
        w.findChild<QComboBox*>("CBZone2")->setEditText(zone);
        w.findChild<QPushButton*>("RzButton2")->click();
        QCOMPARE(m_shown.size(), 1);
        QVERIFY2(m_shown[0].startsWith(message), qPrintable(m_shown[0]));
        QCOMPARE(Memo(w), QString());
    }

    // Each page keeps its own 子时换日, between runs of the program.
    void TheRuleIsRememberedPerPage() {
        {
            TFrmIndex w;
            QVERIFY(!w.findChild<QCheckBox*>("CKZiShift2")->isChecked());
            w.findChild<QCheckBox*>("CKZiShift2")->setChecked(true);
        }
        TFrmIndex w;
        QVERIFY(w.findChild<QCheckBox*>("CKZiShift2")->isChecked());
        QVERIFY(!w.findChild<QCheckBox*>("CKZiShift")->isChecked());
        QVERIFY(!w.findChild<QCheckBox*>("CKZiShift3")->isChecked());
        Fill(w, "2028", "11", "26", 23, "08");
        w.findChild<QPushButton*>("RzButton2")->click();
        QCOMPARE(Memo(w).split('\n', Qt::SkipEmptyParts),
                 CliLines({"chart", "--date", "2028-11-26", "--time", "23:08", "--sex", "男",
                           "--day-starts", "23"}));
        QVERIFY(Memo(w).contains(QStringLiteral("子时：23点后出生，按子时换日，日柱取次日")));
    }

    // The naming page's favoured elements come from the chart at the birthplace.
    void TheNamingPageReadsTheBirthplace() {
        TFrmIndex w;
        auto* boxes = w.findChild<QComboBox*>("CBPlace");
        QVERIFY(boxes);
        boxes->setEditText(QStringLiteral("火星"));
        const qinghe::BirthInput in = w.Naming()->Birth().Input();
        QCOMPARE(in.place, std::string("火星"));
        QVERIFY_THROWS_EXCEPTION(qinghe::InputRefused, qinghe::ReadBirthMoment(in));
    }

  private:
    static void Fill(TFrmIndex& w, const QString& year, const QString& month, const QString& day,
                     int hour, const QString& minute = QStringLiteral("00")) {
        w.findChild<QComboBox*>("SYear2")->setEditText(year);
        w.findChild<QComboBox*>("SMonth2")->setEditText(month);
        w.findChild<QComboBox*>("Sday2")->setEditText(day);
        w.findChild<QComboBox*>("Shour2")->setCurrentIndex(hour);
        w.findChild<QComboBox*>("CBFen2")->setEditText(minute);
    }
    static QString Memo(TFrmIndex& w) {
        return w.findChild<QPlainTextEdit*>("Memo1")->toPlainText();
    }
    QStringList m_shown;
};

QTEST_MAIN(BirthplaceTest)
#include "BirthplaceTest.moc"
