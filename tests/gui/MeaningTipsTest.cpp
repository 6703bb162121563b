// What a name means, in the windows under the offscreen platform, on the reference files the
// build wrote: the tooltip of a name in a list, a grid and a memo (looked up when the mouse
// rests on it), and the block under the name reports, each as qinghe-cli meaning prints it.
#include <QHelpEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTextEdit>
#include <QToolTip>
#include <QtTest>

#include "CliLines.h"
#include "app/TFrmIndex.h"
#include "numerology/TFrmNameMain.h"
#include "refdata/ReferenceDb.h"
#include "widgets/NameTips.h"
#include "widgets/ResultLists.h"

namespace {

// What qinghe-cli meaning prints for a name, without the name's own line.
QString CliMeaning(const QString& fullName) {
    QStringList lines = CliLines({"meaning", fullName});
    lines.removeFirst();
    return lines.join('\n');
}

// The tooltip a widget shows when the mouse rests at `pos` of its viewport.
QString TipAt(QAbstractScrollArea* area, QPoint pos) {
    QToolTip::hideText();
    QHelpEvent help(QEvent::ToolTip, pos, area->viewport()->mapToGlobal(pos));
    QCoreApplication::sendEvent(area->viewport(), &help);
    return QToolTip::isVisible() ? QToolTip::text() : QString();
}

}  // namespace

class MeaningTipsTest : public QObject {
    Q_OBJECT
  private slots:
    void initTestCase() { qinghe::SetProgramFolder(qinghe::ProgramFolder() + "../bin/"); }

    void TheTipOfANameIsWhatTheTerminalPrints() {
        QCOMPARE(qinghe::NameTipText(QStringLiteral("张浩然"), QStringLiteral("张")),
                 CliMeaning(QStringLiteral("张浩然")));
        // The page's surname decides the split: 欧阳 + 明月, not 欧 + 阳明月.
        QCOMPARE(qinghe::NameTipText(QStringLiteral("欧阳明月"), QStringLiteral("欧阳")),
                 CliMeaning(QStringLiteral("欧阳明月")));
        QCOMPARE(qinghe::NameTipText(QStringLiteral("张"), QStringLiteral("张")), QString());
    }

    void ListsGridsAndMemosShowIt() {
        QWidget window;
        window.resize(600, 400);
        auto* list = new QListWidget(&window);
        list->setGeometry(0, 0, 300, 200);
        list->addItems({QStringLiteral("张浩然(90分)"), QStringLiteral("张思远(88分)")});
        list->item(1)->setToolTip(QStringLiteral("登高「思」「远」"));
        const auto surname = [] { return QStringLiteral("张"); };
        qinghe::AddNameTips(list, surname);

        auto* grid = new QTableWidget(1, 3, &window);
        grid->setGeometry(300, 0, 300, 200);
        grid->setItem(0, 0, new QTableWidgetItem(QStringLiteral("1")));
        grid->setItem(0, 1, new QTableWidgetItem(QStringLiteral("张明月")));
        grid->setItem(0, 2, new QTableWidgetItem(QStringLiteral("90")));
        qinghe::AddNameTips(grid, surname, 1);

        auto* memo = new QTextEdit(&window);
        memo->setGeometry(0, 200, 600, 200);
        memo->setPlainText(QStringLiteral("张浩然(90分)      张明月(88分)"));
        qinghe::AddNameTips(memo, surname);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));

        // Below the entries nothing is shown (first: a tip once shown fades out slowly).
        QCOMPARE(TipAt(list, QPoint(5, 190)), QString());
        QCOMPARE(TipAt(list, list->visualItemRect(list->item(0)).center()),
                 CliMeaning(QStringLiteral("张浩然")));
        // An entry's own tip follows the meaning.
        QCOMPARE(TipAt(list, list->visualItemRect(list->item(1)).center()),
                 CliMeaning(QStringLiteral("张思远")) + QStringLiteral("\n登高「思」「远」"));
        // Any cell of a grid's row names the row's name.
        QCOMPARE(TipAt(grid, grid->visualItemRect(grid->item(0, 2)).center()),
                 CliMeaning(QStringLiteral("张明月")));
        QTextCursor second = memo->document()->find(QStringLiteral("张明月"));
        second.setPosition(second.selectionStart() + 1);
        QCOMPARE(TipAt(memo, memo->cursorRect(second).center()),
                 CliMeaning(QStringLiteral("张明月")));
    }

    // The panel under the lists says what the chosen name means without hovering: the entry
    // chosen in a list, a row of the grid, a name clicked in the results, and a poetry name's
    // line.
    void ThePanelFollowsTheChosenName() {
        TFrmIndex w;
        w.findChild<QLineEdit*>("Xing")->setText(QStringLiteral("张"));
        auto* panel = w.findChild<QPlainTextEdit*>("NameMeaning");
        QVERIFY(panel);
        QVERIFY(panel->isReadOnly());
        auto* high = w.findChild<QListWidget*>("ListBox1");
        high->addItems({QStringLiteral("张浩然(90分)"), QStringLiteral("张思远(88分)")});
        high->setCurrentRow(1);
        QCOMPARE(panel->toPlainText(),
                 QStringLiteral("张思远\n") + CliMeaning(QStringLiteral("张思远")));
        auto* grid = w.findChild<QTableWidget*>("RzStringGrid1");
        grid->setRowCount(1);
        grid->setItem(0, 1, new QTableWidgetItem(QStringLiteral("张明月")));
        grid->setCurrentCell(0, 1);
        QVERIFY(panel->toPlainText().startsWith(QStringLiteral("张明月\n")));
        auto* memo = w.findChild<QTextEdit*>("MemoSuccess");
        memo->setPlainText(QStringLiteral("张浩然(90分)      张一诺(88分)"));
        QTextCursor at = memo->document()->find(QStringLiteral("张一诺"));
        at.setPosition(at.selectionStart() + 1);
        memo->setTextCursor(at);
        QCOMPARE(panel->toPlainText(),
                 QStringLiteral("张一诺\n") + CliMeaning(QStringLiteral("张一诺")));

        w.findChild<QLineEdit*>("Xing5")->setText(QStringLiteral("林"));
        auto* poetryPanel = w.findChild<QPlainTextEdit*>("NameMeaning5");
        auto* found = w.findChild<QListWidget*>("ListBox3");
        auto* item = new QListWidgetItem(QStringLiteral("林静姝"));
        qinghe::SetFoundBy(item, QStringLiteral("诗词"), QStringLiteral("静女其姝，俟我于城隅"));
        found->addItem(item);
        found->setCurrentRow(0);
        QVERIFY(poetryPanel->toPlainText().startsWith(QStringLiteral("林静姝\n")));
        QVERIFY(
            poetryPanel->toPlainText().endsWith(QStringLiteral("\n诗句：静女其姝，俟我于城隅")));
    }

    void TheNameReportsCarryTheBlock() {
        TFrmIndex w;
        w.findChild<QLineEdit*>("Xing3")->setText(QStringLiteral("张"));
        w.findChild<QLineEdit*>("NameB3")->setText(QStringLiteral("浩然"));
        auto* block = w.findChild<QLabel*>("RzMemo1Meaning");
        QVERIFY(block->isHidden());
        w.findChild<QPushButton*>("ButtonName")->click();
        QVERIFY(!block->isHidden());
        QCOMPARE(block->text(), CliMeaning(QStringLiteral("张浩然")));

        TFrmNameMain window(nullptr);
        window.Prefill(QStringLiteral("李"), QStringLiteral("思月"), QStringLiteral("女"),
                       QStringLiteral("2020"), QStringLiteral("1"), QStringLiteral("1"),
                       QStringLiteral("子 0"), QStringLiteral("0"), 0);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QCOMPARE(window.findChild<QLabel*>("RzMemo1Meaning")->text(),
                 CliMeaning(QStringLiteral("李思月")));
    }
};

QTEST_MAIN(MeaningTipsTest)
#include "MeaningTipsTest.moc"
