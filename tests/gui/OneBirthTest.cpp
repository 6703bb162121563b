// One birth for every page, under the offscreen platform on the reference files the build
// wrote: typed on the naming page, it is what the chart, name-analysis and poetry pages show
// when the user comes to them; a change there comes back; it returns after a restart; and the
// name-analysis window opened from a kept name charts the whole birth, place and rule included,
// as qinghe-cli does, and a change made there comes back to the pages.
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTextEdit>
#include <QTimer>
#include <QToolButton>
#include <QtTest>

#include "CliLines.h"
#include "app/TFrmIndex.h"
#include "numerology/TFrmNameMain.h"
#include "refdata/ReferenceDb.h"
#include "widgets/ShowInfo.h"

namespace {

// The boxes of a page with its suffix ("" naming, "2" chart, "3" name analysis, "5" poetry).
struct Boxes {
    QString surname, sex, year, month, day, hour, minute, place;
    bool dayStart;
    bool operator==(const Boxes&) const = default;
};

const char* const kSurname[] = {"Xing", "Xing2", "Xing3", "Xing5"};
const char* const kSuffix[] = {"", "2", "3", "5"};
const char* const kPageButton[] = {"RzToolButton9", "RzToolButton18", "RzToolButton17",
                                   "RzToolButton10"};

}  // namespace

class OneBirthTest : public QObject {
    Q_OBJECT
  private slots:
    void initTestCase() { qinghe::SetProgramFolder(QINGHE_BIN_DIR); }
    void init() {
        m_shown.clear();
        qinghe::SetShowInfoHook([this](const QString& t) { m_shown << t; });
    }
    void cleanup() { qinghe::SetShowInfoHook({}); }

    // 林, 女, 2025-3-8 巳 9 时 30 分, 浙江杭州市, 子时换日: typed once, on every page.
    void TypedOnceShownOnEveryPage() {
        QTemporaryDir dir;
        const std::filesystem::path db = dir.filePath("user.db").toStdString();
        {
            TFrmIndex w;
            w.KeepBetweenRuns(db, {});
            w.show();
            Type(w, 0);
            for (int page : {1, 2, 3}) {
                Go(w, page);
                QCOMPARE(Read(w, page), Hangzhou());
            }
            // A change on the chart page is the birth too.
            Go(w, 1);
            w.findChild<QComboBox*>("CBFen2")->setEditText(QStringLiteral("35"));
            Go(w, 0);
            QCOMPARE(w.findChild<QComboBox*>("CBFen")->currentText(), QStringLiteral("35"));
            w.findChild<QComboBox*>("CBFen")->setEditText(QStringLiteral("30"));
        }
        // Back after a restart, on the page the program opens with and on the others.
        TFrmIndex w;
        w.KeepBetweenRuns(db, {});
        w.show();
        QCOMPARE(Read(w, 0), Hangzhou());
        Go(w, 3);
        QCOMPARE(Read(w, 3), Hangzhou());
        QVERIFY2(m_shown.isEmpty(), qPrintable(m_shown.join('\n')));
    }

    // A double-click on a kept name opens the window with the whole birth: its report is what
    // qinghe-cli name --window gives for that birth and place.
    void TheWindowOfAKeptNameTakesTheWholeBirth() {
        TFrmIndex w;
        w.show();
        Type(w, 0);
        auto* kept = w.findChild<QListWidget*>("ListBox2");
        kept->addItem(QStringLiteral("林书仪(90分)"));
        QString report;
        QTimer::singleShot(0, this, [&] {
            auto* window = qobject_cast<TFrmNameMain*>(QApplication::activeModalWidget());
            if (window == nullptr) return;
            window->findChild<QPushButton*>("RzButton1")->click();
            report = window->findChild<QTextEdit*>()->toPlainText();
            // A minute corrected there is the birth: the page under it shows it on return.
            window->findChild<QComboBox*>("RzComboBox8")->setEditText(QStringLiteral("35"));
            window->close();
        });
        kept->setCurrentRow(0);
        emit kept->itemDoubleClicked(kept->item(0));
        QVERIFY(!report.isEmpty());
        const QStringList expected =
            CliLines({"name", "林", "书仪", "--date", "2025-03-08", "--time", "09:30", "--sex",
                      "女", "--place", "浙江杭州市", "--day-starts", "23", "--window"});
        QCOMPARE(report.split('\n', Qt::SkipEmptyParts), expected);
        Boxes corrected = Hangzhou();
        corrected.minute = QStringLiteral("35");
        QCOMPARE(Read(w, 0), corrected);
        Go(w, 1);
        QCOMPARE(Read(w, 1), corrected);
    }

    // The program's own start: the naming page on the screen first, then the other pages, the
    // kept names and the birth of the last run, all as when everything is built at once.
    void TheProgramsStartBringsEverythingBackOnceShown() {
        QTemporaryDir dir;
        const std::filesystem::path db = dir.filePath("user.db").toStdString();
        {
            TFrmIndex w;
            w.KeepBetweenRuns(db, {});
            w.show();
            Type(w, 0);
            w.findChild<QListWidget*>("ListBox2")->addItem(QStringLiteral("林书仪(90分)"));
        }
        TFrmIndex w(nullptr, TFrmIndex::kOtherPagesAfterShowing);
        w.KeepBetweenRuns(db, {});
        QVERIFY(w.findChild<QWidget*>("TabSheet6") == nullptr);  // not yet
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QTRY_VERIFY(w.findChild<QWidget*>("TabSheet6") != nullptr);
        QCOMPARE(Read(w, 0), Hangzhou());
        QCOMPARE(w.findChild<QListWidget*>("ListBox2")->item(0)->text(),
                 QStringLiteral("林书仪(90分)"));
        QVERIFY(w.findChild<QComboBox*>("CBPlace")->findText(QStringLiteral("浙江杭州市")) > 0);
        Go(w, 3);
        QCOMPARE(Read(w, 3), Hangzhou());
        QVERIFY2(m_shown.isEmpty(), qPrintable(m_shown.join('\n')));
    }

    // Two births saved from the toolbar, switched, and both back after a restart with the one
    // shown last.
    void TwoSavedBirthsSwitchedAndRestored() {
        QTemporaryDir dir;
        const std::filesystem::path db = dir.filePath("user.db").toStdString();
        {
            TFrmIndex w;
            w.KeepBetweenRuns(db, {});
            w.show();
            Type(w, 0);
            Save(w, QStringLiteral("大宝"));
            w.findChild<QComboBox*>("SYear")->setEditText(QStringLiteral("2023"));
            Save(w, QStringLiteral("二宝"));
            auto* names = w.findChild<QComboBox*>("CBBaby");
            QCOMPARE(names->count(), 2);
            Choose(w, QStringLiteral("大宝"));
            QCOMPARE(Read(w, 0), Hangzhou());
            Go(w, 1);
            QCOMPARE(Read(w, 1), Hangzhou());
            Choose(w, QStringLiteral("二宝"));
            QCOMPARE(w.findChild<QComboBox*>("SYear2")->currentText(), QStringLiteral("2023"));
            // A name taken is refused, and nothing changes.
            names->setEditText(QStringLiteral("大宝"));
            w.findChild<QPushButton*>("BtnBabyRename")->click();
            QCOMPARE(m_shown.value(0), QStringLiteral("已有名为“大宝”的宝宝档案，请换一个名字。"));
        }
        TFrmIndex w;
        w.KeepBetweenRuns(db, {});
        w.show();
        auto* names = w.findChild<QComboBox*>("CBBaby");
        QCOMPARE(names->count(), 2);
        QCOMPARE(names->itemText(0), QStringLiteral("大宝"));
        QCOMPARE(w.findChild<QComboBox*>("SYear")->currentText(), QStringLiteral("2023"));
        Choose(w, QStringLiteral("大宝"));
        QCOMPARE(Read(w, 0), Hangzhou());
    }

  private:
    static void Save(TFrmIndex& w, const QString& name) {
        w.findChild<QComboBox*>("CBBaby")->setEditText(name);
        w.findChild<QPushButton*>("BtnBabySave")->click();
    }
    static void Choose(TFrmIndex& w, const QString& name) {
        auto* names = w.findChild<QComboBox*>("CBBaby");
        const int at = names->findText(name);
        names->setCurrentIndex(at);
        emit names->activated(at);
    }
    static Boxes Hangzhou() {
        return {QStringLiteral("林"), QStringLiteral("女"),         QStringLiteral("2025"),
                QStringLiteral("3"),  QStringLiteral("8"),          QStringLiteral("巳 9"),
                QStringLiteral("30"), QStringLiteral("浙江杭州市"), true};
    }
    static QString Name(const char* box, int page) {
        return QString::fromLatin1(box) + QString::fromLatin1(kSuffix[page]);
    }
    static void Go(TFrmIndex& w, int page) {
        w.findChild<QToolButton*>(kPageButton[page])->click();
    }
    // Types the birth as a parent would: the surname left, the choices picked.
    static void Type(TFrmIndex& w, int page) {
        const Boxes b = Hangzhou();
        auto* surname = w.findChild<QLineEdit*>(kSurname[page]);
        surname->setText(b.surname);
        QFocusEvent left(QEvent::FocusOut, Qt::OtherFocusReason);
        QCoreApplication::sendEvent(surname, &left);
        auto* sex = w.findChild<QComboBox*>(Name("CBsex", page));
        sex->setCurrentIndex(1);
        emit sex->activated(1);
        for (const auto& [box, text] :
             {std::pair{"SYear", b.year}, std::pair{"SMonth", b.month}, std::pair{"Sday", b.day},
              std::pair{"CBFen", b.minute}, std::pair{"CBPlace", b.place}})
            w.findChild<QComboBox*>(Name(box, page))->setEditText(text);
        auto* hour = w.findChild<QComboBox*>(Name("Shour", page));
        hour->setCurrentIndex(hour->findText(b.hour));
        w.findChild<QCheckBox*>(Name("CKZiShift", page))->setChecked(true);
    }
    static Boxes Read(TFrmIndex& w, int page) {
        const auto text = [&](const char* box) {
            return w.findChild<QComboBox*>(Name(box, page))->currentText();
        };
        return {w.findChild<QLineEdit*>(kSurname[page])->text(),
                text("CBsex"),
                text("SYear"),
                text("SMonth"),
                text("Sday"),
                text("Shour"),
                text("CBFen"),
                text("CBPlace"),
                w.findChild<QCheckBox*>(Name("CKZiShift", page))->isChecked()};
    }
    QStringList m_shown;
};

namespace QTest {
template <>
char* toString(const Boxes& b) {
    return qstrdup(QStringList{b.surname, b.sex, b.year, b.month, b.day, b.hour, b.minute, b.place,
                               b.dayStart ? "子时换日" : "-"}
                       .join('|')
                       .toUtf8()
                       .constData());
}
}  // namespace QTest

QTEST_MAIN(OneBirthTest)
#include "OneBirthTest.moc"
