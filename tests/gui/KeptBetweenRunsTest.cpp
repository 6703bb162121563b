// What a parent keeps between runs, under the offscreen platform on the reference files the
// build wrote: the kept lists of both pages, the chosen poems and the boxes come back after
// the window is closed by each way the program closes, a damaged store is set aside and said,
// and qinghe-cli score --kept reads the naming page's kept list.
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
#include <QTemporaryDir>
#include <QtTest>

#include "app/TFrmIndex.h"
#include "generation/KeptStore.h"
#include "refdata/ReferenceDb.h"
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
        const std::filesystem::path store = dir.filePath("qinghe/kept.json").toStdString();
        {
            TFrmIndex w;
            w.KeepBetweenRuns(store);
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
        TFrmIndex w;
        w.KeepBetweenRuns(store);
        QVERIFY2(m_shown.isEmpty(), qPrintable(m_shown.join('\n')));
        QCOMPARE(w.findChild<QLineEdit*>("Xing")->text(), QStringLiteral("欧阳"));
        QCOMPARE(w.findChild<QComboBox*>("CBsex")->currentText(), QStringLiteral("女"));
        QCOMPARE(w.findChild<QComboBox*>("SYear")->currentText(), QStringLiteral("2025"));
        QCOMPARE(w.findChild<QComboBox*>("CBPlace")->currentText(), QStringLiteral("乌鲁木齐"));
        QVERIFY(w.findChild<QCheckBox*>("CBwuxing")->isChecked());
        auto* kept = w.findChild<QListWidget*>("ListBox2");
        QCOMPARE(kept->count(), 2);
        QCOMPARE(kept->item(1)->text(), QStringLiteral("欧阳子衿(88分)"));
        QCOMPARE(w.findChild<QListWidget*>("ListBox4")->item(0)->text(),
                 QStringLiteral("欧阳思远(90分)"));
        QCOMPARE(w.findChild<QPlainTextEdit*>("MemoYixuan")->toPlainText(),
                 QStringLiteral("床前明月光"));
        QCOMPARE(w.findChild<QLineEdit*>("Xing2")->text(), QStringLiteral("李"));
        QCOMPARE(w.findChild<QComboBox*>("SYear2")->currentText(), QStringLiteral("1990"));
        // Nothing is left beside the store but the store.
        QCOMPARE(QDir(dir.filePath("qinghe")).entryList(QDir::Files), QStringList{"kept.json"});
    }

    // The boxes come back as the user set them, so the page does what it did then: the
    // surname's stroke combinations are built, list mode shows its grid.
    void ThePagesFollowWhatComesBack() {
        QTemporaryDir dir;
        const std::filesystem::path store = dir.filePath("kept.json").toStdString();
        QStringList combos;
        {
            TFrmIndex w;
            w.KeepBetweenRuns(store);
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
        w.KeepBetweenRuns(store);
        w.show();
        QVERIFY(w.findChild<QRadioButton*>("RzRadioButton7")->isChecked());
        QVERIFY(w.findChild<QWidget*>("RzStringGrid1")->isVisible());
        auto* code = w.findChild<QComboBox*>("CBCode");
        QStringList restored;
        for (int i = 0; i < code->count(); ++i) restored << code->itemText(i);
        QCOMPARE(restored, combos);
    }

    void ADamagedStoreIsSetAsideAndSaid() {
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("kept.json"));
        {
            QFile damaged(file);
            QVERIFY(damaged.open(QIODevice::WriteOnly));
            damaged.write("{\"version\": 1, \"pages\": {\"TabSheet1\": ");  // cut short
        }
        TFrmIndex w;
        w.KeepBetweenRuns(file.toStdString());
        QCOMPARE(m_shown.size(), 1);
        QVERIFY2(m_shown[0].contains(QStringLiteral("已损坏")), qPrintable(m_shown[0]));
        const QStringList aside =
            QDir(dir.path()).entryList({QStringLiteral("kept.json.damaged-*")}, QDir::Files);
        QCOMPARE(aside.size(), 1);
        QFile kept(dir.filePath(aside[0]));
        QVERIFY(kept.open(QIODevice::ReadOnly));
        QVERIFY(kept.readAll().startsWith("{\"version\": 1"));  // never emptied
        QCOMPARE(w.findChild<QListWidget*>("ListBox2")->count(), 0);
        // The next change writes a sound store again.
        w.findChild<QListWidget*>("ListBox2")->addItem(QStringLiteral("张浩然(80分)"));
        QCOMPARE(qinghe::ReadKeptStore(file.toStdString()).pages.at("TabSheet1").kept,
                 std::vector<std::string>{"张浩然(80分)"});
    }

    // qinghe-cli score --kept reads the naming page's kept list from the user's store.
    void TheTerminalReadsTheKeptList() {
        QTemporaryDir home;
        const QString store = home.filePath(QStringLiteral("qinghe/kept.json"));
        {
            TFrmIndex w;
            w.KeepBetweenRuns(store.toStdString());
            w.findChild<QListWidget*>("ListBox2")
                ->addItems({QStringLiteral("张浩然(80分)"), QStringLiteral("张思远(81分)")});
        }
        QProcess cli;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), home.path());
        cli.setProcessEnvironment(env);
        cli.start(QStringLiteral(QINGHE_BIN_DIR "qinghe-cli"),
                  {"score", "--kept", "--date", "2024-02-10", "--time", "08:30", "--sex", "男"});
        QVERIFY(cli.waitForFinished(60000));
        QCOMPARE(cli.exitCode(), 0);
        const QStringList lines =
            QString::fromUtf8(cli.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
        QCOMPARE(lines.size(), 3);
        QVERIFY(lines[1].startsWith(QStringLiteral("张浩然\t")));
        QVERIFY(lines[2].startsWith(QStringLiteral("张思远\t")));
    }

  private:
    QStringList m_shown;
};

QTEST_MAIN(KeptBetweenRunsTest)
#include "KeptBetweenRunsTest.moc"
