// Name analysis and the result lists under the offscreen platform, on the reference files the
// build wrote: the page report in RzMemo1, the analysis window opened from a list, keeping,
// emptying and copying entries, and saving reports as GB18030 text with CR LF.
#include <sys/resource.h>

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QStandardPaths>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTextEdit>
#include <QtTest>
#include <csignal>
#include <functional>

#include "app/TFrmIndex.h"
#include "generation/NamingPage.h"
#include "numerology/NameAnalysisPage.h"
#include "numerology/TFrmNameMain.h"
#include "refdata/ReferenceDb.h"
#include "widgets/ProgramSettings.h"
#include "widgets/ShowInfo.h"

namespace {

void SetBoxes(qinghe::BirthBoxes& b, const QString& year, const QString& month, const QString& day,
              const QString& hour, const QString& minute) {
    b.year->setEditText(year);
    b.month->setEditText(month);
    b.day->setEditText(day);
    b.hour->setCurrentIndex(b.hour->findText(hour));
    b.minute->setEditText(minute);
}

QListWidget* List(const TFrmIndex& w, const char* name) {
    return w.findChild<QListWidget*>(QString::fromLatin1(name));
}

// Runs `open`, which shows a modal window; `inspect` sees that window, which is then closed.
void WithModal(const std::function<void()>& open, const std::function<void(QWidget*)>& inspect) {
    bool seen = false;
    QTimer::singleShot(0, [&] {
        QWidget* w = QApplication::activeModalWidget();
        seen = w != nullptr;
        if (w) {
            inspect(w);
            w->close();
        }
    });
    open();
    QVERIFY(seen);
}

// Accepts the next save dialog with `path` (and the file type `type` when given), recording the
// name it proposed.
void ChooseFile(const std::function<void()>& save, const QString& path, QString* proposed,
                const QString& type = {}) {
    bool seen = false;
    QTimer::singleShot(0, [&] {
        auto* d = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        seen = d != nullptr;
        if (!d) return;
        if (proposed) *proposed = d->selectedFiles().value(0);
        if (!type.isEmpty()) d->selectNameFilter(type);
        // What the user types into the name box (selectFile leaves a focused box alone).
        d->setDirectory(QFileInfo(path).absolutePath());
        d->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))
            ->setText(QFileInfo(path).fileName());
        QMetaObject::invokeMethod(d, "accept");
    });
    save();
    QVERIFY(seen);
}

QByteArray ReadAll(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

}  // namespace

class NameAnalysisTest : public QObject {
    Q_OBJECT
  private slots:
    void initTestCase() { qinghe::SetProgramFolder(QINGHE_BIN_DIR); }
    void init() {
        m_shown.clear();
        qinghe::SetShowInfoHook([this](const QString& t) { m_shown << t; });
    }
    void cleanup() { qinghe::SetShowInfoHook({}); }

    void PageReportFillsRzMemo1AtTheTop() {
        TFrmIndex w;
        w.resize(900, 400);
        w.findChild<QLineEdit*>("Xing3")->setText(QStringLiteral("王"));
        w.findChild<QLineEdit*>("NameB3")->setText(QStringLiteral("小明"));
        SetBoxes(w.NameAnalysis()->Birth(), "1984", "6", "1", QStringLiteral("午 12"), "30");
        w.findChild<QPushButton*>("ButtonName")->click();
        QVERIFY(m_shown.isEmpty());
        auto* memo = w.findChild<QPlainTextEdit*>("RzMemo1");
        const QStringList lines = memo->toPlainText().split('\n');
        QCOMPARE(lines[5], QStringLiteral("年龄：%1岁").arg(QDate::currentDate().year() - 1984));
        // After the element count, the day master's block, then the name's own lines.
        QVERIFY(lines[16].startsWith(QStringLiteral("日主强弱与喜用")));
        const auto pinyin = lines.indexOf(QStringLiteral("拼音:王(wáng)  小(xiǎo)  明(míng)  "));
        QVERIFY(pinyin > 20);
        QVERIFY(lines[pinyin + 1].startsWith(QStringLiteral("音律：wáng xiǎo míng")));
        // The zodiac's folk rules and how many bear the name: five lines after 音律.
        QVERIFY(lines[pinyin + 2].startsWith(QStringLiteral("生肖喜忌：属鼠")));
        QVERIFY(lines[pinyin + 6].startsWith(QStringLiteral("重名估计：")));
        QCOMPARE(lines[pinyin + 10], QStringLiteral("王小明  综合评分： 92分"));
        QCOMPARE(lines.size(), pinyin + 46);
        QCOMPARE(memo->verticalScrollBar()->value(), 0);
        QVERIFY(memo->isReadOnly());

        // A refused input shows its message and leaves no report of the last name under the
        // new inputs: nothing to save, export or print until the next report.
        QVERIFY(w.findChild<QPushButton*>("BitBtnsave")->isEnabled());
        w.findChild<QLineEdit*>("NameB3")->setText(QStringLiteral(" "));
        w.findChild<QPushButton*>("ButtonName")->click();
        QCOMPARE(m_shown, QStringList{QStringLiteral("名不能为空!")});
        QCOMPARE(memo->toPlainText(), QString());
        QVERIFY(w.findChild<QWidget*>("RzMemo1Meaning")->isHidden());
        for (const char* name : {"BitBtnsave", "BitBtnsavePdf", "BitBtnsavePrint"})
            QVERIFY(!w.findChild<QPushButton*>(name)->isEnabled());
    }

    void KeepEmptyAndCopy() {
        TFrmIndex w;
        QListWidget* from = List(w, "ListBox1");
        QListWidget* kept = List(w, "ListBox2");
        w.findChild<QPushButton*>("RzBitBtn24")->click();  // empty source: nothing
        QCOMPARE(kept->count(), 0);
        from->addItems({QStringLiteral("张伟明(85分)"), QStringLiteral("张伟明(86分)")});
        w.findChild<QPushButton*>("RzBitBtn24")->click();  // nothing selected: nothing
        QCOMPARE(kept->count(), 0);
        from->setCurrentRow(0);
        auto* add = w.findChild<QPushButton*>("RzBitBtn24");
        add->click();
        QCOMPARE(add->property("qinghe_said").toString(),
                 QStringLiteral("已添加 张伟明（已选 1 个）"));
        add->click();
        QCOMPARE(add->property("qinghe_said").toString(), QStringLiteral("张伟明 已在已选名字中"));
        QCOMPARE(kept->count(), 1);
        from->setCurrentRow(1);  // the same name at another score: the same name
        add->click();
        QCOMPARE(add->property("qinghe_said").toString(), QStringLiteral("张伟明 已在已选名字中"));
        QCOMPARE(kept->count(), 1);
        from->addItem(QStringLiteral("张思远(81分)"));
        from->setCurrentRow(2);
        add->click();
        QCOMPARE(kept->count(), 2);
        QCOMPARE(kept->item(1)->text(), QStringLiteral("张思远(81分)"));

        // One kept name removed with Delete, and put back where it was with Ctrl+Z.
        kept->setCurrentRow(0);
        QTest::keyClick(kept, Qt::Key_Delete);
        QCOMPARE(kept->count(), 1);
        QCOMPARE(kept->item(0)->text(), QStringLiteral("张思远(81分)"));
        QTest::keyClick(kept, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(kept->count(), 2);
        QCOMPARE(kept->item(0)->text(), QStringLiteral("张伟明(85分)"));

        w.findChild<QPushButton*>("RzBitBtn29")->click();
        QCOMPARE(m_shown, QStringList{QStringLiteral("复制成功！")});
        QCOMPARE(QApplication::clipboard()->text(),
                 QStringLiteral("张伟明(85分)\r\n张思远(81分)\r\n"));

        w.findChild<QPushButton*>("RzBitBtn30")->click();
        QCOMPARE(kept->count(), 0);
        m_shown.clear();
        w.findChild<QPushButton*>("RzBitBtn29")->click();
        QCOMPARE(m_shown, QStringList{QStringLiteral("复制成功！")});
        QCOMPARE(QApplication::clipboard()->text(), QString());

        // The poetry page's pair works alike.
        List(w, "ListBox3")->addItem(QStringLiteral("李白(90分)"));
        List(w, "ListBox3")->setCurrentRow(0);
        w.findChild<QPushButton*>("RzBitBtn36")->click();
        QCOMPARE(List(w, "ListBox4")->count(), 1);
        w.findChild<QPushButton*>("RzBitBtn35")->click();
        QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("李白(90分)\r\n"));
        w.findChild<QPushButton*>("RzBitBtn38")->click();
        QCOMPARE(List(w, "ListBox4")->count(), 0);
    }

    void DoubleClickOpensTheAnalysisWindow() {
        TFrmIndex w;
        w.findChild<QLineEdit*>("Xing")->setText(QStringLiteral(" 王 "));
        SetBoxes(w.Naming()->Birth(), "1990", "1", "1", QStringLiteral("子 0"), "5");
        w.Naming()->Birth().calendar->setCurrentIndex(1);
        QListWidget* kept = List(w, "ListBox2");
        kept->addItem(QStringLiteral("王小明(92分)"));
        kept->setCurrentRow(0);
        QStringList memoLines;
        QString surname, given;
        WithModal([&] { emit kept->itemDoubleClicked(kept->item(0)); },
                  [&](QWidget* m) {
                      QCOMPARE(m->objectName(), QStringLiteral("TFrmNameMain"));
                      QCOMPARE(m->windowTitle(), QStringLiteral("姓名分析"));
                      surname = m->findChild<QLineEdit*>("NameA")->text();
                      given = m->findChild<QLineEdit*>("NameB")->text();
                      memoLines = m->findChild<QTextEdit*>("RzMemo1")->toPlainText().split('\n');
                  });
        QCOMPARE(surname, QStringLiteral("王"));
        QCOMPARE(given, QStringLiteral("小明"));
        QCOMPARE(memoLines.size(), 49);
        // Lunar 1990-1-1 is 1990-01-27 (Hong Kong Observatory calendar).
        QCOMPARE(memoLines[5], QStringLiteral("您出生公历: 1990年01月27日0点5分"));
        QVERIFY(memoLines[9].startsWith(QStringLiteral("音律：wáng xiǎo míng")));
        // Before 立春 1990 the year pillar's animal is the snake, the new year's the horse.
        QCOMPARE(memoLines[10], QStringLiteral("生肖喜忌：属蛇（以立春为界；按农历新年则属马）"));
        QCOMPARE(memoLines[15], QStringLiteral("综合评分: 92分"));
        QVERIFY(m_shown.isEmpty());
        // The window was destroyed on closing.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(w.findChild<TFrmNameMain*>() == nullptr);

        // A grid row holds the full name alone in column 1.
        auto* grid = w.findChild<QTableWidget*>("RzStringGrid1");
        if (grid->rowCount() < 1) grid->setRowCount(1);
        if (grid->columnCount() < 2) grid->setColumnCount(2);
        grid->setItem(0, 1, new QTableWidgetItem(QStringLiteral("王大明")));
        grid->setCurrentCell(0, 1);
        WithModal([&] { w.Naming()->RzStringGrid1DblClick(); },
                  [&](QWidget* m) { given = m->findChild<QLineEdit*>("NameB")->text(); });
        QCOMPARE(given, QStringLiteral("大明"));

        // An entry without "(" gives an empty name: the window opens and asks for the given name.
        kept->addItem(QStringLiteral("王小明"));
        kept->setCurrentRow(1);
        WithModal([&] { emit kept->itemDoubleClicked(kept->item(1)); }, [](QWidget*) {});
        QCOMPARE(m_shown, QStringList());
    }

    void SavesUtf8OrGb18030ByChoice() {
        QTemporaryDir dir;
        TFrmIndex w;
        w.findChild<QPushButton*>("BitBtnsave")->click();  // empty report: no dialog at all
        w.findChild<QLineEdit*>("Xing3")->setText(QStringLiteral("张"));
        w.findChild<QLineEdit*>("NameB3")->setText(QStringLiteral("三"));
        SetBoxes(w.NameAnalysis()->Birth(), "1984", "6", "1", QStringLiteral("午 12"), "0");
        w.findChild<QPushButton*>("ButtonName")->click();

        // The boxes changed since, without a new report: the report on screen is what is
        // saved, under the name it was written for.
        w.findChild<QLineEdit*>("NameB3")->setText(QStringLiteral("四"));
        QString proposed;
        ChooseFile([&] { w.findChild<QPushButton*>("BitBtnsave")->click(); },
                   dir.filePath(QStringLiteral("张三")), &proposed);
        QVERIFY2(proposed.endsWith(QStringLiteral("张三")), qPrintable(proposed));
        const int lines =
            w.findChild<QPlainTextEdit*>("RzMemo1")->toPlainText().split(QLatin1Char('\n')).size();
        // UTF-8 with LF by default, what a Linux editor reads.
        const QByteArray utf8 = ReadAll(dir.filePath(QStringLiteral("张三.txt")));
        QVERIFY(QString::fromUtf8(utf8).contains(QStringLiteral("张三")));
        QCOMPARE(utf8.count('\n'), lines);
        QVERIFY(!utf8.contains('\r'));
        // GB18030 with CR LF when that type is chosen, for Windows' Notepad.
        ChooseFile([&] { w.findChild<QPushButton*>("BitBtnsave")->click(); },
                   dir.filePath(QStringLiteral("张三")), nullptr,
                   QStringLiteral("文本文件（GB18030，Windows 记事本） (*.txt)"));
        const QByteArray bytes = ReadAll(dir.filePath(QStringLiteral("张三.txt")));
        QVERIFY(!bytes.isEmpty());
        QVERIFY(bytes.contains("\r\n"));
        QVERIFY(!bytes.contains("\r\n\n") && bytes.count('\n') == bytes.count("\r\n"));
        QVERIFY(bytes.contains("\xD5\xC5\xC8\xFD"));  // 张三 in GB18030
        QCOMPARE(bytes.count("\r\n"), lines);
        QCOMPARE(QString::fromUtf8(bytes).contains(QStringLiteral("张三")), false);

        ChooseFile([&] { w.findChild<QPushButton*>("BitBtnsave")->click(); },
                   dir.filePath(QStringLiteral("a.txt")), nullptr);
        QVERIFY(QFile::exists(dir.filePath(QStringLiteral("a.txt"))));
        QVERIFY(!QFile::exists(dir.filePath(QStringLiteral("a.txt.txt"))));
        QVERIFY(m_shown.isEmpty());
    }

    // The first save dialog starts in the documents folder (home without one); a later run's
    // starts where the last report was saved. Nothing is proposed beside the program.
    void SaveDialogStartsInDocumentsThenWhereTheLastReportWent() {
        qinghe::ProgramSettings().remove(QStringLiteral("reports/folder"));
        QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
        if (!QFileInfo(documents).isDir()) documents = QDir::homePath();
        QTemporaryDir dir;
        {
            TFrmIndex w;
            QCOMPARE(w.SaveDialog1()->directory(), QDir(documents));
            w.findChild<QLineEdit*>("Xing3")->setText(QStringLiteral("张"));
            w.findChild<QLineEdit*>("NameB3")->setText(QStringLiteral("三"));
            SetBoxes(w.NameAnalysis()->Birth(), "1984", "6", "1", QStringLiteral("午 12"), "0");
            w.findChild<QPushButton*>("ButtonName")->click();
            ChooseFile([&] { w.findChild<QPushButton*>("BitBtnsave")->click(); },
                       dir.filePath(QStringLiteral("张三")), nullptr);
        }
        TFrmIndex again;
        QCOMPARE(again.SaveDialog1()->directory(), QDir(dir.path()));
        qinghe::ProgramSettings().remove(QStringLiteral("reports/folder"));
    }

    // Without a given name the window does not analyse on showing; its own button does, and
    // its save writes the plain lines of its report.
    void WindowAnalysesSavesAndQuits() {
        QTemporaryDir dir;
        QStringList before, after;
        QByteArray saved;
        bool closedByQuit = false;
        QTimer::singleShot(0, [&] {
            auto* m = qobject_cast<TFrmNameMain*>(QApplication::activeModalWidget());
            QVERIFY(m != nullptr);
            auto* memo = m->findChild<QTextEdit*>("RzMemo1");
            before = memo->toPlainText().split('\n', Qt::SkipEmptyParts);
            m->findChild<QLineEdit*>("NameB")->setText(QStringLiteral("三"));
            m->findChild<QPushButton*>("RzButton1")->click();
            after = memo->toPlainText().split('\n');
            ChooseFile([&] { m->findChild<QPushButton*>("dxBarButton2")->click(); },
                       dir.filePath(QStringLiteral("张三")), nullptr);
            saved = ReadAll(dir.filePath(QStringLiteral("张三.txt")));
            m->findChild<QPushButton*>("dxBarButton5")->click();
            closedByQuit = !m->isVisible();
        });
        qinghe::OpenNameAnalysis(nullptr, QStringLiteral("张"), QStringLiteral("女"), "1984", "", 0,
                                 "00", QStringLiteral("午 12"), "1", "6");
        QVERIFY(before.isEmpty());
        QVERIFY(m_shown.isEmpty());
        QCOMPARE(after.size(), 48);
        QCOMPARE(after[4],
                 QStringLiteral("张三,您今年:%1岁").arg(QDate::currentDate().year() - 1984));
        QCOMPARE(after[5], QStringLiteral("您出生公历: 1984年06月01日12点00分"));
        QCOMPARE(saved.count("\n"), 48);
        QVERIFY(saved.startsWith("<---"));
        QVERIFY(QString::fromUtf8(saved).contains(QStringLiteral("张三,")));  // UTF-8
        QVERIFY(closedByQuit);
    }

    // The window refuses a minute outside 0-59 as the page does, and clears its report: no
    // report of the last input stays under the new one to be saved.
    void WindowRefusesMinuteOutsideTheHour() {
        TFrmNameMain m;
        m.Prefill(QStringLiteral("张"), QStringLiteral("三"), QStringLiteral("男"), "1984", "6",
                  "1", QStringLiteral("午 12"), "30", 0);
        m.RzButton1Click();
        auto* memo = m.findChild<QTextEdit*>("RzMemo1");
        const QString before = memo->toPlainText();
        QVERIFY(before.contains(QStringLiteral("12点30分")));
        for (const char* minute : {"99", "60", "-1"}) {
            m_shown.clear();
            m.findChild<QComboBox*>("RzComboBox8")->setEditText(QString::fromLatin1(minute));
            m.RzButton1Click();
            QCOMPARE(m_shown.size(), 1);
            QVERIFY2(m_shown[0].startsWith(QStringLiteral("出生分钟")), qPrintable(m_shown[0]));
            QCOMPARE(memo->toPlainText(), QString());
            QVERIFY(!m.findChild<QPushButton*>("dxBarButton2")->isEnabled());
        }
    }

    // The pages' birth boxes share their lists; the name window's minutes (00 to 59) are its
    // own, and opening the window changes no page's list.
    void NameWindowMinutesLeaveThePagesLists() {
        TFrmIndex w;
        TFrmNameMain m;
        const auto items = [](const QComboBox* box) {
            QStringList list;
            for (int i = 0; i < box->count(); ++i) list << box->itemText(i);
            return list;
        };
        const QStringList windowMinutes = items(m.findChild<QComboBox*>("RzComboBox8"));
        QCOMPARE(windowMinutes.size(), 60);
        QCOMPARE(windowMinutes.first(), QStringLiteral("00"));
        for (const char* page : {"CBFen", "CBFen2"}) {
            const QStringList minutes = items(w.findChild<QComboBox*>(page));
            QCOMPARE(minutes.size(), 60);
            QCOMPARE(minutes.first(), QStringLiteral("0"));
            QCOMPARE(minutes.last(), QStringLiteral("59"));
        }
        QCOMPARE(items(w.findChild<QComboBox*>("SYear")).size(), 201);
    }

    // A write cut short (the file-size limit) says why and leaves the old file as it was.
    void FailedSaveKeepsTheOldFile() {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("old.txt"));
        {
            QFile f(path);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("old");
        }
        TFrmIndex w;
        w.findChild<QLineEdit*>("Xing2")->setText(QStringLiteral("张"));
        w.findChild<QLineEdit*>("NameB2")->setText(QStringLiteral("三"));
        w.findChild<QPushButton*>("RzButton2")->click();  // a chart, then a report too large
        w.findChild<QPlainTextEdit*>("Memo1")->setPlainText(QString(4000, QChar(0x5F20)));
        rlimit saved{};
        QCOMPARE(::getrlimit(RLIMIT_FSIZE, &saved), 0);
        const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit small = saved;
        small.rlim_cur = 1000;
        QCOMPARE(::setrlimit(RLIMIT_FSIZE, &small), 0);
        ChooseFile([&] { w.findChild<QPushButton*>("RzBitBtn8")->click(); }, path, nullptr);
        ::setrlimit(RLIMIT_FSIZE, &saved);
        std::signal(SIGXFSZ, oldHandler);
        QCOMPARE(m_shown.size(), 1);
        QVERIFY2(m_shown[0].contains(QStringLiteral("old.txt")), qPrintable(m_shown[0]));
        QCOMPARE(ReadAll(path), QByteArray("old"));
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files).size(), 1);
    }

    // A folder the user may not write to: the message names the file, the old file stays.
    void SaveIntoReadOnlyFolderSaysSo() {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("张三.txt"));
        {
            QFile f(path);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("old");
        }
        QVERIFY(QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::ExeOwner));
        if (QFile probe(dir.filePath(QStringLiteral("probe"))); probe.open(QIODevice::WriteOnly)) {
            probe.close();
            probe.remove();
            QFile::setPermissions(dir.path(),
                                  QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
            QSKIP("this user writes into read-only folders (root)");
        }
        TFrmIndex w;
        w.findChild<QLineEdit*>("Xing2")->setText(QStringLiteral("张"));
        w.findChild<QLineEdit*>("NameB2")->setText(QStringLiteral("三"));
        w.findChild<QPlainTextEdit*>("Memo1")->setPlainText(QStringLiteral("报告"));
        ChooseFile([&] { w.findChild<QPushButton*>("RzBitBtn8")->click(); }, path, nullptr);
        QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        QCOMPARE(m_shown.size(), 1);
        QVERIFY(m_shown[0].contains(QStringLiteral("张三.txt")));
        QCOMPARE(ReadAll(path), QByteArray("old"));
    }

  private:
    QStringList m_shown;
};

QTEST_MAIN(NameAnalysisTest)
#include "NameAnalysisTest.moc"
