// The frame builds the menu and toolbar, puts the six pages in the page stack, connects the
// pages that act on each other, opens the secondary windows and runs the quit sequence.
#include "app/TFrmIndex.h"

#include <QAbstractButton>
#include <QAction>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QFileDialog>
#include <QLayout>
#include <QListWidget>
#include <QMenuBar>
#include <QPainter>
#include <QPlainTextEdit>
#include <QScrollArea>
#include <QSignalBlocker>
#include <QStackedWidget>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QWindow>
#include <chrono>
#include <cstdlib>
#include <filesystem>

#include "app/AboutPage.h"
#include "app/KnowledgePage.h"
#include "app/SvgIcon.h"
#include "app/TFrm_NanNv.h"
#include "calendar/TFRM_Date.h"
#include "calendar/TFormHuangdao.h"
#include "calendar/TFormZeri.h"
#include "chart/BirthMoment.h"
#include "chart/ChartPage.h"
#include "generation/NamingPage.h"
#include "generation/PoetryPage.h"
#include "numerology/NameAnalysisPage.h"
#include "numerology/ZodiacAdvice.h"
#include "refdata/Schema.h"
#include "widgets/BirthBoxes.h"
#include "widgets/Controls.h"
#include "widgets/Keyboard.h"
#include "widgets/PageMemory.h"
#include "widgets/ReportWindows.h"
#include "widgets/ResultLists.h"
#include "widgets/SavedBirthsBar.h"
#include "widgets/SecondaryWindow.h"
#include "widgets/ShowInfo.h"

namespace {

const QString kPlaceKey = QStringLiteral("window/main");
constexpr std::chrono::milliseconds kAfterFirstPaint{20};

// The page buttons' strip: the window's own ground with a rule under it, in the desktop's
// colours. The style's bevelled strip costs more to paint than every page's boxes together.
class PageToolBar : public QToolBar {
  public:
    using QToolBar::QToolBar;

  protected:
    void paintEvent(QPaintEvent*) override {
        QPainter(this).fillRect(0, height() - 1, width(), 1, palette().mid());
    }
};

std::function<void()>& ProcessEndHook() {
    static std::function<void()> hook;
    return hook;
}

}  // namespace

TFrmIndex::TFrmIndex(QWidget* parent, Pages pages) : QMainWindow(parent) {
    setObjectName(QStringLiteral("TFrmIndex"));
    setWindowTitle(QStringLiteral("青禾生辰八字取名软件"));

    BuildMenu();
    m_birth = new qinghe::CurrentBirth(this);  // the toolbar's saved births switch it
    BuildToolbar();
    m_pages = new QStackedWidget(this);
    m_pages->setObjectName(QStringLiteral("RzPageControl1"));
    // Pages are built before they join the stack, in the window font of the application.
    if (pages == kOtherPagesAfterShowing) qinghe::BirthBoxes::FillListsLater();
    m_naming = new NamingPage(*this);
    AddPage(m_naming, "TabSheet1", "RzBitBtn5");
    // The current page's toolbar button shows as checked, however the page came up.
    connect(m_pages, &QStackedWidget::currentChanged, this, &TFrmIndex::CheckPageButton);
    // A screen too small for a page (a scaled one) scrolls it rather than cutting it off.
    auto* scroll = new QScrollArea(this);
    scroll->setObjectName(QStringLiteral("PageScroll"));
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setWidget(m_pages);
    // The window paints its ground once; the scroll area and the page stack would paint it
    // over again, the whole page each.
    scroll->viewport()->setAutoFillBackground(false);
    m_pages->setAutoFillBackground(false);
    setCentralWidget(scroll);
    // Never seen: the staging area of every copy to the clipboard.
    m_memoSave = qinghe::NewMemo(this, "MemoSave", false);
    m_memoSave->hide();
    connect(m_naming, &NamingPage::quitRequested, this, &TFrmIndex::RzBitBtn4Click);

    qinghe::RestoreWindowPlace(this, kPlaceKey, QSize(800, 580));
    FormCreate();
    if (pages == kAllPagesNow) BuildOtherPages();
}

void TFrmIndex::AddPage(QWidget* page, const char* name, const char* action) {
    page->setObjectName(QString::fromLatin1(name));
    m_pages->addWidget(page);
    qinghe::OrderTabsByPlace(page);
    // Enter in a box of a page starts what the page is for.
    if (action != nullptr)
        qinghe::StartOnEnter(page, page->findChild<QAbstractButton*>(QString::fromLatin1(action)));
}

void TFrmIndex::BuildOtherPages() {
    if (m_poetry != nullptr) return;
    qinghe::BirthBoxes::FillListsNow();
    m_nameAnalysis = new NameAnalysisPage(*this);
    m_chart = new ChartPage(*this);
    m_poetry = new PoetryPage(*this);
    AddPage(m_nameAnalysis, "TabSheet3", "ButtonName");
    AddPage(m_chart, "TabSheet2", "RzButton2");
    AddPage(m_poetry, "TabSheet6", "RzBitBtn33");
    AddPage(new KnowledgePage, "TabSheet9", nullptr);
    AddPage(new AboutPage, "TabSheet8", nullptr);
    // One birth for every page: typed on one, shown on the others.
    m_naming->ShareBirth(*m_birth);
    m_poetry->ShareBirth(*m_birth);
    // One shortlist, on both naming pages.
    m_shortlist =
        new qinghe::KeptLists(this, {findChild<QListWidget*>(QStringLiteral("ListBox2")),
                                     findChild<QListWidget*>(QStringLiteral("ListBox4"))});
    m_nameAnalysis->ShareBirth(*m_birth);
    m_chart->ShareBirth(*m_birth);

    connect(m_poetry, &PoetryPage::stopRequested, m_naming, &NamingPage::RzBitBtn2Click);
    connect(m_poetry, &PoetryPage::sexChanged, m_naming, &NamingPage::CBsexClick);
    connect(m_poetry, &PoetryPage::searchLeft, m_naming, &NamingPage::XingExit);
    connect(m_poetry, &PoetryPage::namingPageRequested, this, &TFrmIndex::RzBitBtn34Click);
    if (m_keepLater) {
        const auto [database, oldStore] = *m_keepLater;
        m_keepLater.reset();
        try {
            KeepBetweenRuns(database, oldStore);
        } catch (const std::runtime_error& e) {
            qinghe::ShowInfo(QString::fromUtf8(e.what()));  // the window works, keeping nothing
        }
    }
}

TFrmIndex::~TFrmIndex() {
    // Before the pages go: their boxes and lists change as they are taken down, and the store
    // already holds what they showed.
    delete m_memory;
    delete m_birth;  // before the pages, whose boxes it watches
}

void TFrmIndex::SetProcessEndHook(std::function<void()> hook) {
    ProcessEndHook() = std::move(hook);
}

void TFrmIndex::KeepBetweenRuns(const std::filesystem::path& database,
                                const std::filesystem::path& oldStore) {
    if (m_poetry == nullptr) {  // once every page is there
        m_keepLater = {database, oldStore};
        return;
    }
    delete m_memory;
    m_memory = new qinghe::PageMemory(
        this, {m_naming, m_poetry, m_nameAnalysis, m_chart}, m_shortlist,
        findChild<QPlainTextEdit*>(QStringLiteral("MemoYixuan")), m_birth, database, oldStore);
    m_memory->OnOthersChange([this] { m_births->Reload(); });
    m_births->SetChosen(QString::fromStdString(m_memory->ShortlistOwner()));
    m_births->OnChosen([this](const QString& birth, bool saved) {
        m_memory->SetShortlistOwner(birth.toStdString(), saved);
    });
    m_births->Reload();
    m_birthsAction->setVisible(m_births->Offered());
}

void TFrmIndex::BuildMenu() {
    struct Item {
        const char* menu;
        const char* name;
        const char* caption;
        void (TFrmIndex::*handler)();
    };
    const Item items[] = {
        {"系统(&S)", "dxBarButton5", "关闭软件", &TFrmIndex::RzBitBtn4Click},
        {"黄道(&D)", "dxBarButton291", "黄道吉日", &TFrmIndex::RzToolButton42Click},
        {"黄道(&D)", "dxBarButtonZeri", "择日", &TFrmIndex::ZeriClick},
        {"工具(&G)", "dxBarButton39", "生男生女", &TFrmIndex::dxBarButton39Click},
        {"工具(&G)", "dxBarButton43", "万年历", &TFrmIndex::dxBarButton43Click},
        {"帮助(&H)", "dxBarButton45", "关于系统", &TFrmIndex::dxBarButton45Click},
    };
    QMenu* menu = nullptr;
    for (const Item& item : items) {
        if (menu == nullptr || menu->title() != QString::fromUtf8(item.menu))
            menu = menuBar()->addMenu(QString::fromUtf8(item.menu));
        QAction* action = menu->addAction(QString::fromUtf8(item.caption));
        action->setObjectName(QString::fromUtf8(item.name));
        connect(action, &QAction::triggered, this, item.handler);
    }
}

void TFrmIndex::BuildToolbar() {
    auto* bar = new PageToolBar(this);
    bar->setObjectName(QStringLiteral("ToolBar"));
    bar->setMovable(false);
    bar->setFloatable(false);
    bar->setContextMenuPolicy(Qt::PreventContextMenu);
    bar->setIconSize(QSize(48, 48));
    // 64 × 76 buttons in an 80-pixel strip, taller only when the caption's font needs it.
    const int buttonHeight = std::max(76, 48 + bar->fontMetrics().height() + 11);
    bar->setFixedHeight(buttonHeight + 4);
    // No style sheet, which would cost every start a style of its own for the bar and each of
    // its buttons.
    bar->layout()->setSpacing(6);
    bar->setContentsMargins(8, 0, 8, 0);
    struct Tool {
        const char* name;
        const char* caption;
        const char* icon;
        void (TFrmIndex::*handler)();
        Page page;
    };
    const Tool tools[] = {
        {"RzToolButton9", "宝宝取名", ":/icons/naming.svg", &TFrmIndex::RzToolButton9Click,
         kNamingPage},
        {"RzToolButton10", "诗词取名", ":/icons/poetry.svg", &TFrmIndex::RzToolButton10Click,
         kPoetryPage},
        {"RzToolButton17", "名字分析", ":/icons/analysis.svg", &TFrmIndex::RzToolButton17Click,
         kNameAnalysisPage},
        {"RzToolButton18", "八字分析", ":/icons/chart.svg", &TFrmIndex::RzToolButton18Click,
         kChartPage},
        {"RzToolButton1", "取名知识", ":/icons/knowledge.svg", &TFrmIndex::RzToolButton1Click,
         kKnowledgePage},
    };
    for (const Tool& t : tools) {
        auto* button = new QToolButton(bar);
        button->setObjectName(QString::fromUtf8(t.name));
        button->setText(QString::fromUtf8(t.caption));
        button->setIcon(qinghe::SvgIcon(QString::fromUtf8(t.icon)));
        button->setIconSize(QSize(48, 48));
        button->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
        button->setAutoRaise(true);
        button->setMinimumSize(64, buttonHeight);
        button->setCheckable(true);  // checked while its page is shown
        m_pageButtons[t.page] = button;
        // Clicked or toggled (a screen reader's action on a check button): its page. The
        // current page's button stays checked.
        connect(button, &QToolButton::toggled, this, [this, button, handler = t.handler](bool on) {
            if (on) {
                (this->*handler)();
            } else {
                const QSignalBlocker quiet(button);
                button->setChecked(true);
            }
        });
        bar->addWidget(button);
    }
    // The saved births, at the toolbar's right end.
    auto* spacer = new QWidget(bar);
    spacer->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    bar->addWidget(spacer);
    m_births = new qinghe::SavedBirthsBar(bar, *m_birth, [this]() -> qinghe::UserDb* {
        return m_memory != nullptr ? m_memory->Db() : nullptr;
    });
    m_birthsAction = bar->addWidget(m_births);
    m_birthsAction->setVisible(false);  // until there is a database to keep them in
    addToolBar(Qt::TopToolBarArea, bar);
}

QFileDialog* TFrmIndex::SaveDialog1() {
    // Built at the first save rather than with the window: it is the costliest control and
    // not needed to show the window.
    if (m_saveDialog == nullptr) m_saveDialog = qinghe::NewReportSaveDialog(this);
    return m_saveDialog;
}

// ---- Window events ------------------------------------------------------------------------

void TFrmIndex::FormCreate() {
    ADOTem.connectionString = qinghe::ReferenceConnectionString(qinghe::kRedoviv);
    ADOTem.commandTimeout = 60;
    ADOFenxi.connectionString = qinghe::ReferenceConnectionString(qinghe::kRedoviv);
    m_pages->setCurrentIndex(kNamingPage);
    CheckPageButton(kNamingPage);
}

void TFrmIndex::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    if (event->spontaneous() || m_shown) return;
    m_shown = true;
    // The other pages are built once the window is on the screen, and the reference files
    // checked then.
    if (m_poetry == nullptr)
        windowHandle()->installEventFilter(this);
    else
        FormShow();
}

bool TFrmIndex::eventFilter(QObject* watched, QEvent* event) {
    if (watched == windowHandle() && event->type() == QEvent::Expose &&
        windowHandle()->isExposed()) {
        windowHandle()->removeEventFilter(this);
        // A moment after the first paint, once the window is on the screen: the event loop
        // hands the painted window to the display before the rest is built.
        QTimer::singleShot(kAfterFirstPaint, this, [this] {
            BuildOtherPages();
            FormShow();
        });
    }
    return QMainWindow::eventFilter(watched, event);
}

void TFrmIndex::FormShow() {
    // Without its reference files every stroke count and score would be silently wrong: say
    // which file is missing and how to get it back. The program still starts.
    const std::string message = qinghe::UnreadableReferenceFilesMessage();
    if (!message.empty()) qinghe::ShowInfo(QString::fromStdString(message));
}

void TFrmIndex::closeEvent(QCloseEvent* event) {
    QuitSequence();
    event->accept();
}

void TFrmIndex::RzBitBtn4Click() {
    QuitSequence();
}

void TFrmIndex::QuitSequence() {
    if (m_quitting) return;  // the quit button closes the window, which quits again
    m_quitting = true;
    if (m_memory != nullptr) m_memory->Save();  // what the last pause in typing left
    qinghe::SaveWindowPlace(this, kPlaceKey);
    ADOTem.query.Close();
    ADOFenxi.query.Close();
    ADOFenxi.connectionString.clear();
    qinghe::CloseReferenceConnections();

    // Lock files the database engine of the reference files may have left; missing or busy
    // ones are skipped.
    const auto removeLocks = [](std::initializer_list<const char*> names) {
        for (const char* name : names) {
            std::error_code ignored;
            std::filesystem::remove(std::filesystem::path(qinghe::ProgramFolder()) / name, ignored);
        }
    };
    removeLocks({"Redoviv.ldb", "dream.ldb", "Tgcode.ldb", "TalBirth.ldb"});
    QCoreApplication::quit();
    removeLocks({"Redoviv.ldb", "dream.ldb"});

    // At once: a generation worker still running is cut off, nothing else is cleaned up.
    if (ProcessEndHook()) {
        ProcessEndHook()();
        m_quitting = false;
        return;
    }
    std::_Exit(0);
}

// ---- Page switching and secondary windows -----------------------------------------------

void TFrmIndex::ShowPage(Page page) {
    BuildOtherPages();
    m_pages->setCurrentIndex(page);
}

void TFrmIndex::CheckPageButton(int page) {
    for (int p = 0; p < kPageCount; ++p) {
        if (m_pageButtons[p] == nullptr) continue;
        const QSignalBlocker quiet(m_pageButtons[p]);  // shown, not asked for
        m_pageButtons[p]->setChecked(p == page);
    }
}

void TFrmIndex::RzToolButton9Click() {
    ShowPage(kNamingPage);
}

void TFrmIndex::RzToolButton10Click() {
    ShowPage(kPoetryPage);
    m_poetry->ShowPoemList();
}

void TFrmIndex::RzToolButton17Click() {
    ShowPage(kNameAnalysisPage);
}

void TFrmIndex::RzToolButton18Click() {
    ShowPage(kChartPage);
}

void TFrmIndex::RzToolButton1Click() {
    ShowPage(kKnowledgePage);
}

void TFrmIndex::dxBarButton45Click() {
    ShowPage(kAboutPage);
}

void TFrmIndex::RzBitBtn34Click() {
    ShowPage(kNamingPage);
}

void TFrmIndex::RzToolButton42Click() {
    delete m_huangdao;
    m_huangdao = new TFormHuangdao(this);
    m_huangdao->exec();
}

void TFrmIndex::ZeriClick() {
    // The current baby's birthday and animal (the year pillar's, by 立春), when its boxes hold
    // a birth that reads.
    std::optional<qinghe::CivilDate> birthday;
    int animal = -1;
    try {
        const qinghe::BirthMoment moment = qinghe::ReadBirthMoment(m_birth->Get().input);
        animal = qinghe::ZodiacBranchOf(moment);
        birthday = moment.date;
    } catch (const std::exception&) {
        // No birth yet, or one the boxes cannot read: the window offers no celebrations.
    }
    delete m_zeri;
    m_zeri = new TFormZeri(this, birthday, animal);
    m_zeri->exec();
}

void TFrmIndex::dxBarButton43Click() {
    delete m_calendar;
    m_calendar = new TFRM_Date(this);
    m_calendar->exec();
    // "查看黄历" or a double-click on a day: that day's almanac.
    if (m_calendar && m_calendar->AlmanacAskedFor()) {
        delete m_huangdao;
        m_huangdao = new TFormHuangdao(this);
        m_huangdao->OpenOn(*m_calendar->AlmanacAskedFor());
        m_huangdao->exec();
    }
}

void TFrmIndex::dxBarButton39Click() {
    (new TFrm_NanNv(this))->show();
}
