// The chart page's "分析" under the offscreen platform, on the reference files the build wrote:
// the report lands in Memo1 through REbazi, checks go to the information box and leave the
// previous report in place.
#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTextEdit>
#include <QtTest>

#include "app/TFrmIndex.h"
#include "chart/ChartPage.h"
#include "chart/ChartReport.h"
#include "chart/DayMaster.h"
#include "refdata/ReferenceDb.h"
#include "widgets/ShowInfo.h"

// The year and day pillars of the chart the page holds.
#define ASSERT_CURRENT_CHART(w, year, day)                                                \
    do {                                                                                  \
        const auto& chart = (w).Chart()->CurrentChart();                                  \
        QVERIFY(chart.has_value());                                                       \
        QCOMPARE(QString::fromStdString(chart->YearPillar.Text()), QStringLiteral(year)); \
        QCOMPARE(QString::fromStdString(chart->DayPillar.Text()), QStringLiteral(day));   \
    } while (false)

class ChartPageTest : public QObject {
    Q_OBJECT
  private slots:
    void initTestCase() { qinghe::SetProgramFolder(qinghe::ProgramFolder() + "../bin/"); }
    void init() {
        m_shown.clear();
        qinghe::SetShowInfoHook([this](const QString& t) { m_shown << t; });
    }
    void cleanup() { qinghe::SetShowInfoHook({}); }

    void WritesTheReportIntoMemo1() {
        TFrmIndex w;
        Fill(w, "1984", "6", "1", "午 12", "0", "男");
        w.findChild<QLineEdit*>("Xing2")->setText(QStringLiteral(" 张 "));
        w.findChild<QLineEdit*>("NameB2")->setText(QStringLiteral("三"));
        Click(w);
        QVERIFY(m_shown.isEmpty());
        const QStringList lines = Memo(w).split('\n');
        // The fixed layout and the day master's block, as long as its reasons.
        const auto block =
            qinghe::DayMasterLines(qinghe::AnalyseDayMaster(*w.Chart()->CurrentChart()));
        QCOMPARE(lines.size(), 68 + static_cast<int>(block.size()));
        QCOMPARE(lines[60], QString::fromStdString(block.front()));
        QCOMPARE(lines[4], QStringLiteral("姓名：张三"));
        QCOMPARE(lines[5], QStringLiteral("年龄：%1岁").arg(QDate::currentDate().year() - 1984));
        QCOMPARE(lines[16], QStringLiteral("八字：甲子   己巳   丙寅   甲午"));
        QCOMPARE(lines[14], QStringLiteral("起运：1年5个月10天（1985年11月12日交运）"));
        QCOMPARE(w.findChild<QTextEdit*>("REbazi")->toPlainText(), Memo(w));
        // The page keeps the chart its report shows.
        ASSERT_CURRENT_CHART(w, "甲子", "丙寅");
    }

    void ChecksShowTheirMessageAndClearTheReport_data() {
        QTest::addColumn<QString>("year");
        QTest::addColumn<QString>("month");
        QTest::addColumn<QString>("day");
        QTest::addColumn<QString>("hour");
        QTest::addColumn<int>("calendar");
        QTest::addColumn<QString>("message");
        QTest::newRow("empty year") << ""
                                    << "6"
                                    << "1"
                                    << "午 12" << 0 << "请选择出生年!";
        QTest::newRow("empty month") << "1984"
                                     << " "
                                     << "1"
                                     << "午 12" << 0 << "请选择出生月!";
        QTest::newRow("empty day") << "1984"
                                   << "6"
                                   << ""
                                   << "午 12" << 0 << "请选择出生日!";
        QTest::newRow("empty hour") << "1984"
                                    << "6"
                                    << "1"
                                    << "" << 0 << "请选择出生小时!";
        QTest::newRow("31 April") << "2001"
                                  << "4"
                                  << "31"
                                  << "午 12" << 0 << "“2001-4-31”不是有效的日期";
        QTest::newRow("missing lunar day") << "2020"
                                           << "1"
                                           << "30"
                                           << "午 12" << 1 << "农历日期不存在，请检查输入!";
        QTest::newRow("hour without its branch")
            << "1984"
            << "6"
            << "1"
            << "12" << 0 << "出生时辰“12”不是有效的钟点（如“巳 9”）";
    }
    // A refused birth says why, and leaves no chart of the last birth under the new inputs: the
    // report, picture and notice are cleared, and 保存, 导出PDF and 打印 are off until the next.
    void ChecksShowTheirMessageAndClearTheReport() {
        QFETCH(QString, year);
        QFETCH(QString, month);
        QFETCH(QString, day);
        QFETCH(QString, hour);
        QFETCH(int, calendar);
        QFETCH(QString, message);
        TFrmIndex w;
        Fill(w, "1984", "6", "1", "午 12", "0", "男");
        Click(w);
        const QString before = Memo(w);
        QVERIFY(before.startsWith('<'));
        Fill(w, year, month, day, hour, "0", "女");
        w.findChild<QComboBox*>("ComDate2")->setCurrentIndex(calendar);
        QVERIFY(ReportActionsOn(w));
        Click(w);
        QCOMPARE(m_shown, QStringList{message});
        QCOMPARE(Memo(w), QString());
        QVERIFY(!w.findChild<QWidget*>("Memo1Picture")->isVisible());
        QVERIFY(ReportActionsOff(w));
        ASSERT_CURRENT_CHART(w, "甲子", "丙寅");  // the chart kept for the page's other uses
    }

    void LunarInputShowsItsGregorianDate() {
        TFrmIndex w;
        w.findChild<QComboBox*>("ComDate2")->setCurrentIndex(1);
        Fill(w, "1984", "4", "3", "午 12", "05", "男");
        Click(w);
        QVERIFY(m_shown.isEmpty());
        QCOMPARE(Memo(w).split('\n')[6], QStringLiteral("您出生公历：1984年05月03日12点05分"));
    }

    // A reference error in the bone weight ends the report without a word: REbazi keeps the
    // lines written up to it, Memo1 no report.
    void BoneWeightErrorIsSilent() {
        TFrmIndex w;
        Fill(w, "1984", "6", "1", "午 12", "0", "男");
        Click(w);
        const QString before = Memo(w);
        QTemporaryDir folder;
        QVERIFY(QFile::copy(QString::fromStdString(qinghe::ProgramFolder()) + "Tgcode.dll",
                            folder.filePath("Tgcode.dll")));
        const std::string saved = qinghe::ProgramFolder();
        qinghe::SetProgramFolder(folder.path().toStdString());
        Fill(w, "1990", "6", "1", "午 12", "0", "女");
        Click(w);
        qinghe::CloseReferenceConnections();
        qinghe::SetProgramFolder(saved);
        QVERIFY(m_shown.isEmpty());
        QVERIFY(!before.isEmpty());
        QCOMPARE(Memo(w), QString());
        QVERIFY(ReportActionsOff(w));
        const QStringList partial = w.findChild<QTextEdit*>("REbazi")->toPlainText().split('\n');
        // The chart was written, with its day master's block, before the bone weight failed.
        QVERIFY(partial.contains(
            QStringLiteral("日主强弱与喜用（子平扶抑法（调候优先，兼论专旺从格））：")));
        QCOMPARE(partial.last(), QStringLiteral("袁天罡称骨算命："));
    }

    // Without Tgcode.dll there is no chart: the page names the file rather than drawing the
    // chart from the mean year (甲辰/丙寅 for 2024-02-04 15:00 instead of 癸卯/乙丑).
    void MissingJieTableIsNamed() {
        TFrmIndex w;
        QTemporaryDir folder;
        for (const char* file : {"Redoviv.dll", "TalBirth.dll", "TalFile.dll", "dream.dll"})
            QVERIFY(QFile::copy(QString::fromStdString(qinghe::ProgramFolder()) + file,
                                folder.filePath(file)));
        const std::string saved = qinghe::ProgramFolder();
        qinghe::SetProgramFolder(folder.path().toStdString() + "/");
        Fill(w, "2024", "2", "4", "申 15", "0", "男");
        Click(w);
        qinghe::CloseReferenceConnections();
        qinghe::SetProgramFolder(saved);
        QCOMPARE(m_shown.size(), 1);
        QVERIFY2(m_shown[0].contains(QStringLiteral("Tgcode.dll")), qPrintable(m_shown[0]));
        QVERIFY(!w.findChild<QTextEdit*>("REbazi")->toPlainText().contains(QStringLiteral("甲辰")));
    }

    // The leap tick is offered only for a lunar month its year repeats, and is taken off when
    // the date changes; ticked, the chart is that of the leap month.
    void TheLeapTickOffersOnlyALeapMonth() {
        TFrmIndex w;
        auto* leap = w.findChild<QCheckBox*>("CKLeap2");
        QVERIFY(leap != nullptr);
        QCOMPARE(leap->accessibleName(), QStringLiteral("闰月"));
        Fill(w, "2020", "4", "15", "巳 10", "0", "女");
        QVERIFY(!leap->isEnabled());  // 公历
        w.findChild<QComboBox*>("ComDate2")->setCurrentIndex(1);
        QVERIFY(leap->isEnabled());  // lunar 2020 repeats its fourth month
        QVERIFY(leap->toolTip().contains(QStringLiteral("闰四月")));
        leap->setChecked(true);
        Click(w);
        QVERIFY(m_shown.isEmpty());
        QVERIFY(Memo(w).contains(QStringLiteral("您出生公历：2020年06月06日10点0分")));
        QVERIFY(Memo(w).contains(QStringLiteral("八字：庚子   壬午   庚辰   辛巳")));
        w.findChild<QComboBox*>("SMonth2")->setEditText(QStringLiteral("5"));
        QVERIFY(!leap->isEnabled());
        QVERIFY(!leap->isChecked());
        leap->setChecked(true);  // as a restored page might: it does not stay
        QVERIFY(!leap->isChecked());
        w.findChild<QComboBox*>("SMonth2")->setEditText(QStringLiteral("4"));
        w.findChild<QComboBox*>("SYear2")->setEditText(QStringLiteral("2021"));
        QVERIFY(!leap->isEnabled());
        QVERIFY(leap->toolTip().contains(QStringLiteral("没有闰月")));
    }

    // 用神 and 喜神 set by hand: the report's block takes them and says so.
    void FavouredElementsSetByHand() {
        TFrmIndex w;
        Fill(w, "1984", "6", "1", "午 12", "0", "男");
        auto* yong = w.findChild<QComboBox*>("Memo1Yong");
        QVERIFY(yong != nullptr);
        QCOMPARE(yong->accessibleName(), QStringLiteral("用神"));
        QCOMPARE(yong->currentText(), QStringLiteral("自动"));
        Click(w);
        QVERIFY(Memo(w).contains(QStringLiteral("用神：水  喜神：金")));
        yong->setCurrentText(QStringLiteral("火"));
        w.findChild<QComboBox*>("Memo1Xi")->setCurrentText(QStringLiteral("木"));
        Click(w);
        QVERIFY(Memo(w).contains(QStringLiteral("用神：火  喜神：木")));
        QVERIFY(Memo(w).contains(QStringLiteral("・喜用：按使用者指定（本法所取为水金）")));
    }

    // 按八字输入: the pillars typed as a book prints them give the report of the command line,
    // and the picture; a faulty text is refused with its reason and the report cleared.
    void PillarsTypedDirectly() {
        TFrmIndex w;
        auto* pillars = w.findChild<QLineEdit*>("EPillars");
        QVERIFY(!pillars->isEnabled());
        w.findChild<QCheckBox*>("CKByPillars")->setChecked(true);
        QVERIFY(pillars->isEnabled());
        pillars->setText(QStringLiteral("壬辰 壬寅 甲寅 庚午"));
        Click(w);
        QVERIFY(m_shown.isEmpty());
        const std::vector<std::string> expected = qinghe::PillarsReportLines(
            qinghe::ChartOfPillars(qinghe::PillarsOfText("壬辰 壬寅 甲寅 庚午"), qinghe::Sex::Male),
            qinghe::Sex::Male);
        QStringList lines;
        for (const std::string& l : expected) lines << QString::fromStdString(l);
        QCOMPARE(Memo(w), lines.join('\n'));
        ASSERT_CURRENT_CHART(w, "壬辰", "甲寅");
        pillars->setText(QStringLiteral("壬辰 丙寅 甲寅 庚午"));
        Click(w);
        QCOMPARE(m_shown, QStringList{QStringLiteral("壬年的寅月是壬寅，不是丙寅（五虎遁）。")});
        QCOMPARE(Memo(w), QString());
        QVERIFY(ReportActionsOff(w));
    }

  private:
    static void Fill(TFrmIndex& w, const QString& year, const QString& month, const QString& day,
                     const QString& hour, const QString& minute, const QString& sex) {
        w.findChild<QComboBox*>("SYear2")->setEditText(year);
        w.findChild<QComboBox*>("SMonth2")->setEditText(month);
        w.findChild<QComboBox*>("Sday2")->setEditText(day);
        w.findChild<QComboBox*>("Shour2")->setEditText(hour);
        w.findChild<QComboBox*>("CBFen2")->setEditText(minute);
        w.findChild<QComboBox*>("CBsex2")->setCurrentText(sex);
    }
    static void Click(TFrmIndex& w) { w.findChild<QPushButton*>("RzButton2")->click(); }
    static QString Memo(TFrmIndex& w) {
        return w.findChild<QPlainTextEdit*>("Memo1")->toPlainText();
    }
    // 保存, 导出PDF and 打印, all on or all off.
    static bool ReportActions(TFrmIndex& w, bool on) {
        for (const char* name : {"RzBitBtn8", "RzBitBtn8Pdf", "RzBitBtn8Print"})
            if (w.findChild<QPushButton*>(name)->isEnabled() != on) return false;
        return true;
    }
    static bool ReportActionsOn(TFrmIndex& w) { return ReportActions(w, true); }
    static bool ReportActionsOff(TFrmIndex& w) { return ReportActions(w, false); }
    QStringList m_shown;
};

QTEST_MAIN(ChartPageTest)
#include "ChartPageTest.moc"
