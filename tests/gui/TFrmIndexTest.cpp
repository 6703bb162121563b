// The main window under the offscreen platform: frame, start page, page switching by
// toolbar and menu, secondary windows, birth boxes of the four pages, fonts, the
// information box and the quit sequence.
#include <sqlite3.h>

#include <QAbstractButton>
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontMetricsF>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTextEdit>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>
#include <QtTest>

#include "app/TFrmIndex.h"
#include "app/TFrm_NanNv.h"
#include "base/Version.h"
#include "calendar/TFRM_Date.h"
#include "calendar/TFormHuangdao.h"
#include "chart/ChartPage.h"
#include "generation/NamingPage.h"
#include "generation/PoetryPage.h"
#include "numerology/NameAnalysisPage.h"
#include "refdata/ReferenceDb.h"
#include "refdata/Schema.h"
#include "widgets/ProgramSettings.h"
#include "widgets/ShowInfo.h"
#include "widgets/Today.h"

namespace {

// Names the page the stacked page area shows by its object name, which the page tests compare with
// the TabSheet names.
QString PageOf(const TFrmIndex& w) {
    return w.findChild<QStackedWidget*>("RzPageControl1")->currentWidget()->objectName();
}

// Runs `open`, which shows a modal window; records that window and closes it.
QPointer<QWidget> OpenModal(const std::function<void()>& open, bool& wasModal) {
    // A QPointer reads as null once its window is deleted. The caller relies on that to see an
    // earlier instance destroyed.
    QPointer<QWidget> seen;
    // Reset before `open()` so a true left over from an earlier call is never reported.
    wasModal = false;
    QTimer::singleShot(0, [&] {
        seen = QApplication::activeModalWidget();
        // Being the active modal widget is not enough: the window must also report itself modal.
        wasModal = seen != nullptr && seen->isModal();
        // Closing ends the modal loop; without it `open()` would never return and the test would
        // hang.
        if (seen) seen->close();
    });
    open();
    return seen;
}

// The box's item texts in their order, so a whole list can be compared at once.
QStringList Items(const QComboBox* box) {
    QStringList items;
    for (int i = 0; i < box->count(); ++i) items << box->itemText(i);
    return items;
}

// Inclusive at both ends: Numbers(1900, 2100) gives the 201 texts "1900" … "2100", and Numbers(0,
// 59) gives 60 minutes.
QStringList Numbers(int from, int to) {
    QStringList items;
    for (int i = from; i <= to; ++i) items << QString::number(i);
    return items;
}

}  // namespace

// Each test builds its own TFrmIndex. The hooks stand in for ending the process and, where a test
// sets one, for the information box, so no test blocks on a dialog or stops the run.
class TFrmIndexTest : public QObject {
    Q_OBJECT
  private slots:
    // The birth boxes start with the year of today, fixed here.
    void initTestCase() {
        // The build's bin folder holds the reference files. Tests that need another folder set it
        // and set it back before their checks end.
        qinghe::SetProgramFolder(QINGHE_BIN_DIR);
        // Today is pinned to 1 January 2020, so every year box starts at "2020" and the boxes' own
        // birth is a fixed day.
        qinghe::FixToday(QDate(2020, 1, 1));
    }
    void init() {
        // Counts how often the window ends the process; reset so each quit test can expect exactly
        // 1.
        m_ended = 0;
        // With the hook, the quit sequence runs its steps but calls this lambda instead of ending
        // the process, so the test run goes on.
        TFrmIndex::SetProcessEndHook([this] { ++m_ended; });
    }
    void cleanup() {
        // Both hooks are cleared so no later window calls a lambda holding references to a
        // finished test.
        TFrmIndex::SetProcessEndHook({});
        qinghe::SetShowInfoHook({});
    }

    // The window follows the desktop (its palette and font), opens at a size fit for the screen,
    // can be maximised, and comes back where the user left it, held on the screen.
    void WindowFitsTheScreenAndComesBackAsLeft() {
        // Without saved geometry the window behaves as on a first start, at its default size and
        // centred.
        qinghe::ProgramSettings().remove(QStringLiteral("window/main"));  // a first start
        // The geometry the user left, compared with the next window's.
        QRect left;
        {
            // Each window lives in its own block, so it quits and is destroyed before the next one
            // reads the settings.
            TFrmIndex w;
            w.show();
            QVERIFY(QTest::qWaitForWindowExposed(&w));
            QCOMPARE(w.windowTitle(), QStringLiteral("青禾生辰八字取名软件"));
            QVERIFY(w.windowFlags() & Qt::WindowMaximizeButtonHint);
            QCOMPARE(w.palette().color(QPalette::Window),
                     QApplication::palette().color(QPalette::Window));
            QCOMPARE(w.font(), QApplication::font());
            const QRect room = w.screen()->availableGeometry();
            // The whole frame, title bar included, must lie inside the screen's available area.
            QVERIFY(room.contains(w.frameGeometry()));
            // 800 × 580 at least, less what a screen too small for it lacks.
            QVERIFY(w.width() >= std::min(800, room.width() - 16));
            QVERIFY(w.height() >= std::min(580, room.height() - 64));
            // Centred to within 2 pixels: the x and y offsets between the two centres, added
            // together, are at most 2.
            QVERIFY((w.frameGeometry().center() - room.center()).manhattanLength() <= 2);
            // Made smaller by the user, then quit with 关闭软件.
            w.setGeometry(room.left() + 10, room.top() + 20, std::min(820, room.width() - 20),
                          std::min(600, room.height() - 30));
            left = w.geometry();
            // Quitting through 关闭软件 is what stores the geometry that the next window is compared
            // with.
            w.findChild<QAction*>("dxBarButton5")->trigger();
        }
        {
            TFrmIndex w;
            w.show();
            QCOMPARE(w.geometry(), left);
            // Left off every screen (a monitor since unplugged): back on this one.
            w.move(20000, 20000);
            w.findChild<QAction*>("dxBarButton5")->trigger();
        }
        TFrmIndex w;
        w.show();
        // The third window is pulled back onto the screen but keeps the size the user left.
        QVERIFY(w.screen()->availableGeometry().intersects(w.frameGeometry()));
        QCOMPARE(w.size(), left.size());
    }

    // No page needs more room than the window's 800 × 579: nothing is cut off or pushed out.
    void EveryPageFitsTheWindow() {
        // After show the page area has its real size; each page's minimum size hint must fit in
        // it. The failure message names the page and both sizes.
        TFrmIndex w;
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        auto* pages = w.findChild<QStackedWidget*>("RzPageControl1");
        for (int i = 0; i < pages->count(); ++i) {
            const QSize need = pages->widget(i)->minimumSizeHint();
            QVERIFY2(need.width() <= pages->width() && need.height() <= pages->height(),
                     qPrintable(QStringLiteral("%1 needs %2 x %3, has %4 x %5")
                                    .arg(pages->widget(i)->objectName())
                                    .arg(need.width())
                                    .arg(need.height())
                                    .arg(pages->width())
                                    .arg(pages->height())));
        }
    }

    void StartsOnTheNamingPageWithFirstTabsSelected() {
        TFrmIndex w;
        w.show();
        // TabSheet1 is the naming page, and its toolbar button starts checked.
        QCOMPARE(PageOf(w), QStringLiteral("TabSheet1"));
        QVERIFY(w.findChild<QToolButton*>("RzToolButton9")->isChecked());
        // The tab controls inside the pages each start on their first tab.
        for (const char* name : {"RzPageControl2", "RzPageControl3", "RzPageControl4"})
            QCOMPARE(w.findChild<QTabWidget*>(name)->currentIndex(), 0);
        QCOMPARE(w.findChild<QTabWidget*>("RzPageControl2")->tabText(0),
                 QStringLiteral("高分名字"));
        QCOMPARE(w.findChild<QTabWidget*>("RzPageControl3")->tabText(0),
                 QStringLiteral("名字列表"));
        QCOMPARE(w.findChild<QTabWidget*>("RzPageControl4")->tabText(0),
                 QStringLiteral("诗词列表"));
        // The page area has no tabs to see or click.
        QVERIFY(w.findChild<QTabWidget*>("RzPageControl1") == nullptr);
    }

    // Each row gives a control's object name, its caption, and the page it must bring up. The
    // control may be a toolbar button, a menu action or a push button.
    void ToolbarMenuAndPageButtonsSwitchPages_data() {
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("page");
        QTest::newRow("宝宝取名") << "RzToolButton9"
                                  << "宝宝取名"
                                  << "TabSheet1";
        QTest::newRow("诗词取名") << "RzToolButton10"
                                  << "诗词取名"
                                  << "TabSheet6";
        QTest::newRow("名字分析") << "RzToolButton17"
                                  << "名字分析"
                                  << "TabSheet3";
        QTest::newRow("八字分析") << "RzToolButton18"
                                  << "八字分析"
                                  << "TabSheet2";
        QTest::newRow("取名知识") << "RzToolButton1"
                                  << "取名知识"
                                  << "TabSheet9";
        QTest::newRow("关于系统") << "dxBarButton45"
                                  << "关于系统"
                                  << "TabSheet8";
        // RzBitBtn34 is the poetry page's 返回起名 push button, which leads back to the naming page.
        QTest::newRow("返回起名") << "RzBitBtn34"
                                  << "返回起名"
                                  << "TabSheet1";
    }
    void ToolbarMenuAndPageButtonsSwitchPages() {
        QFETCH(QString, control);
        QFETCH(QString, caption);
        QFETCH(QString, page);
        TFrmIndex w;
        w.show();
        // Start from a page other than the expected one.
        w.findChild<QStackedWidget*>("RzPageControl1")
            ->setCurrentIndex(page == "TabSheet8" ? 0 : TFrmIndex::kAboutPage);
        // The row does not say what kind of control it is, so it is looked up as a tool button,
        // then as an action, then as a push button.
        if (auto* tool = w.findChild<QToolButton*>(control)) {
            QCOMPARE(tool->text(), caption);
            QTest::mouseClick(tool, Qt::LeftButton);
        } else if (auto* action = w.findChild<QAction*>(control)) {
            QCOMPARE(action->text(), caption);
            action->trigger();
        } else {
            auto* button = w.findChild<QPushButton*>(control);
            QVERIFY(button != nullptr);
            QCOMPARE(button->text(), caption);
            QTest::mouseClick(button, Qt::LeftButton);
        }
        QCOMPARE(PageOf(w), page);
        // The current page's toolbar button, and only it, shows as checked.
        const QString current = page == "TabSheet1" ? QStringLiteral("RzToolButton9") : control;
        for (QToolButton* tool : w.findChild<QToolBar*>("ToolBar")->findChildren<QToolButton*>())
            if (tool->isCheckable()) QCOMPARE(tool->isChecked(), tool->objectName() == current);
    }

    void ToolbarIsInTheCaptionOrderWithCrispPictures() {
        TFrmIndex w;
        w.show();
        // The window's first QToolBar child, which is the toolbar.
        auto* bar = w.findChild<QToolBar*>();
        QCOMPARE(bar->height(), 80);
        QStringList captions;
        for (QAction* a : bar->actions()) {
            auto* button = qobject_cast<QToolButton*>(bar->widgetForAction(a));
            // The spacer and the saved-births widgets are not QToolButtons, so they are left out
            // of the captions.
            if (button == nullptr) continue;  // the space before the saved births, and they
            captions << button->text();
            QCOMPARE(button->toolButtonStyle(), Qt::ToolButtonTextUnderIcon);
            QCOMPARE(button->iconSize(), QSize(48, 48));
            // At least 64 × 76: room for a 48 × 48 picture with its caption under it.
            QVERIFY(button->width() >= 64 && button->height() >= 76);
            // Drawn from SVG: at 2× the picture has twice the pixels, not a scaled 48 × 48.
            const QPixmap x2 = button->icon().pixmap(QSize(48, 48), 2.0);
            QCOMPARE(x2.size(), QSize(96, 96));
            // A scalable icon lists no fixed sizes; a bitmap icon would list its own.
            QCOMPARE(button->icon().availableSizes(), QList<QSize>{});  // scalable, no bitmaps
        }
        QCOMPARE(captions,
                 (QStringList{"宝宝取名", "诗词取名", "名字分析", "八字分析", "取名知识"}));
    }

    void MenuBarHasItsMenusInOrder() {
        TFrmIndex w;
        QStringList menus;
        // The top-level menus, mnemonics included, in menu-bar order.
        for (QAction* a : w.menuBar()->actions()) menus << a->text();
        QCOMPARE(menus, (QStringList{"系统(&S)", "黄道(&D)", "工具(&G)", "帮助(&H)"}));
        // Index 2 is 工具. It holds exactly two actions, the boy-or-girl table and the calendar.
        const QList<QAction*> tools = w.menuBar()->actions()[2]->menu()->actions();
        QCOMPARE(tools.size(), 2);
        QCOMPARE(tools[0]->objectName(), QStringLiteral("dxBarButton39"));
        QCOMPARE(tools[0]->text(), QStringLiteral("生男生女"));
        QCOMPARE(tools[1]->objectName(), QStringLiteral("dxBarButton43"));
        QCOMPARE(tools[1]->text(), QStringLiteral("万年历"));
    }

    void PoetryButtonShowsThePoemListAndNamesTheChosenTab() {
        TFrmIndex w;
        w.show();
        auto* poems = w.findChild<QTabWidget*>("RzPageControl4");
        // The poem list's tab is hidden and the other tab made current. The toolbar button must
        // then both show the tab and select it.
        poems->setCurrentIndex(1);
        poems->setTabVisible(0, false);
        QTest::mouseClick(w.findChild<QToolButton*>("RzToolButton10"), Qt::LeftButton);
        QCOMPARE(PageOf(w), QStringLiteral("TabSheet6"));
        // RzTabSheet3 is the first tab, whose caption is 诗词列表.
        QCOMPARE(poems->currentWidget()->objectName(), QStringLiteral("RzTabSheet3"));
        QVERIFY(poems->isTabVisible(0));
        QCOMPARE(poems->tabText(poems->indexOf(w.findChild<QWidget*>("RzTabSheet4"))),
                 QStringLiteral("已选诗词(根据诗词内容或自己输入文字自动匹配取名)"));
    }

    // `outer` is checked against the frame geometry, and `client` against the widget's own size.
    // An invalid QSize skips that check.
    void ModalWindowsAreNewAtEveryOpening_data() {
        QTest::addColumn<QString>("action");
        QTest::addColumn<QString>("className");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QSize>("outer");
        QTest::addColumn<QSize>("client");
        QTest::newRow("万年历") << "dxBarButton43"
                                << "TFRM_Date"
                                << "万年历" << QSize(339, 319) << QSize();
        QTest::newRow("黄道吉日") << "dxBarButton291"
                                  << "TFormHuangdao"
                                  << "黄道吉日" << QSize() << QSize(600, 464);
    }
    void ModalWindowsAreNewAtEveryOpening() {
        QFETCH(QString, action);
        QFETCH(QString, className);
        QFETCH(QString, caption);
        QFETCH(QSize, outer);
        QFETCH(QSize, client);
        TFrmIndex w;
        w.show();
        auto* open = w.findChild<QAction*>(action);
        bool modal = false;
        // OpenModal closes the window at once, so the second opening below starts from a closed
        // window.
        QPointer<QWidget> first = OpenModal([&] { open->trigger(); }, modal);
        QVERIFY(first != nullptr);
        QVERIFY(modal);
        QCOMPARE(QString(first->metaObject()->className()), className);
        QCOMPARE(first->windowTitle(), caption);
        if (outer.isValid()) QCOMPARE(first->frameGeometry().size(), outer);
        if (client.isValid()) QCOMPARE(first->size(), client);
        QPointer<QWidget> second = OpenModal([&] { open->trigger(); }, modal);
        QVERIFY(modal);
        QVERIFY(second != nullptr);
        // The pointer from the first opening is null, so the first window was deleted and the
        // second opening built a new one.
        QVERIFY(first.isNull());  // the earlier instance was destroyed
        // Only the second window is left among the main window's children.
        QCOMPARE(w.findChildren<QDialog*>(className).size(), 1);
    }

    // "查看黄历" in the calendar closes it and opens the almanac on the calendar's day.
    void TheCalendarOpensTheAlmanacOnItsDay() {
        // The timers are nested. The outer one runs inside the calendar's modal loop. The inner
        // one is queued before the button opens the almanac, so it runs inside the almanac's own
        // loop, reads its overview and closes it.
        TFrmIndex w;
        w.show();
        QString overview;
        QTimer::singleShot(0, [&] {
            auto* calendar = qobject_cast<TFRM_Date*>(QApplication::activeModalWidget());
            QVERIFY(calendar != nullptr);
            // Sets the calendar's day to 7 April 2025, the day the almanac must open on.
            calendar->DrawMonth({2025, 4, 7});
            QTimer::singleShot(0, [&] {
                QWidget* almanac = QApplication::activeModalWidget();
                QVERIFY(almanac != nullptr && almanac != calendar);
                overview = almanac->findChild<QLabel*>("Label1")->text();
                almanac->close();
            });
            // The click closes the calendar and opens the almanac modally. The inner timer,
            // already queued, then runs in the almanac's loop.
            calendar->findChild<QPushButton*>("OpenAlmanac")->click();
        });
        w.findChild<QAction*>("dxBarButton43")->trigger();
        // The almanac's overview label begins with the calendar's day in year-month-day form.
        QVERIFY(overview.startsWith(QStringLiteral("2025-04-07")));
    }

    void EveryBoyOrGirlTableOpensOneMoreWindow() {
        TFrmIndex w;
        w.show();
        // The table is not modal, so each trigger returns at once and two windows stay open side
        // by side.
        auto* open = w.findChild<QAction*>("dxBarButton39");
        open->trigger();
        open->trigger();
        const QList<TFrm_NanNv*> tables = w.findChildren<TFrm_NanNv*>();
        QCOMPARE(tables.size(), 2);
        for (TFrm_NanNv* t : tables) {
            QVERIFY(t->isVisible());
            QVERIFY(!t->isModal());
            QCOMPARE(t->windowTitle(), QStringLiteral("生男生女"));
            QCOMPARE(t->frameGeometry().size(), QSize(594, 561));
            QVERIFY(!(t->windowFlags() & Qt::WindowMaximizeButtonHint));
        }
        tables[0]->close();  // closing one leaves the other
        // Polls the event loop until only one table is left among the window's children.
        QTRY_COMPARE(w.findChildren<TFrm_NanNv*>().size(), 1);
    }

    // `names` lists the surname edit, then the seven boxes: sex, calendar kind, year, month, day,
    // hour and minute. The box at index i+1 is checked against expected[i].
    void BirthBoxesHoldTheirItemsAndDefaults_data() {
        QTest::addColumn<QString>("page");
        QTest::addColumn<QStringList>("names");  // surname, sex … minute
        QTest::addColumn<int>("surnameChars");
        QTest::newRow("naming") << "TabSheet1" << QStringList{"Xing",   "CBsex", "ComDate", "SYear",
                                                              "SMonth", "Sday",  "Shour",   "CBFen"}
                                << 10;
        QTest::newRow("name analysis")
            << "TabSheet3" << QStringList{"Xing3",   "CBsex3", "ComDate3", "SYear3",
                                          "SMonth3", "Sday3",  "Shour3",   "CBFen3"}
            << 10;
        QTest::newRow("chart") << "TabSheet2"
                               << QStringList{"Xing2",   "CBsex2", "ComDate2", "SYear2",
                                              "SMonth2", "Sday2",  "Shour2",   "CBFen2"}
                               << 10;
        // The poetry page's surname takes 2 characters where the other pages take 10. Its calendar
        // box is named CBDate5.
        QTest::newRow("poetry") << "TabSheet6"
                                << QStringList{"Xing5",   "CBsex5", "CBDate5", "SYear5",
                                               "SMonth5", "Sday5",  "Shour5",  "CBFen5"}
                                << 2;
    }
    void BirthBoxesHoldTheirItemsAndDefaults() {
        QFETCH(QString, page);
        QFETCH(QStringList, names);
        QFETCH(int, surnameChars);
        TFrmIndex w;
        auto* sheet = w.findChild<QWidget*>(page);
        auto* surname = sheet->findChild<QLineEdit*>(names[0]);
        QVERIFY(surname != nullptr);
        QCOMPARE(surname->maxLength(), surnameChars);
        QCOMPARE(surname->text(), QString());
        // A missing box stops the whole run with a message naming it, instead of a null pointer
        // reaching Items.
        auto box = [&](int i) {
            auto* b = sheet->findChild<QComboBox*>(names[i]);
            if (b == nullptr) qFatal("no box %s", qPrintable(names[i]));
            return b;
        };
        // 24 hour texts, each a branch and a clock hour. Both hour 0 and hour 23 are 子, so the
        // list starts and ends with it.
        const QStringList hours{"子 0",  "丑 1",  "丑 2",  "寅 3",  "寅 4",  "卯 5",
                                "卯 6",  "辰 7",  "辰 8",  "巳 9",  "巳 10", "午 11",
                                "午 12", "未 13", "未 14", "申 15", "申 16", "酉 17",
                                "酉 18", "戌 19", "戌 20", "亥 21", "亥 22", "子 23"};
        struct Expected {
            QStringList items;
            QString initial;
            bool editable;
        };
        // The year box starts at "2020" from the pinned today. The sex and calendar boxes are
        // fixed lists; the others take typed text.
        const Expected expected[7] = {
            {{"男", "女"}, "男", false},         {{"公历", "农历"}, "公历", false},
            {Numbers(1900, 2100), "2020", true}, {Numbers(1, 12), "1", true},
            {Numbers(1, 31), "1", true},         {hours, "子 0", true},
            {Numbers(0, 59), "0", true}};
        for (int i = 0; i < 7; ++i) {
            QComboBox* b = box(i + 1);
            QCOMPARE(Items(b), expected[i].items);
            QCOMPARE(b->currentText(), expected[i].initial);
            QCOMPARE(b->isEditable(), expected[i].editable);
            // Editable boxes never add typed text as a new item.
            if (b->isEditable()) QCOMPARE(b->insertPolicy(), QComboBox::NoInsert);
        }
        // 2100 − 1900 + 1 = 201 years.
        QCOMPARE(box(3)->count(), 201);
        QCOMPARE(box(3)->maxVisibleItems(), 30);
        // Index 0 of the calendar box is 公历.
        QCOMPARE(box(2)->currentIndex(), 0);
    }

    void GivenNameBoxesTakeTenCharacters() {
        TFrmIndex w;
        for (const char* name : {"NameB3", "NameB2"}) {
            auto* edit = w.findChild<QLineEdit*>(name);
            QVERIFY(edit != nullptr);
            QCOMPARE(edit->maxLength(), 10);
            // Eleven characters against a maximum of 10: setText keeps the first ten and drops 百.
            edit->setText(QStringLiteral("一二三四五六七八九十百"));
            QCOMPARE(edit->text(), QStringLiteral("一二三四五六七八九十"));
        }
    }

    void PagesKeepTheirOwnBoxes() {
        TFrmIndex w;
        // Setting the naming page's year and the chart page's sex leaves the other pages' boxes as
        // they were: the year 2020 and the sex 男.
        w.findChild<QComboBox*>("SYear")->setEditText("1999");
        w.findChild<QComboBox*>("CBsex2")->setCurrentIndex(1);
        QCOMPARE(w.Naming()->Birth().Input().year, std::string("1999"));
        QCOMPARE(w.NameAnalysis()->Birth().Input().year, std::string("2020"));
        QVERIFY(w.Chart()->Birth().Input().sex == qinghe::Sex::Female);
        QVERIFY(w.Poetry()->Birth().Input().sex == qinghe::Sex::Male);
    }

    // hour() takes the number after the branch, so "子 23" gives 23 and "巳 9" gives 9. Text without
    // that number, such as "九点", throws ConversionError.
    void BirthInputReadsTheHourNumberFromTheHourText() {
        TFrmIndex w;
        auto* hour = w.findChild<QComboBox*>("Shour2");
        // Index 23 is the last of the 24 hour texts, "子 23".
        hour->setCurrentIndex(23);
        QCOMPARE(hour->currentText(), QStringLiteral("子 23"));
        QCOMPARE(w.Chart()->Birth().Input().hour(), 23);
        hour->setCurrentIndex(0);
        QCOMPARE(w.Chart()->Birth().Input().hour(), 0);
        hour->setEditText(QStringLiteral("巳 9"));
        QCOMPARE(w.Chart()->Birth().Input().hour(), 9);
        QCOMPARE(w.Chart()->Birth().Input().hourText, std::string("巳 9"));
        hour->setEditText(QStringLiteral("九点"));
        QVERIFY_THROWS_EXCEPTION(qinghe::ConversionError, w.Chart()->Birth().Input().hour());
        // Typed text stays text: the list is not extended and the consumer checks it.
        auto* year = w.findChild<QComboBox*>("SYear2");
        year->setFocus();
        year->lineEdit()->selectAll();
        QTest::keyClicks(year->lineEdit(), "2101");
        QTest::keyClick(year->lineEdit(), Qt::Key_Return);
        QCOMPARE(w.Chart()->Birth().Input().year, std::string("2101"));
        QCOMPARE(year->count(), 201);
        w.findChild<QComboBox*>("ComDate2")->setCurrentIndex(1);
        // Index 1 is 农历, which the input reads as calendarKind 1.
        QCOMPARE(w.Chart()->Birth().Input().calendarKind, 1);
    }

    void PagesHoldTheirNamedControls_data() {
        QTest::addColumn<QString>("page");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("className");
        QTest::addColumn<QString>("caption");
        // Each row is named after the control. An empty caption skips the text check.
        const auto row = [](const char* page, const char* name, const char* cls,
                            const char* caption = "") {
            QTest::addRow("%s", name) << page << name << cls << QString::fromUtf8(caption);
        };
        row("TabSheet1", "RzBitBtn5", "QPushButton", "马上起名");
        row("TabSheet1", "RzBitBtn2", "QPushButton", "停止起名");
        row("TabSheet1", "RzBitBtn4", "QPushButton", "关闭软件");
        row("TabSheet1", "MemoSuccess", "QTextEdit");
        row("TabSheet1", "RzStringGrid1", "QTableWidget");
        row("TabSheet1", "RzPageControl2", "QTabWidget");
        row("TabSheet1", "ListBox1", "QListWidget");
        row("TabSheet1", "ListBox2", "QListWidget");
        row("TabSheet1", "BtnFuzhi", "QPushButton", "复制高分");
        row("TabSheet1", "RzBitBtn24", "QPushButton", "添加到已选");
        row("TabSheet1", "RzBitBtn29", "QPushButton", "复制已选");
        row("TabSheet1", "RzBitBtn30", "QPushButton", "清空已选");
        row("TabSheet1", "CBXingshi", "QComboBox");
        row("TabSheet1", "Gudingzi", "QLineEdit");
        row("TabSheet1", "CBdijizi", "QComboBox");
        row("TabSheet1", "CBCode", "QComboBox");
        row("TabSheet1", "CBFeeXX", "QCheckBox", "只起");
        row("TabSheet1", "ZuidiFee", "QLineEdit");
        row("TabSheet1", "CBInitFee", "QCheckBox", "自动挑选");
        row("TabSheet1", "Sorcss", "QLineEdit");
        row("TabSheet1", "CBwuxing", "QCheckBox");
        row("TabSheet1", "RzRadioButton6", "QRadioButton", "经典模式起名");
        row("TabSheet1", "RzRadioButton7", "QRadioButton", "列表模式起名");
        row("TabSheet1", "RzRadioButton9", "QRadioButton", "成语模式起名");
        row("TabSheet1", "jin1", "QCheckBox", "金");
        row("TabSheet1", "tu2", "QCheckBox", "土");
        row("TabSheet3", "NameB3", "QLineEdit");
        row("TabSheet3", "ButtonName", "QPushButton", "详细分析");
        row("TabSheet3", "BitBtnsave", "QPushButton", "保存");
        row("TabSheet3", "RzMemo1", "QPlainTextEdit");
        row("TabSheet2", "NameB2", "QLineEdit");
        row("TabSheet2", "RzButton2", "QPushButton", "分析");
        row("TabSheet2", "RzBitBtn8", "QPushButton", "保存");
        row("TabSheet2", "Memo1", "QPlainTextEdit");
        row("TabSheet6", "CBXingshi5", "QComboBox");
        row("TabSheet6", "CBSGBZ", "QCheckBox");
        row("TabSheet6", "RzBitBtn33", "QPushButton", "马上起名");
        row("TabSheet6", "RzBitBtn31", "QPushButton", "停止起名");
        row("TabSheet6", "RzBitBtn32", "QPushButton", "刷新诗词");
        row("TabSheet6", "RzBitBtn34", "QPushButton", "返回起名");
        row("TabSheet6", "RzPageControl3", "QTabWidget");
        row("TabSheet6", "ListBox3", "QListWidget");
        row("TabSheet6", "ListBox4", "QListWidget");
        row("TabSheet6", "RzBitBtn35", "QPushButton", "复制名字");
        row("TabSheet6", "RzBitBtn36", "QPushButton", "添加到已选");
        row("TabSheet6", "RzBitBtn37", "QPushButton", "复制已选");
        row("TabSheet6", "RzBitBtn38", "QPushButton", "清空已选");
        row("TabSheet6", "RzPageControl4", "QTabWidget");
        row("TabSheet6", "RzTabSheet3", "QWidget");
        row("TabSheet6", "RzTabSheet4", "QWidget");
        row("TabSheet6", "TreeViewInit", "QTreeWidget");
        row("TabSheet6", "RzTreeView1", "QTreeWidget");
        row("TabSheet6", "MemoSgnr", "QPlainTextEdit");
        row("TabSheet6", "EditTiaojian", "QLineEdit");
        row("TabSheet6", "RzBitBtn41", "QPushButton", "查找");
        row("TabSheet6", "RzBitBtn42", "QPushButton", "显示所有");
        row("TabSheet6", "RzBitBtn40", "QPushButton", "添加到已选");
        row("TabSheet6", "RzBitBtn39", "QPushButton", "清空已选");
        row("TabSheet6", "MemoYixuan", "QPlainTextEdit");
        row("TabSheet6", "jin3", "QCheckBox", "金");
        row("TabSheet6", "tu4", "QCheckBox", "土");
        row("TabSheet9", "MemoBk", "QPlainTextEdit");
        row("TabSheet8", "RzMemo3", "QPlainTextEdit");
        // The page "TFrmIndex" stands for the whole window, where the hidden buffers live outside
        // any page.
        row("TFrmIndex", "MemoSave", "QPlainTextEdit");
        row("TFrmIndex", "REbazi", "QTextEdit");
        row("TFrmIndex", "MemoChengyu", "QPlainTextEdit");
        row("TFrmIndex", "CBName", "QComboBox");
    }
    void PagesHoldTheirNamedControls() {
        QFETCH(QString, page);
        QFETCH(QString, name);
        QFETCH(QString, className);
        QFETCH(QString, caption);
        TFrmIndex w;
        QObject* scope =
            page == "TFrmIndex" ? static_cast<QObject*>(&w) : w.findChild<QWidget*>(page);
        QVERIFY(scope != nullptr);
        // Exactly one widget under the scope has this name, so a duplicate name also fails.
        const QList<QWidget*> found = scope->findChildren<QWidget*>(name);
        QCOMPARE(found.size(), 1);
        QCOMPARE(QString(found[0]->metaObject()->className()), className);
        // The caption is read through the "text" property, which buttons, check boxes and radio
        // buttons all have.
        if (!caption.isEmpty()) QCOMPARE(found[0]->property("text").toString(), caption);
    }

    // Nothing visible does nothing when pressed: every button of the window is enabled.
    void EveryButtonIsEnabled() {
        TFrmIndex w;
        w.show();
        int knowledge = 0;
        for (QAbstractButton* b : w.findChildren<QAbstractButton*>()) {
            // Skips the toolbar's overflow button and the tab bars' scroll buttons, whose state Qt
            // sets itself.
            if (b->inherits("QToolBarExtension") || b->parent()->inherits("QTabBar")) continue;
            // The leap-month ticks wait for a lunar month its year repeats, a report's 保存,
            // 导出PDF and 打印 for a report.
            if (b->objectName().startsWith(QStringLiteral("CKLeap"))) continue;
            // The prefix covers the chart page's 保存, 导出PDF and 打印 buttons (RzBitBtn8,
            // RzBitBtn8Pdf, RzBitBtn8Print). BitBtnsave covers the name page's 保存 and 导出PDF
            // buttons.
            if (b->objectName().startsWith(QStringLiteral("RzBitBtn8")) ||
                b->objectName().startsWith(QStringLiteral("BitBtnsave")))
                continue;
            // The saved births are not offered by a window that keeps nothing.
            if (b->parentWidget()->objectName() == QStringLiteral("SavedBirths") &&
                !b->parentWidget()->isVisibleTo(&w))
                continue;
            // Buttons that carry a Cid are the knowledge page's article buttons. Their count, 17,
            // matches the knowledge page test.
            knowledge += b->property("Cid").isValid();
            QVERIFY2(b->isEnabled(), qPrintable(b->objectName()));
        }
        QCOMPARE(knowledge, 17);
    }

    void HiddenBuffersAndNamingDefaults() {
        TFrmIndex w;
        w.show();
        // The buffers exist, but none shows after the window opens.
        for (const char* name : {"MemoSave", "REbazi", "MemoChengyu", "CBName"})
            QVERIFY(!w.findChild<QWidget*>(name)->isVisible());
        QVERIFY(!w.findChild<QWidget*>("RzStringGrid1")->isVisible());
        QVERIFY(w.findChild<QWidget*>("MemoSuccess")->isVisible());
        QVERIFY(w.findChild<QTextEdit*>("MemoSuccess")->isReadOnly());
        QCOMPARE(w.findChild<QLineEdit*>("ZuidiFee")->text(), QStringLiteral("70"));
        QCOMPARE(w.findChild<QLineEdit*>("ZuidiFee")->maxLength(), 3);
        QCOMPARE(w.findChild<QLineEdit*>("Sorcss")->text(), QStringLiteral("70"));
        QCOMPARE(w.findChild<QLineEdit*>("EditTiaojian")->maxLength(), 10);
        QCOMPARE(w.findChild<QLineEdit*>("Gudingzi")->maxLength(), 1);
        QCOMPARE(Items(w.findChild<QComboBox*>("CBCode")), QStringList{"电脑全自动"});
        QCOMPARE(Items(w.findChild<QComboBox*>("CBXingshi")), (QStringList{"双字名", "单字名"}));
        QCOMPARE(Items(w.findChild<QComboBox*>("CBdijizi")), (QStringList{"第二字", "第三字"}));
        QVERIFY(w.findChild<QCheckBox*>("CBFeeXX")->isChecked());
        QVERIFY(w.findChild<QCheckBox*>("CBInitFee")->isChecked());
        // 五行喜用 on for the boxes' own birth (1 January of this year), saying why a moment
        // after the window shows.
        QVERIFY(w.findChild<QCheckBox*>("CBwuxing")->isChecked());
        // The label is filled a moment after show, so QTRY polls events until it starts with 喜用：.
        QTRY_VERIFY(
            w.findChild<QLabel*>("LabelFavoured")->text().startsWith(QStringLiteral("喜用：")));
        QVERIFY(w.findChild<QRadioButton*>("RzRadioButton6")->isChecked());
        // Both query holders open the reference file named by kRedoviv, with a 60-second command
        // timeout.
        QCOMPARE(w.ADOTem.connectionString, qinghe::ReferenceConnectionString(qinghe::kRedoviv));
        QCOMPARE(w.ADOTem.commandTimeout, 60);
        QCOMPARE(w.ADOFenxi.connectionString, w.ADOTem.connectionString);
    }

    void SaveDialogIsTheWindowsOwnAndKeptBetweenSaves() {
        TFrmIndex w;
        // The window owns the dialog, and each call returns the same one, so a folder and filter
        // chosen before stay for the next save.
        QFileDialog* dialog = w.SaveDialog1();
        QCOMPARE(dialog->objectName(), QStringLiteral("SaveDialog1"));
        QCOMPARE(dialog->parent(), &w);
        QCOMPARE(dialog->acceptMode(), QFileDialog::AcceptSave);
        // Two text filters: one saves UTF-8, the other GB18030.
        QCOMPARE(dialog->nameFilters(),
                 (QStringList{"文本文件（UTF-8） (*.txt)",
                              "文本文件（GB18030，Windows 记事本） (*.txt)"}));
        QCOMPARE(w.SaveDialog1(), dialog);
    }

    void ResultGridHasAHeaderAndOnePageOfRows() {
        TFrmIndex w;
        w.show();
        auto* grid = w.findChild<QTableWidget*>("RzStringGrid1");
        // A run's page holds at most 500 names. The grid starts with no rows and gets as many rows
        // as a page has names.
        QCOMPARE(w.Naming()->GridPageSize(), 500);
        QCOMPARE(grid->rowCount(), 0);  // no blank rows: as many as a run's page has names
        QCOMPARE(grid->columnCount(), 10);
        QStringList header;
        for (int c = 0; c < 10; ++c) header << grid->horizontalHeaderItem(c)->text();
        QCOMPARE(header, (QStringList{"编号", "名称", "繁体字", "拼音", "五行", "笔画", "五格",
                                      "三才", "分数", "成语"}));
        QVERIFY(grid->isColumnHidden(9));  // the idiom a name comes from, in idiom mode only
        // The widths of the grid's design, widened where a column's longest text would be
        // cut: no text is cut.
        const int widths[9] = {36, 61, 61, 130, 58, 73, 90, 56, 30};
        const QStringList longest{"500",
                                  "欧阳欣怡",
                                  "歐陽禕嶼",
                                  "ōuyáng-shuāng-zhuàng",
                                  "土土土土",
                                  "15,17,14,17",
                                  "天32 人39 地29 总61 外22",
                                  "木木木",
                                  "100"};
        for (int c = 0; c < 9; ++c) {
            QVERIFY(grid->columnWidth(c) >= widths[c]);
            QVERIFY2(grid->columnWidth(c) > grid->fontMetrics().horizontalAdvance(longest[c]),
                     qPrintable(longest[c]));
        }
        // Column 0 stays at exactly 36, since "500" already fits in it.
        QCOMPARE(grid->columnWidth(0), 36);
    }

    void KnowledgeButtonsCarryTheirArticleCodes() {
        TFrmIndex w;
        auto* page = w.findChild<QWidget*>("TabSheet9");
        const QList<QPushButton*> buttons = page->findChildren<QPushButton*>();
        // 17 article buttons in their layout order, the first carrying code a1 and the last XM018.
        QCOMPARE(buttons.size(), 17);
        QCOMPARE(buttons.first()->text(), QStringLiteral("姓名起名原理"));
        QCOMPARE(buttons.first()->property("Cid").toString(), QStringLiteral("a1"));
        QCOMPARE(buttons.last()->text(), QStringLiteral("姓氏来源"));
        // Its own article about surnames, not that of 三才参数 (XM017).
        QCOMPARE(buttons.last()->property("Cid").toString(), QStringLiteral("XM018"));
        QCOMPARE(page->findChild<QPushButton*>("RzBitBtn22")->property("Cid").toString(),
                 QStringLiteral("XM008"));
    }

    void AboutPageSaysWhatTheProgramIs() {
        TFrmIndex w;
        auto* about = w.findChild<QPlainTextEdit*>("RzMemo3");
        QVERIFY(about->isReadOnly());
        const QString text = about->toPlainText();
        // The about text begins with the program's name, then a line with the version
        // ProgramVersion gives.
        QVERIFY(text.startsWith(QStringLiteral("青禾生辰八字取名软件\n版本 ") +
                                QString::fromUtf8(qinghe::ProgramVersion().data())));
        QVERIFY(text.contains(QStringLiteral("只供参考")));
        QVERIFY(text.contains(QStringLiteral("Unihan")));
        QVERIFY(text.contains(QStringLiteral("GNU 通用公共许可证第 3 版")));
    }

    // A Chinese character, full-width punctuation included, is two ASCII widths.
    void ReportAreasLineUpTwoColumnsPerChineseCharacter() {
        TFrmIndex w;
        // Every report area uses a monospace CJK font, where the advance of 'a' is one unit. Ten
        // digits take 10 units, 甲子 takes 4, and the full-width colon 2, so the report's columns
        // line up.
        for (const char* name : {"MemoSuccess", "RzMemo1", "Memo1", "REbazi"}) {
            const QFont font = w.findChild<QWidget*>(name)->font();
            QCOMPARE(font.family(), QStringLiteral("Noto Sans Mono CJK SC"));
            const QFontMetricsF m(font);
            const qreal ascii = m.horizontalAdvance(QLatin1Char('a'));
            QVERIFY(ascii > 0);
            QCOMPARE(m.horizontalAdvance(QStringLiteral("0123456789")), 10 * ascii);
            QCOMPARE(m.horizontalAdvance(QStringLiteral("甲子")), 4 * ascii);
            QCOMPARE(m.horizontalAdvance(QStringLiteral("：")), 2 * ascii);
        }
    }

    void ShowInfoIsAModalInformationBoxWithOneButton() {
        QString title, text;
        int buttons = -1;
        QMessageBox::Icon icon = QMessageBox::NoIcon;
        bool modal = false;
        // The timer runs inside the message box's modal loop. It reads the box and clicks OK,
        // which returns ShowInfo.
        QTimer::singleShot(0, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (box == nullptr) return;
            modal = box->isModal();
            title = box->windowTitle();
            text = box->text();
            icon = box->icon();
            // The button list's size is a qsizetype, hence the cast to int.
            buttons = static_cast<int>(box->buttons().size());
            box->button(QMessageBox::Ok)->click();
        });
        qinghe::ShowInfo(QStringLiteral("请输入姓氏"));
        QVERIFY(modal);
        QCOMPARE(title, QStringLiteral("提示"));
        QCOMPARE(text, QStringLiteral("请输入姓氏"));
        QCOMPARE(icon, QMessageBox::Information);
        QCOMPARE(buttons, 1);
    }

    void ShowInfoCanBeRecordedInstead() {
        QStringList shown;
        // No timer closes a box here, so ShowInfo returns only because the hook takes the message
        // instead.
        qinghe::SetShowInfoHook([&](const QString& t) { shown << t; });
        qinghe::ShowInfo(QStringLiteral("复制成功！"));
        QCOMPARE(shown, QStringList{"复制成功！"});
    }

    // The three ways to quit: the 关闭软件 button, the 关闭软件 menu action, and the window's close box.
    void QuitDeletesTheLockFilesAndEnds_data() {
        QTest::addColumn<QString>("how");
        QTest::newRow("关闭软件 button") << "RzBitBtn4";
        QTest::newRow("关闭软件 menu") << "dxBarButton5";
        QTest::newRow("close box") << "close";
    }
    void QuitDeletesTheLockFilesAndEnds() {
        QFETCH(QString, how);
        QTemporaryDir dir;
        const std::string saved = qinghe::ProgramFolder();
        // The folder ends in "/" because ProgramFolder is joined directly with file names.
        qinghe::SetProgramFolder(dir.path().toStdString() + "/");
        // Only these four .ldb names are lock files. TalFile.ldb, the reference file itself and
        // any other file must stay.
        const QStringList locks{"Redoviv.ldb", "dream.ldb", "Tgcode.ldb", "TalBirth.ldb"};
        const QStringList kept{"Redoviv.dll", "TalFile.ldb", "other.txt"};
        // Opening a file for writing creates it empty; its content does not matter.
        for (const QString& f : locks + kept) {
            QFile file(dir.filePath(f));
            QVERIFY(file.open(QIODevice::WriteOnly));
        }
        // The temporary folder has no valid reference file, so the start shows exactly one
        // message. The hook records it instead of opening a box.
        QStringList shown;  // the folder lacks the reference files: the start says so
        qinghe::SetShowInfoHook([&](const QString& t) { shown << t; });
        {
            TFrmIndex w;
            w.show();
            QCOMPARE(shown.size(), 1);
            // "close" quits through the close box; the other rows look up an action first, then a
            // push button.
            if (how == "close")
                w.close();
            else if (auto* a = w.findChild<QAction*>(how))
                a->trigger();
            else
                QTest::mouseClick(w.findChild<QPushButton*>(how), Qt::LeftButton);
            // The end hook ran exactly once, and the analysis connection string was emptied on the
            // way.
            QCOMPARE(m_ended, 1);
            QVERIFY(w.ADOFenxi.connectionString.empty());
        }
        // The real folder is set back before the checks, so a failing check cannot leave it
        // changed.
        qinghe::SetProgramFolder(saved);
        for (const QString& f : locks) QVERIFY2(!QFile::exists(dir.filePath(f)), qPrintable(f));
        for (const QString& f : kept) QVERIFY2(QFile::exists(dir.filePath(f)), qPrintable(f));
    }

    // A lock file that cannot be deleted (here a non-empty folder of that name) is skipped;
    // the others go and the process still ends.
    void QuitSkipsALockFileItCannotDelete() {
        QTemporaryDir dir;
        const std::string saved = qinghe::ProgramFolder();
        qinghe::SetProgramFolder(dir.path().toStdString() + "/");
        // A folder named dream.ldb holding another folder cannot be removed as a file.
        QVERIFY(QDir(dir.path()).mkpath("dream.ldb/inside"));
        for (const char* f : {"Redoviv.ldb", "TalBirth.ldb"}) {
            QFile file(dir.filePath(f));
            QVERIFY(file.open(QIODevice::WriteOnly));
        }
        TFrmIndex w;
        // Quit is called directly, with the window never shown.
        w.RzBitBtn4Click();
        qinghe::SetProgramFolder(saved);
        QCOMPARE(m_ended, 1);
        QVERIFY(QFileInfo(dir.filePath("dream.ldb")).isDir());
        QVERIFY(!QFile::exists(dir.filePath("Redoviv.ldb")));
        QVERIFY(!QFile::exists(dir.filePath("TalBirth.ldb")));
    }

    void QuitClosesTheWindowsQueries() {
        QTemporaryDir dir;
        const std::string saved = qinghe::ProgramFolder();
        qinghe::SetProgramFolder(dir.path().toStdString() + "/");
        {
            // Builds a small SQLite database under the reference file's name, with a table zh, so
            // both query holders can open a query in the temporary folder.
            sqlite3* db = nullptr;
            QCOMPARE(sqlite3_open(dir.filePath("Redoviv.dll").toUtf8().constData(), &db),
                     SQLITE_OK);
            QCOMPARE(sqlite3_exec(db, "create table zh (zf integer)", nullptr, nullptr, nullptr),
                     SQLITE_OK);
            sqlite3_close(db);
        }
        TFrmIndex w;
        // Both queries are opened on their holders' connection strings, and quit must leave
        // neither open.
        w.ADOTem.query.Open(w.ADOTem.connectionString, "select zf from zh");
        w.ADOFenxi.query.Open(w.ADOFenxi.connectionString, "select zf from zh");
        QVERIFY(w.ADOTem.query.Active() && w.ADOFenxi.query.Active());
        w.RzBitBtn4Click();
        qinghe::SetProgramFolder(saved);
        QVERIFY(!w.ADOTem.query.Active());
        QVERIFY(!w.ADOFenxi.query.Active());
        QVERIFY(w.ADOFenxi.connectionString.empty());
        QCOMPARE(m_ended, 1);
    }

    // Without a reference file every stroke count and score would be wrong without a word:
    // the start names the file and how to rebuild it, and the window still opens.
    void MissingOrDamagedReferenceFileIsNamedAtStart_data() {
        // One row has no Redoviv.dll at all; the other has an empty file by that name.
        QTest::addColumn<bool>("damaged");
        QTest::newRow("missing") << false;
        QTest::newRow("empty file") << true;
    }
    void MissingOrDamagedReferenceFileIsNamedAtStart() {
        QFETCH(bool, damaged);
        QTemporaryDir dir;
        const std::string saved = qinghe::ProgramFolder();
        // Every reference file except kRedoviv's is copied from the real folder, so only that one
        // is missing or empty.
        for (const std::string_view f : qinghe::ReferenceFiles())
            if (f != qinghe::kRedoviv)
                QVERIFY(QFile::copy(QString::fromStdString(saved + std::string(f)),
                                    dir.filePath(QString::fromUtf8(f.data(), f.size()))));
        if (damaged) {
            QFile empty(dir.filePath("Redoviv.dll"));
            QVERIFY(empty.open(QIODevice::WriteOnly));
        }
        // Cached connections are closed before and after the switch of folder. No connection to
        // the real files is reused, and none stays open on the temporary folder.
        qinghe::CloseReferenceConnections();
        qinghe::SetProgramFolder(dir.path().toStdString() + "/");
        QStringList shown;
        qinghe::SetShowInfoHook([&](const QString& t) { shown << t; });
        {
            TFrmIndex w;
            w.show();
            QVERIFY(QTest::qWaitForWindowExposed(&w));
            w.hide();
            // Hidden and shown again: the check runs once, so exactly one message is expected.
            w.show();  // the check runs once
        }
        qinghe::CloseReferenceConnections();
        qinghe::SetProgramFolder(saved);
        QCOMPARE(shown.size(), 1);
        // The message names the missing or empty file and says how to rebuild it with make. It
        // does not name TalFile.dll, which was copied.
        QVERIFY2(shown[0].contains("Redoviv.dll") && shown[0].contains("make"),
                 qPrintable(shown[0]));
        QVERIFY(!shown[0].contains("TalFile.dll"));
    }

    // In an empty folder there are no lock files to delete, and quit still calls the end hook
    // exactly once.
    void QuitWithoutLockFilesStillEnds() {
        QTemporaryDir dir;
        const std::string saved = qinghe::ProgramFolder();
        qinghe::SetProgramFolder(dir.path().toStdString() + "/");
        TFrmIndex w;
        w.RzBitBtn4Click();
        qinghe::SetProgramFolder(saved);
        QCOMPARE(m_ended, 1);
    }

  private:
    // Counts how often the end hook ran; each test resets it in init().
    int m_ended = 0;
};

QTEST_MAIN(TFrmIndexTest)
#include "TFrmIndexTest.moc"
