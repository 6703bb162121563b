// The chart picture and the reports on paper, in the real window under the offscreen platform:
// the picture appears with the first report and shows its chart; "打印" prints the pages on the
// printer the dialog set up (a PDF printer here, the dialog bypassed), a cancel prints nothing;
// "导出PDF" writes the PDF whose text is the one qinghe-cli --pdf writes for the same birth,
// from the chart page, the name page and the name window.
#include <QComboBox>
#include <QFileDialog>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include "app/TFrmIndex.h"
#include "chart/ChartFigure.h"
#include "chart/ChartPage.h"
#include "numerology/TFrmNameMain.h"
#include "print/PaperBlocks.h"
#include "refdata/ReferenceDb.h"
#include "widgets/ChartPictureView.h"
#include "widgets/ReportWindows.h"
#include "widgets/ShowInfo.h"

namespace {

// The text of a PDF as pdftotext lays it out; "pdftotext failed" when it cannot be read.
QString PdfText(const QString& file) {
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {"-layout", "-enc", "UTF-8", file, "-"});
    if (!p.waitForFinished(30000) || p.exitCode() != 0) return QStringLiteral("pdftotext failed");
    return QString::fromUtf8(p.readAllStandardOutput());
}

// The text of the PDF qinghe-cli writes for `args` with --pdf.
QString CliPdfText(QStringList args, const QString& file) {
    QProcess cli;
    cli.start(QStringLiteral(QINGHE_BIN_DIR "qinghe-cli"), args << "--pdf" << file);
    if (!cli.waitForFinished(60000) || cli.exitCode() != 0)
        return QStringLiteral("qinghe-cli failed");
    return PdfText(file);
}

// Accepts the next file dialog with `path`.
void ChooseFile(const std::function<void()>& open, const QString& path) {
    bool seen = false;
    QTimer::singleShot(0, [&] {
        auto* d = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        seen = d != nullptr;
        if (!d) return;
        QCOMPARE(d->objectName(), QStringLiteral("PdfDialog1"));
        d->setDirectory(QFileInfo(path).absolutePath());
        d->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))
            ->setText(QFileInfo(path).fileName());
        QMetaObject::invokeMethod(d, "accept");
    });
    open();
    QVERIFY(seen);
}

}  // namespace

class PaperTest : public QObject {
    Q_OBJECT
  private slots:
    void initTestCase() { qinghe::SetProgramFolder(qinghe::ProgramFolder() + "../bin/"); }
    // The report's lines as the paper sets them: the greeting and the rules gone (the closing
    // rule's words a note), headings from 【】 and from lines that end in "：", the pillars and
    // the grids as tables, the score set apart, and the rest as paragraphs.
    void TheReportsLinesBecomeBlocks() {
        using Kind = qinghe::PaperBlock::Kind;
        const std::vector<qinghe::PaperBlock> blocks = qinghe::PaperBlocks(
            {"<=================================================================================>",
             "友情提示：", "首先非常感谢你的支持和使用，祝您万事如意，天天快乐！",
             "<=================================================================================>",
             "基本信息：", "年龄：1岁", "十神：正印   伤官   日元   七杀",
             "八字：乙巳   己卯   丙子   壬辰", "五格：天格9(水)  人格18(金)  地格25(土)",
             "用神：金  喜神：土  忌神：木火", "林书仪  综合评分： 95分",
             "<-----------------------名字分析内容分隔线----------------------------->",
             "【天格9的解析】：天格数是先祖留传下来的。", "",
             "<-----------------------以上分析内容只作参考--------------------------->"});
        const auto is = [&](std::size_t i, Kind kind, const char* text) {
            return i < blocks.size() && blocks[i].kind == kind && blocks[i].text == text;
        };
        QCOMPARE(blocks.size(), std::size_t{9});
        QVERIFY(is(0, Kind::Heading, "基本信息"));
        QVERIFY(is(1, Kind::Paragraph, "年龄：1岁"));
        QCOMPARE(blocks[2].kind, Kind::Table);  // the two rows of four pillars, one table
        QCOMPARE(blocks[2].rows.size(), std::size_t{2});
        QCOMPARE(blocks[2].rows[1],
                 (std::vector<std::string>{"八字", "乙巳", "己卯", "丙子", "壬辰"}));
        QCOMPARE(blocks[3].kind, Kind::Table);  // five grids: cells of another count
        QCOMPARE(blocks[3].rows[0].at(2), std::string("人格18(金)"));
        QVERIFY(is(4, Kind::Paragraph, "用神：金  喜神：土  忌神：木火"));  // cells with labels
        QVERIFY(is(5, Kind::Score, "林书仪  综合评分： 95分"));
        QVERIFY(is(6, Kind::Heading, "天格9的解析"));
        QVERIFY(is(7, Kind::Paragraph, "天格数是先祖留传下来的。"));
        QVERIFY(is(8, Kind::Note, "以上分析内容只作参考"));
    }

    void init() {
        m_shown.clear();
        qinghe::SetShowInfoHook([this](const QString& t) { m_shown << t; });
    }
    void cleanup() {
        qinghe::SetShowInfoHook({});
        qinghe::SetPrintDialogHook({});
    }

    void ThePictureShowsTheReportsChart() {
        TFrmIndex w;
        auto* picture = w.findChild<qinghe::ChartPictureView*>("Memo1Picture");
        QVERIFY(picture && picture->isHidden() && !picture->Figure());
        FillChart(w, "1992", "10", "12", "申 16", "女");
        w.findChild<QPushButton*>("RzButton2")->click();
        QVERIFY(m_shown.isEmpty());
        QVERIFY(!picture->isHidden());
        const qinghe::ChartFigure expected = qinghe::ChartFigureOf(*w.Chart()->CurrentChart());
        QVERIFY(picture->Figure().has_value());
        for (int p = 0; p < 4; ++p)
            QCOMPARE(
                picture->Figure()->pillars[p].stem.text + picture->Figure()->pillars[p].branch.text,
                expected.pillars[p].stem.text + expected.pillars[p].branch.text);
        QCOMPARE(picture->Figure()->counts, (std::array<int, 5>{5, 0, 1, 1, 1}));
        QVERIFY(picture->sizeHint().width() > 300 && picture->sizeHint().height() > 150);
        // A refused input keeps the picture of the report shown.
        FillChart(w, "2001", "4", "31", "午 12", "女");
        w.findChild<QPushButton*>("RzButton2")->click();
        QCOMPARE(m_shown.size(), 1);
        QCOMPARE(picture->Figure()->counts, (std::array<int, 5>{5, 0, 1, 1, 1}));
    }

    // In a short window the picture gives way, scaled down to half its size, before the report.
    void ThePictureGivesWayInAShortWindow() {
        TFrmNameMain window;
        window.Prefill(QStringLiteral("张"), QStringLiteral("浩然"), QStringLiteral("男"), "1976",
                       "11", "20", QStringLiteral("寅 4"), "30", 0);
        window.resize(760, 700);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        auto* picture = window.findChild<qinghe::ChartPictureView*>("RzMemo1Picture");
        QVERIFY(!picture->isHidden());
        QCOMPARE(picture->height(), picture->sizeHint().height());
        window.resize(760, 440);
        QTest::qWait(50);
        QVERIFY2(picture->height() < picture->sizeHint().height(),
                 qPrintable(QString::number(picture->height())));
        QVERIFY(picture->height() >= picture->sizeHint().height() / 2);
    }

    void PrintsOnThePrinterTheDialogSetUp() {
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("printed.pdf"));
        TFrmIndex w;
        auto* print = w.findChild<QPushButton*>("RzBitBtn8Print");
        QVERIFY(print);
        int asked = 0;
        qinghe::SetPrintDialogHook([&](QPrinter& printer) {
            ++asked;
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(file);
            return asked > 1;  // the first time the user cancels
        });
        print->click();  // no report yet: nothing to print, no dialog
        QCOMPARE(asked, 0);
        FillChart(w, "1976", "11", "20", "寅 4", "男");
        w.findChild<QPushButton*>("RzButton2")->click();
        print->click();
        QCOMPARE(asked, 1);
        QVERIFY(!QFile::exists(file));
        print->click();
        QCOMPARE(asked, 2);
        // The paper is designed: the report's rules and greeting are gone, a table's row is
        // its cells, and the birth stands under the title.
        const QString text = PdfText(file);
        const QString cells = Cells(text);
        bool greeting = false;
        for (const QString& line :
             w.findChild<QPlainTextEdit*>("Memo1")->toPlainText().split('\n')) {
            if (line.startsWith('<') && line.endsWith('>')) {
                greeting = !greeting && line.contains(QStringLiteral("==="));
                continue;
            }
            if (greeting || line.startsWith(QStringLiteral("友情提示"))) continue;
            QVERIFY2(cells.contains(Cells(line)), qPrintable(line));
        }
        for (const char* gone : {"=====", "-----", "友情提示"})
            QVERIFY2(!text.contains(QString::fromUtf8(gone)), gone);
        QVERIFY(text.contains(QStringLiteral("五行个数")));
        QVERIFY(text.contains(QStringLiteral("乾造")));
    }

    // The same PDF text as qinghe-cli's, from each window that exports one.
    void ExportsTheCommandLinesPdf() {
        QTemporaryDir dir;
        const QStringList birth = {"--date", "1992-10-12", "--time", "16:00", "--sex", "女"};
        TFrmIndex w;
        FillChart(w, "1992", "10", "12", "申 16", "女");
        w.findChild<QLineEdit*>("Xing2")->setText(QStringLiteral("李"));
        w.findChild<QLineEdit*>("NameB2")->setText(QStringLiteral("清秋"));
        w.findChild<QPushButton*>("RzButton2")->click();
        const QString chart = dir.filePath(QStringLiteral("chart.pdf"));
        ChooseFile([&] { w.findChild<QPushButton*>("RzBitBtn8Pdf")->click(); }, chart);
        QCOMPARE(PdfText(chart),
                 CliPdfText(QStringList{"chart", "--surname", "李", "--given", "清秋"} + birth,
                            dir.filePath(QStringLiteral("cli-chart.pdf"))));

        w.findChild<QLineEdit*>("Xing3")->setText(QStringLiteral("李"));
        w.findChild<QLineEdit*>("NameB3")->setText(QStringLiteral("清秋"));
        w.findChild<QComboBox*>("SYear3")->setEditText(QStringLiteral("1992"));
        w.findChild<QComboBox*>("SMonth3")->setEditText(QStringLiteral("10"));
        w.findChild<QComboBox*>("Sday3")->setEditText(QStringLiteral("12"));
        w.findChild<QComboBox*>("Shour3")->setEditText(QStringLiteral("申 16"));
        w.findChild<QComboBox*>("CBFen3")->setEditText(QStringLiteral("00"));
        w.findChild<QComboBox*>("CBsex3")->setCurrentText(QStringLiteral("女"));
        w.findChild<QPushButton*>("ButtonName")->click();
        QVERIFY(!w.findChild<qinghe::ChartPictureView*>("RzMemo1Picture")->isHidden());
        const QString page = dir.filePath(QStringLiteral("name.pdf"));
        ChooseFile([&] { w.findChild<QPushButton*>("BitBtnsavePdf")->click(); }, page);
        QCOMPARE(PdfText(page), CliPdfText(QStringList{"name", "李", "清秋"} + birth,
                                           dir.filePath(QStringLiteral("cli-name.pdf"))));

        TFrmNameMain window;
        window.Prefill(QStringLiteral("李"), QStringLiteral("清秋"), QStringLiteral("女"), "1992",
                       "10", "12", QStringLiteral("申 16"), "00", 0);
        window.RzButton1Click();
        const QString own = dir.filePath(QStringLiteral("window.pdf"));
        ChooseFile([&] { window.findChild<QPushButton*>("dxBarButton2Pdf")->click(); }, own);
        QCOMPARE(PdfText(own), CliPdfText(QStringList{"name", "李", "清秋", "--window"} + birth,
                                          dir.filePath(QStringLiteral("cli-window.pdf"))));
        QVERIFY(m_shown.isEmpty());
    }

    // A file that cannot be written is said.
    void AFailedExportIsShown() {
        TFrmIndex w;
        FillChart(w, "1976", "11", "20", "寅 4", "男");
        w.findChild<QPushButton*>("RzButton2")->click();
        ChooseFile([&] { w.findChild<QPushButton*>("RzBitBtn8Pdf")->click(); },
                   QStringLiteral("/proc/self/chart.pdf"));
        QCOMPARE(m_shown.size(), 1);
        QVERIFY2(m_shown[0].startsWith(QStringLiteral("无法保存")), qPrintable(m_shown[0]));
    }

  private:
    // The text as the paper's tables hold it: no blanks, no colons after the rows' labels,
    // no commas after their cells.
    static QString Cells(QString s) {
        return Squeezed(s.remove(QRegularExpression(QStringLiteral("[：:,，]"))));
    }
    static QString Squeezed(QString s) {
        return s.remove(QRegularExpression(QStringLiteral("\\s")));
    }
    static void FillChart(TFrmIndex& w, const QString& year, const QString& month,
                          const QString& day, const QString& hour, const QString& sex) {
        w.findChild<QComboBox*>("SYear2")->setEditText(year);
        w.findChild<QComboBox*>("SMonth2")->setEditText(month);
        w.findChild<QComboBox*>("Sday2")->setEditText(day);
        w.findChild<QComboBox*>("Shour2")->setEditText(hour);
        w.findChild<QComboBox*>("CBFen2")->setEditText(QStringLiteral("00"));
        w.findChild<QComboBox*>("CBsex2")->setCurrentText(sex);
    }
    QStringList m_shown;
};

QTEST_MAIN(PaperTest)
#include "PaperTest.moc"
