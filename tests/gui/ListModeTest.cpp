// The naming page's list and idiom modes under the offscreen platform, on the reference files
// the build wrote: the grid shows what qinghe-cli prints for the same seed, "继续显示" brings
// the next page, and empty or failed runs say so.
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTableWidget>
#include <QTextEdit>
#include <QtTest>

#include "CliLines.h"
#include "app/TFrmIndex.h"
#include "generation/NamingPage.h"
#include "refdata/ReferenceDb.h"
#include "widgets/ShowInfo.h"

class ListModeTest : public QObject {
    Q_OBJECT
    static QStringList GridRows(TFrmIndex& w) {
        auto* grid = w.findChild<QTableWidget*>("RzStringGrid1");
        QStringList rows;
        for (int r = 0; r < grid->rowCount(); ++r) {
            QStringList cells;
            for (int c = 0; c < grid->columnCount(); ++c)
                if (!grid->isColumnHidden(c))
                    cells << (grid->item(r, c) != nullptr ? grid->item(r, c)->text() : QString());
            rows << cells.join('\t');
        }
        return rows;  // a blank row, there should be none, shows as one of empty cells
    }
    // The page in list (or idiom) mode with a surname typed, its draws seeded.
    // The page in a mode, 五行喜用 off: the runs are compared with qinghe-cli without a birth.
    static void Prepare(TFrmIndex& w, const QString& surname, const char* mode = "RzRadioButton7") {
        w.show();
        w.findChild<QCheckBox*>("CBwuxing")->setChecked(false);
        w.findChild<QLineEdit*>("Xing")->setText(surname);
        w.Naming()->XingExit();
        w.findChild<QRadioButton*>(mode)->click();
        w.Naming()->SeedListDraws(5);
    }
    static QPushButton* More(TFrmIndex& w) { return w.findChild<QPushButton*>("RzBitBtn2"); }

  private slots:
    void initTestCase() { qinghe::SetProgramFolder(QINGHE_BIN_DIR); }
    void init() {
        m_shown.clear();
        qinghe::SetShowInfoHook([this](const QString& t) { m_shown << t; });
    }
    void cleanup() { qinghe::SetShowInfoHook({}); }

    void ModeButtonShowsTheGridAndMore() {
        TFrmIndex w;
        Prepare(w, QStringLiteral("张"));
        QVERIFY(w.findChild<QTableWidget*>("RzStringGrid1")->isVisible());
        QVERIFY(!w.findChild<QTextEdit*>("MemoSuccess")->isVisible());
        QCOMPARE(More(w)->text(), QStringLiteral("继续显示"));
        QCOMPARE(w.findChild<QLineEdit*>("ZuidiFee")->text(), QStringLiteral("70"));
        QStringList header;
        auto* grid = w.findChild<QTableWidget*>("RzStringGrid1");
        for (int c = 0; c < 9; ++c) header << grid->horizontalHeaderItem(c)->text();
        QCOMPARE(header.join(' '),
                 QStringLiteral("编号 名称 繁体字 拼音 五行 笔画 五格 三才 分数"));
    }

    void PagesAreTheCliPagesForTheSameSeed() {
        TFrmIndex w;
        Prepare(w, QStringLiteral("张"));
        w.findChild<QPushButton*>("RzBitBtn5")->click();
        QVERIFY(m_shown.isEmpty());
        const qinghe::ListRun* run = w.Naming()->ListRun();
        QVERIFY(run != nullptr);
        QVERIFY(run->ResultCount > 1000);
        QCOMPARE(GridRows(w),
                 CliLines({"generate", QStringLiteral("张"), "--mode", "list", "--seed", "5"}));
        QCOMPARE(w.findChild<QComboBox*>("CBName")->count(), 500);
        // The columns beyond the grid's edge are named in every cell's tooltip.
        auto* grid = w.findChild<QTableWidget*>("RzStringGrid1");
        const QString tip = grid->item(3, 0)->toolTip();
        for (int c : {1, 6, 7, 8})
            QVERIFY2(tip.contains(grid->item(3, c)->text()), qPrintable(tip));
        QCOMPARE(grid->item(3, 5)->toolTip(), tip);
        // Every shown name scores 70 or more: all are copied, without "分".
        auto* high = w.findChild<QListWidget*>("ListBox1");
        QCOMPARE(high->count(), 500);
        QVERIFY(high->item(0)->text().contains(QRegularExpression("^张..\\(\\d+\\)$")));
        QVERIFY(More(w)->isEnabled());
        More(w)->click();
        QCOMPARE(GridRows(w), CliLines({"generate", QStringLiteral("张"), "--mode", "list",
                                        "--seed", "5", "--page", "2"}));
        QCOMPARE(run->ShownCount, 1000);
    }

    void ASmallResultComesInOrderOnOnePage() {
        TFrmIndex w;
        Prepare(w, QStringLiteral("张"));
        w.findChild<QComboBox*>("CBXingshi")->setCurrentIndex(1);  // 单字名
        w.Naming()->CBXingshiClick();
        w.findChild<QPushButton*>("RzBitBtn5")->click();
        const qinghe::ListRun* run = w.Naming()->ListRun();
        QVERIFY(run != nullptr && run->ResultCount > 0 && run->ResultCount < 500);
        QCOMPARE(GridRows(w).size(), run->ResultCount);
        QCOMPARE(GridRows(w), CliLines({"generate", QStringLiteral("张"), "--mode", "list",
                                        "--form", QStringLiteral("单字名")}));
        QVERIFY(!More(w)->isEnabled());
    }

    void IdiomModeUsesTheIdiomList() {
        TFrmIndex w;
        Prepare(w, QStringLiteral("李"), "RzRadioButton9");
        QVERIFY(w.findChild<QPlainTextEdit*>("MemoChengyu")
                    ->toPlainText()
                    .startsWith(QStringLiteral("爱不释手\n")));
        w.findChild<QPushButton*>("RzBitBtn5")->click();
        QVERIFY(m_shown.isEmpty());
        QCOMPARE(GridRows(w),
                 CliLines({"generate", QStringLiteral("李"), "--mode", "idiom", "--seed", "5"}));

        // Every row shows the idiom its name comes from, in the tenth column; the name chosen
        // shows it in the panel with its sense, and a name kept carries it.
        auto* grid = w.findChild<QTableWidget*>("RzStringGrid1");
        QVERIFY(!grid->isColumnHidden(9));
        int shown = 0;
        for (int r = 0; r < grid->rowCount(); ++r) {
            const QString idiom = grid->item(r, 9)->text();
            const QString given = grid->item(r, 1)->text().mid(1);
            bool holds = !idiom.isEmpty();
            for (const QChar c : given) holds = holds && idiom.contains(c);
            shown += holds;
        }
        QVERIFY(grid->rowCount() > 0);
        QVERIFY2(shown * 10 >= grid->rowCount() * 9, qPrintable(QString::number(shown)));
        grid->setCurrentCell(0, 1);
        const QString panel = w.findChild<QPlainTextEdit*>("NameMeaning")->toPlainText();
        const QString first = grid->item(0, 9)->text().section(QStringLiteral("／"), 0, 0);
        QVERIFY2(panel.contains(QStringLiteral("成语：") + first + QStringLiteral("：")),
                 qPrintable(panel));
        QVERIFY(grid->item(0, 1)->toolTip().contains(first));
        // Back in list mode the column goes.
        w.findChild<QRadioButton*>("RzRadioButton7")->click();
        w.findChild<QPushButton*>("RzBitBtn5")->click();
        QVERIFY(grid->isColumnHidden(9));
    }

    void NoNameAndFailuresSaySo() {
        TFrmIndex w;
        Prepare(w, QStringLiteral("张"));
        w.findChild<QLineEdit*>("Gudingzi")->setText(QStringLiteral("龘"));  // not offered
        w.findChild<QPushButton*>("RzBitBtn5")->click();
        QCOMPARE(m_shown, QStringList{QStringLiteral(
                              "没有符合要求的名字，请放宽限制条件(如：最低分数、固定文字、"
                              "更换模式等)。")});
        m_shown.clear();
        w.findChild<QLineEdit*>("Gudingzi")->clear();
        w.findChild<QLineEdit*>("ZuidiFee")->setText(QStringLiteral("七十"));
        w.findChild<QPushButton*>("RzBitBtn5")->click();
        QCOMPARE(
            m_shown,
            QStringList{QStringLiteral("起名失败：只起多少分以上的名字：“七十”不是有效的分数")});
        // An empty surname or one with a blank around it: no run, the reason said, and the last
        // run's names go and "继续显示" with them. A new run starts at its first row.
        m_shown.clear();
        w.findChild<QLineEdit*>("ZuidiFee")->setText(QStringLiteral("70"));
        auto* grid = w.findChild<QTableWidget*>("RzStringGrid1");
        for (const QString& surname : {QStringLiteral(" 张"), QString()}) {
            w.findChild<QLineEdit*>("Xing")->setText(QStringLiteral("张"));
            w.findChild<QPushButton*>("RzBitBtn5")->click();
            QCOMPARE(GridRows(w).size(), 500);
            QVERIFY(More(w)->isEnabled());
            grid->scrollToBottom();
            QVERIFY(grid->verticalScrollBar()->value() > 0);
            More(w)->click();
            QCOMPARE(grid->verticalScrollBar()->value(), 0);
            w.findChild<QLineEdit*>("Xing")->setText(surname);
            w.findChild<QPushButton*>("RzBitBtn5")->click();
            QCOMPARE(m_shown,
                     QStringList{surname.isEmpty() ? QStringLiteral("姓不能为空!")
                                                   : QStringLiteral("姓的前后不能有空格!")});
            m_shown.clear();
            QVERIFY(GridRows(w).isEmpty());
            QVERIFY(!More(w)->isEnabled());
        }
    }

  private:
    QStringList m_shown;
};

QTEST_MAIN(ListModeTest)
#include "ListModeTest.moc"
