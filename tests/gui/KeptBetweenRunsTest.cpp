// What a parent keeps between runs, under the offscreen platform on the reference files the
// build wrote: the kept lists of both pages, the chosen poems and the boxes come back after
// the window is closed by each way the program closes; an old store comes in; a damaged
// database is set aside and said; two windows and qinghe-cli keep each other's names.
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

#include "app/TFrmIndex.h"
#include "refdata/ReferenceDb.h"
#include "widgets/ComparisonWindow.h"
#include "widgets/ResultLists.h"
#include "widgets/ShowInfo.h"

class KeptBetweenRunsTest : public QObject {
    Q_OBJECT
  private slots:
    void initTestCase() {
        qinghe::SetProgramFolder(qinghe::ProgramFolder() + "../bin/");
        TFrmIndex::SetProcessEndHook([] {});
    }
    void init() {
        m_shown.clear();
        qinghe::SetShowInfoHook([this](const QString& t) { m_shown << t; });
    }
    void cleanup() { qinghe::SetShowInfoHook({}); }

    void EverythingComesBack_data() {
        QTest::addColumn<QString>("how");
        QTest::newRow("关闭软件 button") << "RzBitBtn4";
        QTest::newRow("关闭软件 menu") << "dxBarButton5";
        QTest::newRow("close box") << "close";
    }
    void EverythingComesBack() {
        QFETCH(QString, how);
        QTemporaryDir dir;
        const std::filesystem::path store = dir.filePath("qinghe/user.db").toStdString();
        {
            TFrmIndex w;
            w.KeepBetweenRuns(store, {});
            w.show();
            w.findChild<QLineEdit*>("Xing")->setText(QStringLiteral("欧阳"));
            w.findChild<QComboBox*>("CBsex")->setCurrentIndex(1);
            w.findChild<QComboBox*>("SYear")->setEditText(QStringLiteral("2025"));
            w.findChild<QComboBox*>("CBPlace")->setEditText(QStringLiteral("乌鲁木齐"));
            w.findChild<QCheckBox*>("CBwuxing")->setChecked(true);
            w.findChild<QListWidget*>("ListBox2")
                ->addItems({QStringLiteral("欧阳明月(85分)"), QStringLiteral("欧阳子衿(88分)")});
            w.findChild<QListWidget*>("ListBox4")->addItem(QStringLiteral("欧阳思远(90分)"));
            w.findChild<QPlainTextEdit*>("MemoYixuan")->setPlainText(QStringLiteral("床前明月光"));
            w.findChild<QLineEdit*>("Xing2")->setText(QStringLiteral("李"));
            w.findChild<QComboBox*>("SYear2")->setEditText(QStringLiteral("1990"));
            if (how == "close")
                w.close();
            else if (auto* a = w.findChild<QAction*>(how))
                a->trigger();
            else
                QTest::mouseClick(w.findChild<QPushButton*>(how), Qt::LeftButton);
        }
        {
            TFrmIndex w;
            w.KeepBetweenRuns(store, {});
            QVERIFY2(m_shown.isEmpty(), qPrintable(m_shown.join('\n')));
            QCOMPARE(w.findChild<QLineEdit*>("Xing")->text(), QStringLiteral("欧阳"));
            QCOMPARE(w.findChild<QComboBox*>("CBsex")->currentText(), QStringLiteral("女"));
            QCOMPARE(w.findChild<QComboBox*>("SYear")->currentText(), QStringLiteral("2025"));
            QCOMPARE(w.findChild<QComboBox*>("CBPlace")->currentText(), QStringLiteral("乌鲁木齐"));
            QVERIFY(w.findChild<QCheckBox*>("CBwuxing")->isChecked());
            // One shortlist, both pages' names in the order kept, on both pages.
            for (const char* list : {"ListBox2", "ListBox4"}) {
                auto* kept = w.findChild<QListWidget*>(list);
                QCOMPARE(kept->count(), 3);
                QCOMPARE(kept->item(1)->text(), QStringLiteral("欧阳子衿(88分)"));
                QCOMPARE(kept->item(2)->text(), QStringLiteral("欧阳思远(90分)"));
            }
            QCOMPARE(w.findChild<QPlainTextEdit*>("MemoYixuan")->toPlainText(),
                     QStringLiteral("床前明月光"));
            QCOMPARE(w.findChild<QLineEdit*>("Xing2")->text(), QStringLiteral("李"));
            QCOMPARE(w.findChild<QComboBox*>("SYear2")->currentText(), QStringLiteral("1990"));
        }
        // Nothing is left beside the database once the last window is gone.
        QCOMPARE(QDir(dir.filePath("qinghe")).entryList(QDir::Files), QStringList{"user.db"});
    }

    // The boxes come back as the user set them, so the page does what it did then: the
    // surname's stroke combinations are built, list mode shows its grid.
    void ThePagesFollowWhatComesBack() {
        QTemporaryDir dir;
        const std::filesystem::path store = dir.filePath("user.db").toStdString();
        QStringList combos;
        {
            TFrmIndex w;
            w.KeepBetweenRuns(store, {});
            w.show();
            auto* surname = w.findChild<QLineEdit*>("Xing");
            surname->setText(QStringLiteral("欧阳"));
            QFocusEvent left(QEvent::FocusOut, Qt::OtherFocusReason);
            QCoreApplication::sendEvent(surname, &left);
            w.findChild<QRadioButton*>("RzRadioButton7")->click();
            auto* code = w.findChild<QComboBox*>("CBCode");
            for (int i = 0; i < code->count(); ++i) combos << code->itemText(i);
            QVERIFY(combos.size() > 1);
        }
        TFrmIndex w;
        w.KeepBetweenRuns(store, {});
        w.show();
        QVERIFY(w.findChild<QRadioButton*>("RzRadioButton7")->isChecked());
        QVERIFY(w.findChild<QWidget*>("RzStringGrid1")->isVisible());
        auto* code = w.findChild<QComboBox*>("CBCode");
        QStringList restored;
        for (int i = 0; i < code->count(); ++i) restored << code->itemText(i);
        QCOMPARE(restored, combos);
    }

    // The store of earlier versions comes into the window, and a database that is not ours is
    // set aside with its name said, never emptied.
    void AnOldStoreComesInAndDamageIsSetAside() {
        QTemporaryDir dir;
        const QString old = dir.filePath(QStringLiteral("kept.json"));
        const QString database = dir.filePath(QStringLiteral("user.db"));
        for (const auto& [file, text] :
             {std::pair{old, QByteArray(R"json({"version": 1, "poems": "", "pages": {"TabSheet1":
                  {"kept": ["张浩然(80分)"], "boxes": {"Xing": "张"}}}})json")},
              std::pair{database, QByteArray("the user's own notes, not a database")}}) {
            QFile f(file);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(text);
        }
        TFrmIndex w;
        w.KeepBetweenRuns(database.toStdString(), old.toStdString());
        QCOMPARE(m_shown.size(), 1);
        QVERIFY2(m_shown[0].contains(QStringLiteral("不是本程序")), qPrintable(m_shown[0]));
        const QStringList aside =
            QDir(dir.path()).entryList({QStringLiteral("user.db.damaged-*")}, QDir::Files);
        QCOMPARE(aside.size(), 1);
        QVERIFY(m_shown[0].contains(aside[0]));
        QFile kept(dir.filePath(aside[0]));
        QVERIFY(kept.open(QIODevice::ReadOnly));
        QCOMPARE(kept.readAll(), QByteArray("the user's own notes, not a database"));
        auto* list = w.findChild<QListWidget*>("ListBox2");
        QCOMPARE(list->count(), 1);
        QCOMPARE(list->item(0)->text(), QStringLiteral("张浩然(80分)"));
        QCOMPARE(w.findChild<QLineEdit*>("Xing")->text(), QStringLiteral("张"));
        QVERIFY(QFile::exists(old + QStringLiteral(".migrated")));
    }

    // Two windows on one database: each keeps a name, each sees the other's within a second,
    // and both survive both closing; a name kept from the terminal appears too.
    void TwoWindowsAndTheTerminalKeepEachOthersNames() {
        QTemporaryDir home;
        const std::filesystem::path database = home.filePath("qinghe/user.db").toStdString();
        auto* a = new TFrmIndex;
        auto* b = new TFrmIndex;
        a->KeepBetweenRuns(database, {});
        b->KeepBetweenRuns(database, {});
        a->findChild<QListWidget*>("ListBox2")->addItem(QStringLiteral("张砚然(90分)"));
        b->findChild<QListWidget*>("ListBox2")->addItem(QStringLiteral("张凌畅(88分)"));
        QVERIFY(RunCli(home, {"kept", "add", "张思远", "--score", "81"}).isEmpty());
        for (TFrmIndex* w : {a, b})
            QTRY_COMPARE_WITH_TIMEOUT(w->findChild<QListWidget*>("ListBox2")->count(), 3, 5000);
        // One window takes a name off; the other follows.
        delete a->findChild<QListWidget*>("ListBox2")->takeItem(0);
        QTRY_COMPARE_WITH_TIMEOUT(b->findChild<QListWidget*>("ListBox2")->count(), 2, 5000);
        a->close();
        b->close();
        delete a;
        delete b;
        QCOMPARE(RunCli(home, {"kept", "list"}),
                 QStringLiteral("naming\t张凌畅\t88\t\t\nnaming\t张思远\t81\t\t\n"));
    }

    // The naming and poetry pages show one shortlist: a name kept on one is on the other, one
    // is removed and put back with its line, and the comparison's 出处 holds a poetry name's
    // line. Each saved baby has a list of its own; the names kept before a baby is first saved
    // become its names.
    void OneShortlistForBothPagesAndEachBaby() {
        QTemporaryDir home;
        const std::filesystem::path database = home.filePath("qinghe/user.db").toStdString();
        {
            TFrmIndex w;
            w.KeepBetweenRuns(database, {});
            auto* naming = w.findChild<QListWidget*>("ListBox2");
            auto* poetry = w.findChild<QListWidget*>("ListBox4");
            auto* found = w.findChild<QListWidget*>("ListBox3");  // the poetry page's names
            auto* item = new QListWidgetItem(QStringLiteral("林静姝"));
            qinghe::SetFoundBy(item, QStringLiteral("诗词"),
                               QStringLiteral("静女其姝，俟我于城隅"));
            found->addItem(item);
            found->setCurrentRow(0);
            w.findChild<QPushButton*>("RzBitBtn36")->click();  // 添加到已选
            naming->addItem(QStringLiteral("林书仪(90分)"));
            QCOMPARE(naming->count(), 2);
            QCOMPARE(poetry->count(), 2);
            QCOMPARE(naming->item(0)->text(), QStringLiteral("林静姝"));
            QCOMPARE(poetry->item(1)->text(), QStringLiteral("林书仪(90分)"));

            // Removed on the poetry page, put back with Ctrl+Z: on both, with its line.
            poetry->setCurrentRow(0);
            QTest::keyClick(poetry, Qt::Key_Delete);
            QCOMPARE(naming->count(), 1);
            QTest::keyClick(poetry, Qt::Key_Z, Qt::ControlModifier);
            QCOMPARE(naming->count(), 2);
            QCOMPARE(naming->item(0)->data(qinghe::kSourceRole).toString(),
                     QStringLiteral("静女其姝，俟我于城隅"));

            // 比较 on the naming page compares the whole list, the poem line as the source.
            w.findChild<QLineEdit*>("Xing")->setText(QStringLiteral("林"));
            w.findChild<QPushButton*>("BtnCompare")->click();
            auto* window = w.findChild<qinghe::ComparisonWindow*>("TFrmCompare");
            QVERIFY(window);
            QCOMPARE(window->Names().size(), std::size_t{2});
            QCOMPARE(window->Names()[0].source, std::string("静女其姝，俟我于城隅"));
            QTemporaryDir out;
            QVERIFY(window->ExportTo(out.filePath(QStringLiteral("a.csv"))));
            QFile csv(out.filePath(QStringLiteral("a.csv")));
            QVERIFY(csv.open(QIODevice::ReadOnly));
            QVERIFY(
                QString::fromUtf8(csv.readAll()).contains(QStringLiteral("静女其姝，俟我于城隅")));
            window->close();

            // Saved as 大宝, the names go with her; 二宝 starts with none, and 大宝 chosen
            // again brings hers back.
            auto* baby = w.findChild<QComboBox*>("CBBaby");
            baby->setEditText(QStringLiteral("大宝"));
            w.findChild<QPushButton*>("BtnBabySave")->click();
            QCOMPARE(naming->count(), 2);
            baby->setEditText(QStringLiteral("二宝"));
            w.findChild<QPushButton*>("BtnBabySave")->click();
            QCOMPARE(naming->count(), 0);
            naming->addItem(QStringLiteral("林一诺(85分)"));
            baby->setCurrentIndex(baby->findText(QStringLiteral("大宝")));
            emit baby->activated(baby->currentIndex());
            QCOMPARE(naming->count(), 2);
            QCOMPARE(poetry->count(), 2);
        }
        // The next start shows the baby last chosen, and the terminal reads each list.
        {
            TFrmIndex w;
            w.KeepBetweenRuns(database, {});
            QCOMPARE(w.findChild<QComboBox*>("CBBaby")->currentText(), QStringLiteral("大宝"));
            QCOMPARE(w.findChild<QListWidget*>("ListBox4")->count(), 2);
        }
        QCOMPARE(RunCli(home, {"kept", "list", "--baby", "二宝"}),
                 QStringLiteral("naming\t林一诺\t85\t\t\n"));
        QCOMPARE(RunCli(home, {"kept", "list", "--baby", "大宝", "--page", "poetry"}),
                 QStringLiteral("poetry\t林静姝\t\t诗词\t静女其姝，俟我于城隅\n"));
        QVERIFY(RunCli(home, {"kept", "list"}).isEmpty());
        const QString scored = RunCli(home, {"score", "--kept", "--baby", "大宝", "--csv"});
        QVERIFY2(scored.contains(QStringLiteral("静女其姝，俟我于城隅")), qPrintable(scored));
    }

    // qinghe-cli score --kept reads the naming page's kept list from the user's database.
    void TheTerminalReadsTheKeptList() {
        QTemporaryDir home;
        {
            TFrmIndex w;
            w.KeepBetweenRuns(home.filePath("qinghe/user.db").toStdString(), {});
            w.findChild<QListWidget*>("ListBox2")
                ->addItems({QStringLiteral("张浩然(80分)"), QStringLiteral("张思远(81分)")});
        }
        const QStringList lines = RunCli(home, {"score", "--kept", "--date", "2024-02-10", "--time",
                                                "08:30", "--sex", "男"})
                                      .split('\n', Qt::SkipEmptyParts);
        QCOMPARE(lines.size(), 3);
        QVERIFY(lines[1].startsWith(QStringLiteral("张浩然\t")));
        QVERIFY(lines[2].startsWith(QStringLiteral("张思远\t")));
    }

  private:
    // qinghe-cli's output with the user's data in `home`, the time each name was kept cut off.
    static QString RunCli(const QTemporaryDir& home, const QStringList& args) {
        QProcess cli;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("XDG_DATA_HOME"), home.path());
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), home.path());
        cli.setProcessEnvironment(env);
        cli.start(QStringLiteral(QINGHE_BIN_DIR "qinghe-cli"), args);
        if (!cli.waitForFinished(60000) || cli.exitCode() != 0)
            return QStringLiteral("failed: ") + QString::fromUtf8(cli.readAllStandardError());
        QString out = QString::fromUtf8(cli.readAllStandardOutput());
        if (args.value(0) == QStringLiteral("kept"))
            out.replace(QRegularExpression(QStringLiteral("\\t\\d{4}-\\d\\d-\\d\\dT[0-9:]+Z")),
                        QString());
        return out;
    }

    QStringList m_shown;
};

QTEST_MAIN(KeptBetweenRunsTest)
#include "KeptBetweenRunsTest.moc"
