// Classic generation from the naming page on the real reference files: the combination
// list, a run on the worker thread, stopping, the high-score list and a fixed character.
#include <QCheckBox>
#include <QComboBox>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTextDocument>
#include <QTextEdit>
#include <QtTest>

#include "CliLines.h"
#include "app/TFrmIndex.h"
#include "generation/NamingPage.h"
#include "generation/TMythread.h"
#include "refdata/ReferenceDb.h"
#include "widgets/ShowInfo.h"

class ClassicNamingTest : public QObject {
    Q_OBJECT
  private:
    static QStringList Names(TFrmIndex& w) {
        const QString text = w.findChild<QTextEdit*>("MemoSuccess")->toPlainText();
        return text.split(QRegularExpression("\\s+"), Qt::SkipEmptyParts);
    }
    static QStringList Items(QListWidget* list) {
        QStringList items;
        for (int i = 0; i < list->count(); ++i) items << list->item(i)->text();
        return items;
    }
    static void Surname(TFrmIndex& w, const QString& s) {
        w.findChild<QLineEdit*>("Xing")->setText(s);
        w.Naming()->XingExit();
    }
    // 五行喜用 off, for the runs compared with qinghe-cli without a birth.
    static void NoElements(TFrmIndex& w) { w.findChild<QCheckBox*>("CBwuxing")->setChecked(false); }

  private slots:
    void initTestCase() { qinghe::SetProgramFolder(QINGHE_BIN_DIR); }

    void SurnameBuildsTheCombinationList() {
        TFrmIndex w;
        Surname(w, QStringLiteral("张"));
        auto* code = w.findChild<QComboBox*>("CBCode");
        QCOMPARE(code->itemText(0), QStringLiteral("电脑全自动"));
        QVERIFY(code->count() > 1);
        QVERIFY(code->count() <= 21);  // at most 20 for two-character given names
        QVERIFY(code->itemText(1).startsWith(QStringLiteral("11|")));
        QCOMPARE(w.Naming()->NameKind(), 12);
        // Each entry carries its combination; the text is made from it.
        QVERIFY(!code->itemData(0).isValid());
        for (int i = 1; i < code->count(); ++i) {
            const auto combo = code->itemData(i).value<qinghe::StrokeCombo>();
            QCOMPARE(QString::fromStdString(combo.Text()), code->itemText(i));
            QCOMPARE(combo.x1, 11);
        }
    }

    void RunStreamsNamesAndStops() {
        TFrmIndex w;
        w.show();
        NoElements(w);
        Surname(w, QStringLiteral("张"));
        w.findChild<QLineEdit*>("Sorcss")->setText("90");
        QSignalSpy shown(w.Naming(), &NamingPage::classicRunShown);
        w.Naming()->RzBitBtn5Click();
        // Stopped as soon as the first batch is on screen, well before the run's end.
        QSignalSpy arrived(w.findChild<QTextEdit*>("MemoSuccess")->document(),
                           &QTextDocument::contentsChanged);
        QVERIFY(arrived.wait(5000));
        QVERIFY(Names(w).size() >= 6);
        QCOMPARE(shown.count(), 0);
        auto* stop = w.findChild<QPushButton*>("RzBitBtn2");
        QElapsedTimer sinceStop;
        sinceStop.start();
        const qsizetype atStop = Names(w).size();
        w.Naming()->RzBitBtn2Click();
        QVERIFY(!stop->isEnabled());
        QVERIFY(!w.Naming()->GenerationFlag());
        QVERIFY(shown.wait(5000));
        QCOMPARE(shown.count(), 1);
        // At most one batch (about 200 names) arrives after the click.
        const QStringList names = Names(w);
        QVERIFY2(names.size() - atStop <= 205, qPrintable(QString::number(names.size() - atStop)));
        // The same names, in the same order, as the command line gives for the same input.
        QCOMPARE(names, CliLines({"generate", QStringLiteral("张"), "--sex", QStringLiteral("男"),
                                  "--form", QStringLiteral("双字名"), "--limit",
                                  QString::number(names.size())}));
        // The high-score list holds the names at or above 90, in their order, and only those,
        // without the ★ of the rows.
        QStringList expected;
        for (const QString& n : names)
            if (n.contains("100") || n.mid(n.indexOf('(') + 1, 2).toInt() >= 90)
                expected << QString(n).remove(QStringLiteral("★"));
        QVERIFY(names.first().endsWith(QStringLiteral("★")));
        QVERIFY(!expected.isEmpty());
        QCOMPARE(Items(w.findChild<QListWidget*>("ListBox1")), expected);
        // The button comes back after two seconds, and the window answers meanwhile.
        QTRY_VERIFY_WITH_TIMEOUT(stop->isEnabled(), 4000);
        QVERIFY2(sinceStop.elapsed() >= 1900, qPrintable(QString::number(sinceStop.elapsed())));
    }

    void NewRunNeverShowsTheOldRunsNames() {
        TFrmIndex w;
        w.show();
        QSignalSpy shown(w.Naming(), &NamingPage::classicRunShown);
        Surname(w, QStringLiteral("张"));
        w.Naming()->RzBitBtn5Click();
        QSignalSpy arrived(w.findChild<QTextEdit*>("MemoSuccess")->document(),
                           &QTextDocument::contentsChanged);
        QVERIFY(arrived.wait(5000));
        w.Naming()->RzBitBtn2Click();
        // Started again at once, while the stopped run's last batches are still on their
        // way: the new run's lists begin empty and hold its own names only.
        Surname(w, QStringLiteral("李"));
        w.Naming()->RzBitBtn5Click();
        QTRY_VERIFY_WITH_TIMEOUT(shown.count() == 2, 10000);
        QVERIFY(Names(w).size() >= 30);
        for (const QString& n : Names(w))
            QVERIFY2(n.startsWith(QStringLiteral("李")), qPrintable(n));
        const QStringList high = Items(w.findChild<QListWidget*>("ListBox1"));
        QVERIFY(!high.isEmpty());
        for (const QString& n : high) QVERIFY2(n.startsWith(QStringLiteral("李")), qPrintable(n));
    }

    void FixedCharacterComesFirst() {
        TFrmIndex w;
        w.show();
        NoElements(w);
        w.findChild<QLineEdit*>("Gudingzi")->setText(QStringLiteral("子"));
        Surname(w, QStringLiteral("张"));
        w.Naming()->GudingziExit();
        QVERIFY(!w.findChild<QCheckBox*>("CBFeeXX")->isChecked());
        QVERIFY(w.findChild<QComboBox*>("CBCode")->count() <= 81);
        QSignalSpy shown(w.Naming(), &NamingPage::classicRunShown);
        w.Naming()->RzBitBtn5Click();
        QVERIFY(shown.wait(20000));
        QVERIFY(!Names(w).isEmpty());
        for (const QString& n : Names(w))
            QVERIFY2(n.mid(1, 1) == QStringLiteral("子"), qPrintable(n));
    }

    void TickedElementsFilterAndShow() {
        TFrmIndex w;
        w.show();
        Surname(w, QStringLiteral("张"));
        w.findChild<QCheckBox*>("CBwuxing")->setChecked(true);
        w.findChild<QCheckBox*>("shui1")->setChecked(true);
        w.findChild<QCheckBox*>("mu2")->setChecked(true);
        w.Naming()->RzBitBtn5Click();
        QVERIFY(w.findChild<QLabel*>("LabelFavoured")->text().startsWith(QStringLiteral("喜用：")));
        QTRY_VERIFY_WITH_TIMEOUT(Names(w).size() >= 6, 5000);
        w.Naming()->RzBitBtn2Click();
    }

    // Born 1984-06-01 12:00: 丙 fire strong in summer, which wants water first (官杀, and 调候)
    // and the metal that feeds it (财); set by hand, 用神 木 and 喜神 火 are what the run
    // filters by, and the note says so.
    void WithoutTicksTheChartChoosesTheElements_data() {
        QTest::addColumn<QString>("yong");
        QTest::addColumn<QString>("xi");
        QTest::addColumn<QString>("shown");
        QTest::newRow("the chart's") << "自动"
                                     << "自动"
                                     << "喜用：水 金（身强，取官杀、财）";
        QTest::newRow("set by hand") << "木"
                                     << "火"
                                     << "喜用：木 火（按使用者指定）";
    }
    void WithoutTicksTheChartChoosesTheElements() {
        QFETCH(QString, yong);
        QFETCH(QString, xi);
        QFETCH(QString, shown);
        TFrmIndex w;
        w.show();
        Surname(w, QStringLiteral("张"));
        w.Naming()->Birth().year->setCurrentText("1984");
        w.Naming()->Birth().month->setCurrentText("6");
        w.Naming()->Birth().day->setCurrentText("1");
        w.Naming()->Birth().hour->setCurrentText(QStringLiteral("午 12"));
        w.findChild<QCheckBox*>("CBwuxing")->setChecked(true);
        w.findChild<QComboBox*>("CBYong")->setCurrentText(yong);
        w.findChild<QComboBox*>("CBXi")->setCurrentText(xi);
        w.Naming()->RzBitBtn5Click();
        QCOMPARE(w.findChild<QLabel*>("LabelFavoured")->text(), shown);
        w.Naming()->RzBitBtn2Click();
    }

    // 五行喜用 is on for a birth that can be charted: the names are those of the analysis'
    // elements given by hand. A date that is none turns it off and says why; a good one puts
    // it back, but not after the user took it off.
    void FavouredElementsAreOnForABirth() {
        TFrmIndex w;
        w.show();
        Surname(w, QStringLiteral("张"));
        auto& birth = w.Naming()->Birth();
        birth.year->setCurrentText("1984");
        birth.month->setCurrentText("6");
        birth.day->setCurrentText("1");
        birth.hour->setCurrentText(QStringLiteral("午 12"));
        auto* tick = w.findChild<QCheckBox*>("CBwuxing");
        auto* note = w.findChild<QLabel*>("LabelFavoured");
        // The first combination that gives names of those elements.
        auto* code = w.findChild<QComboBox*>("CBCode");
        QStringList expected;
        for (int i = 1; i < code->count() && expected.size() < 3; ++i) {
            code->setCurrentIndex(i);
            expected = CliLines({"generate", QStringLiteral("张"), "--combo", code->itemText(i),
                                 "--elements", QStringLiteral("水金")});
        }
        QVERIFY(expected.size() >= 3);
        QSignalSpy shown(w.Naming(), &NamingPage::classicRunShown);
        w.Naming()->RzBitBtn5Click();
        QVERIFY(tick->isChecked());
        QCOMPARE(note->text(), QStringLiteral("喜用：水 金（身强，取官杀、财）"));
        QVERIFY(shown.wait(20000));
        QCOMPARE(Names(w), expected);
        // The run says it is done, and how many names it gave.
        QCOMPARE(w.findChild<QLabel*>("LabelRunLine")->text(),
                 QStringLiteral("共 %1 个名字，起名完成").arg(expected.size()));
        birth.month->setCurrentText("2");
        birth.day->setCurrentText("30");
        QTRY_VERIFY(!tick->isChecked());
        QCOMPARE(note->text(),
                 QStringLiteral("出生信息有误，五行喜用未用：“1984-2-30”不是有效的日期"));
        // Elements ticked by hand stand for the chart, even with no birth, and say so.
        auto* wood = w.findChild<QCheckBox*>("mu1");
        QVERIFY(wood != nullptr);
        wood->setChecked(true);
        QVERIFY(tick->isChecked());
        QCOMPARE(note->text(), QStringLiteral("喜用：木（按所勾五行，不按八字）"));
        wood->setChecked(false);
        QVERIFY(!tick->isChecked());
        birth.day->setCurrentText("28");
        QTRY_VERIFY(tick->isChecked());
        tick->setChecked(false);  // the user's
        birth.day->setCurrentText("27");
        QTest::qWait(300);
        QVERIFY(!tick->isChecked());
    }

    // "避开生肖忌用字" leaves out the names the zodiac's rules shun for the birth's animal, as
    // qinghe-cli generate --zodiac does; without a birth that reads it refuses to run.
    void TheZodiacOptionLeavesShunnedCharactersOut() {
        TFrmIndex w;
        w.show();
        NoElements(w);
        Surname(w, QStringLiteral("王"));
        auto& birth = w.Naming()->Birth();
        birth.year->setCurrentText("1984");  // after 立春 1984: a rat
        birth.month->setCurrentText("6");
        birth.day->setCurrentText("1");
        birth.hour->setCurrentText(QStringLiteral("午 12"));
        NoElements(w);
        auto* code = w.findChild<QComboBox*>("CBCode");
        code->setCurrentIndex(1);
        w.findChild<QCheckBox*>("CBShengxiao")->setChecked(true);
        QSignalSpy shown(w.Naming(), &NamingPage::classicRunShown);
        w.Naming()->RzBitBtn5Click();
        QVERIFY(shown.wait(20000));
        const QStringList expected = CliLines(
            {"generate", QStringLiteral("王"), "--combo", code->itemText(1), "--zodiac", "鼠"});
        QVERIFY(expected.size() >= 3);
        QCOMPARE(Names(w), expected);
        const QStringList all =
            CliLines({"generate", QStringLiteral("王"), "--combo", code->itemText(1)});
        QVERIFY(all.size() > expected.size());  // 明 (日), 然 (火) … are out for a rat
        QStringList refused;
        qinghe::SetShowInfoHook([&refused](const QString& t) { refused << t; });
        birth.day->setCurrentText("31");  // 1984-6-31 does not exist
        w.Naming()->RzBitBtn5Click();
        qinghe::SetShowInfoHook({});
        QCOMPARE(refused.size(), 1);
        QVERIFY(refused[0].startsWith(QStringLiteral("避开生肖忌用字须先填好出生日期")));
    }

    // A surname the run cannot use is refused with its reason, and the last run's names go:
    // never names without a surname, scored with another's strokes.
    void ASurnameThatIsNoneIsRefused() {
        QStringList shown;
        qinghe::SetShowInfoHook([&shown](const QString& t) { shown << t; });
        TFrmIndex w;
        NoElements(w);
        w.findChild<QTextEdit*>("MemoSuccess")->setPlainText(QStringLiteral("林毓真(95分)"));
        for (const auto& [surname, reason] :
             {std::pair{QString(), QStringLiteral("姓不能为空!")},
              std::pair{QStringLiteral("Li"), QStringLiteral("姓里的“L”不是汉字!")},
              std::pair{QStringLiteral("步六孤"), QStringLiteral("姓只能是一个或两个汉字!")}}) {
            shown.clear();
            w.findChild<QLineEdit*>("Xing")->setText(surname);
            w.findChild<QPushButton*>("RzBitBtn5")->click();
            QCOMPARE(shown, QStringList{reason});
            QVERIFY(Names(w).isEmpty());
        }
        qinghe::SetShowInfoHook({});
    }

    void FilterBoxChoosesTheFilteredOrThePlainRun() {
        TFrmIndex w;
        w.show();
        NoElements(w);
        Surname(w, QStringLiteral("王"));
        // The whole automatic run: a short one for 王, and one the filter thins.
        auto* code = w.findChild<QComboBox*>("CBCode");
        QCOMPARE(code->currentIndex(), 0);
        auto* filter = w.findChild<QCheckBox*>("CBGuolv");
        QVERIFY(filter->isChecked());  // on by default
        QSignalSpy shown(w.Naming(), &NamingPage::classicRunShown);
        QStringList runs[2];
        for (const bool on : {true, false}) {
            filter->setChecked(on);
            w.Naming()->RzBitBtn5Click();
            QVERIFY(shown.wait(20000));
            runs[on] = Names(w);
            QStringList args{"generate", QStringLiteral("王"), "--combo", code->currentText()};
            if (!on) args << "--no-filter";
            QCOMPARE(runs[on], CliLines(args));
        }
        QVERIFY(runs[true].size() < runs[false].size());
    }

    void SecondStartWaitsForTheFirstRun() {
        TFrmIndex w;
        NoElements(w);
        w.show();
        Surname(w, QStringLiteral("张"));
        // One combination, a short run: the richest of the first five.
        auto* code = w.findChild<QComboBox*>("CBCode");
        QStringList expected;
        for (int i = 1; i <= 5 && i < code->count(); ++i) {
            const QStringList names =
                CliLines({"generate", QStringLiteral("张"), "--combo", code->itemText(i)});
            if (names.size() > expected.size()) {
                expected = names;
                code->setCurrentIndex(i);
            }
        }
        QSignalSpy shown(w.Naming(), &NamingPage::classicRunShown);
        w.Naming()->RzBitBtn5Click();
        const std::uint64_t first = w.Naming()->GenerationThread()->RunNumber();
        w.Naming()->RzBitBtn5Click();  // the first run is still going: the new one waits for it
        QCOMPARE(w.Naming()->GenerationThread()->RunNumber(), first);
        QVERIFY(shown.wait(20000));
        QCOMPARE(w.Naming()->GenerationThread()->RunNumber(), first + 1);
        QVERIFY(shown.wait(20000));
        // The second run is whole: the same names as the command line gives.
        QVERIFY(expected.size() > 100);
        QCOMPARE(Names(w), expected);
    }
};

QTEST_MAIN(ClassicNamingTest)
#include "ClassicNamingTest.moc"
