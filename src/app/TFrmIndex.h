// The main window, the frame of the program: menu bar, toolbar of picture buttons, a page
// area without visible tabs holding the six pages (naming, name analysis, chart, poetry,
// knowledge, about), the windows the menus open, and the quit sequence. It owns the save
// dialog, the clipboard buffer and the query components the pages share.
#pragma once

#include <QMainWindow>
#include <QPointer>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <utility>

#include "refdata/ReferenceDb.h"
#include "widgets/PageHost.h"

namespace qinghe {
class CurrentBirth;
class SavedBirthsBar;
class PageMemory;
class KeptLists;
}  // namespace qinghe

class AboutPage;
class QAction;
class ChartPage;
class KnowledgePage;
class NameAnalysisPage;
class NamingPage;
class PoetryPage;
class QStackedWidget;
class QToolButton;
class TFormHuangdao;
class TFormZeri;
class TFRM_Date;

// A query object owned by the window: its connection string is set when the window is
// built, and nothing is opened until the first query runs.
struct WindowQuery {
    std::string connectionString;
    int commandTimeout = 30;  // seconds
    qinghe::RefQuery query;
};

class TFrmIndex : public QMainWindow, public qinghe::PageHost {
    Q_OBJECT
  public:
    // The program builds the naming page at once and the others just after the window first
    // shows (or when one is asked for); tests and tools have every page at once.
    enum Pages { kAllPagesNow, kOtherPagesAfterShowing };
    explicit TFrmIndex(QWidget* parent = nullptr, Pages pages = kAllPagesNow);
    ~TFrmIndex() override;

    // The pages of RzPageControl1, in their order there.
    enum Page {
        kNamingPage,
        kNameAnalysisPage,
        kChartPage,
        kPoetryPage,
        kKnowledgePage,
        kAboutPage,
        kPageCount
    };

    // The quit sequence ends the process at once (std::_Exit). Tests replace that last
    // step by `hook`; an empty function restores it.
    static void SetProcessEndHook(std::function<void()> hook);

    // Restores the kept lists, chosen poems and boxes of the pages from `store` and keeps
    // them there from now on (the program does this at start; tests choose their own file).
    // Before every page is built it is done once they are, a refusal then shown to the user.
    void KeepBetweenRuns(const std::filesystem::path& database,
                         const std::filesystem::path& oldStore);

    NamingPage* Naming() const { return m_naming; }
    NameAnalysisPage* NameAnalysis() {
        BuildOtherPages();
        return m_nameAnalysis;
    }
    ChartPage* Chart() {
        BuildOtherPages();
        return m_chart;
    }
    PoetryPage* Poetry() {
        BuildOtherPages();
        return m_poetry;
    }

    QFileDialog* SaveDialog1() override;
    QPlainTextEdit* MemoSave() override { return m_memoSave; }

    // The query components of name generation on Redoviv.dll.
    WindowQuery ADOTem;
    WindowQuery ADOFenxi;

  public slots:
    // Toolbar.
    void RzToolButton9Click();
    void RzToolButton10Click();
    void RzToolButton17Click();
    void RzToolButton18Click();
    void RzToolButton1Click();
    // Menu and page buttons.
    void RzBitBtn4Click();
    void RzToolButton42Click();
    void ZeriClick();  // 择日: the good days for an event, around the current baby's celebrations
    void dxBarButton39Click();
    void dxBarButton43Click();
    void dxBarButton45Click();
    void RzBitBtn34Click();

  protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

  private:
    void FormCreate();
    void FormShow();
    void QuitSequence();
    void ShowPage(Page page);
    void AddPage(QWidget* page, const char* name, const char* action);
    void BuildOtherPages();
    bool eventFilter(QObject* watched, QEvent* event) override;
    void CheckPageButton(int page);
    void BuildMenu();
    void BuildToolbar();

    QStackedWidget* m_pages = nullptr;
    // What KeepBetweenRuns was given before every page was built.
    std::optional<std::pair<std::filesystem::path, std::filesystem::path>> m_keepLater;
    QToolButton* m_pageButtons[kPageCount] = {};  // the toolbar's, by page; none for 关于
    NamingPage* m_naming = nullptr;
    NameAnalysisPage* m_nameAnalysis = nullptr;
    ChartPage* m_chart = nullptr;
    PoetryPage* m_poetry = nullptr;
    QPlainTextEdit* m_memoSave = nullptr;
    QPointer<QFileDialog> m_saveDialog;
    QPointer<TFormHuangdao> m_huangdao;
    QPointer<TFormZeri> m_zeri;
    QPointer<TFRM_Date> m_calendar;
    bool m_quitting = false;
    qinghe::PageMemory* m_memory = nullptr;      // with KeepBetweenRuns
    qinghe::KeptLists* m_shortlist = nullptr;    // the naming pages' one shortlist
    qinghe::CurrentBirth* m_birth = nullptr;     // what every page's birth boxes show
    qinghe::SavedBirthsBar* m_births = nullptr;  // 宝宝档案 in the toolbar
    QAction* m_birthsAction = nullptr;           // shows or hides it there
    bool m_shown = false;
};
