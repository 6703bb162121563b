// The poetry page's layout and its result lists; the poem browser's controls wait for the
// poem collection.
#include "generation/PoetryPage.h"

#include <QApplication>
#include <QBoxLayout>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QSignalBlocker>
#include <QSplitter>
#include <QTabWidget>
#include <QTreeWidget>

#include "generation/NamingPage.h"
#include "generation/PoetryGeneration.h"
#include "numerology/TFrmNameMain.h"
#include "refdata/ReferenceDb.h"
#include "widgets/ComparisonWindow.h"
#include "widgets/FavouredNote.h"
#include "widgets/Keyboard.h"
#include "widgets/NameTips.h"
#include "widgets/PageHost.h"
#include "widgets/ProgramSettings.h"
#include "widgets/ResultLists.h"
#include "widgets/ShowInfo.h"

namespace {
// Settings key for the browser splitter's state. The constructor reads it, and every move of a
// splitter handle writes it again.
const QString kBrowserKey = QStringLiteral("poetry/browserWidths");
}  // namespace

// Builds the page from top to bottom: the name row, the place row, the option row and the button
// row, then the poem tabs beside the result lists. The signals are wired only after every widget
// they name exists. BirthBoxes comes first because the rows below place its sex, date, place and
// favoured boxes.
PoetryPage::PoetryPage(qinghe::PageHost& host) : m_host(host) {
    using namespace qinghe;
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(6, 4, 6, 6);
    column->setSpacing(4);
    m_birth = std::make_unique<BirthBoxes>(
        this, BirthBoxNames{"CBsex5", "CBDate5", "SYear5", "SMonth5", "CKLeap5", "Sday5", "Shour5",
                            "CBFen5", "CBPlace5", "ELongitude5", "CBZone5", "CKZiShift5"});

    auto* nameRow = NewRow(column);
    m_surname = NewEdit(this, "Xing5", 2, 2);
    nameRow->addWidget(NewLabelFor(this, "姓氏", m_surname));
    nameRow->addWidget(m_surname);
    m_birth->AddSexTo(nameRow);
    m_form = NewFixedList(this, "CBXingshi5", {QStringLiteral("双字名"), QStringLiteral("单字名")});
    nameRow->addWidget(NewLabelFor(this, "名字", m_form, "名字字数"));
    nameRow->addWidget(m_form);
    nameRow->addSpacing(8);
    m_birth->AddDateTo(nameRow);
    nameRow->addStretch(1);
    auto* placeRow = NewRow(column);
    m_birth->AddPlaceTo(placeRow);
    m_birth->AddFavouredTo(placeRow, QStringLiteral("CBYong5"), QStringLiteral("CBXi5"));
    placeRow->addStretch(1);

    auto* optionRow = NewRow(column);
    // Checked by default. RzBitBtn33Click prepares favoured elements only while this box is
    // checked.
    m_wuxing = NewCheck(this, "CBSGBZ", "五行喜用", true);
    optionRow->addWidget(m_wuxing);
    auto* favoured = new QLabel(this);
    favoured->setObjectName(QStringLiteral("LabelFavoured5"));
    // The place row's last item is the stretch added just above, so count() - 1 puts the label
    // left of that stretch, next to the favoured boxes. If anything is added to the row after the
    // stretch, this index moves.
    placeRow->insertWidget(placeRow->count() - 1, favoured);
    // The note needs the label and the check box, and FollowElementBoxes needs both element
    // groups, so m_elements[0] and m_elements[1] must be filled before that call.
    m_favouredNote = new qinghe::FavouredNote(this, *m_birth, m_wuxing, favoured);
    optionRow->addSpacing(8);
    m_elements[0] = AddElementBoxes(this, optionRow, "第一字五行包括", 3);
    optionRow->addSpacing(8);
    m_elements[1] = AddElementBoxes(this, optionRow, "第二字五行包括", 4);
    m_favouredNote->FollowElementBoxes(m_elements);
    optionRow->addSpacing(8);
    // Drops names with a bad sense or sound, tongue-twisters and everyday words.
    m_filter = NewCheck(this, "CBGuolv5", "过滤不雅名字", true);
    optionRow->addWidget(m_filter);
    optionRow->addStretch(1);

    auto* buttonRow = NewRow(column);
    auto* generate = NewButton(this, "RzBitBtn33", "马上起名");
    auto* stop = NewButton(this, "RzBitBtn31", "停止起名");
    auto* refresh = NewButton(this, "RzBitBtn32", "刷新诗词");
    auto* back = NewButton(this, "RzBitBtn34", "返回起名");
    for (QPushButton* b : {generate, stop, refresh, back}) buttonRow->addWidget(b);
    buttonRow->addSpacing(12);
    buttonRow->addWidget(NewLabel(this, "提示：双击名字列表查看详细分析"));
    buttonRow->addStretch(1);

    auto* middle = new QHBoxLayout;
    middle->setSpacing(6);
    m_poemTabs = new QTabWidget(this);
    m_poemTabs->setObjectName(QStringLiteral("RzPageControl4"));
    auto* poems = new QWidget(m_poemTabs);
    poems->setObjectName(QStringLiteral("RzTabSheet3"));
    auto* poemColumn = new QVBoxLayout(poems);
    poemColumn->setContentsMargins(2, 2, 2, 2);
    poemColumn->setSpacing(4);
    auto* searchRow = NewRow(poemColumn);
    m_search = NewEdit(poems, "EditTiaojian", 10, 6);
    searchRow->addWidget(NewLabelFor(poems, "快速查找", m_search));
    searchRow->addWidget(m_search);
    auto* find = NewButton(poems, "RzBitBtn41", "查找");
    auto* all = NewButton(poems, "RzBitBtn42", "显示所有");
    searchRow->addWidget(find);
    searchRow->addWidget(all);
    searchRow->addStretch(1);
    auto* add = NewButton(poems, "RzBitBtn40", "添加到已选");
    auto* clear = NewButton(poems, "RzBitBtn39", "清空已选");
    searchRow->addWidget(add);
    searchRow->addWidget(clear);
    // Authors, titles and the poem side by side; the user may widen a list by its splitter
    // handle, and the page remembers the widths.
    auto* browser = new QSplitter(Qt::Horizontal, poems);
    browser->setObjectName(QStringLiteral("PoemBrowserSplitter"));
    browser->setChildrenCollapsible(false);
    m_tree = new QTreeWidget(poems);
    m_tree->setObjectName(QStringLiteral("TreeViewInit"));
    m_tree->setAccessibleName(QStringLiteral("诗人与诗集"));
    m_tree->setHeaderHidden(true);
    // A single click already expands a node in TreeViewInitClick, so a double click must not
    // toggle it shut again.
    m_tree->setExpandsOnDoubleClick(false);
    m_tree->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_titles = new QTreeWidget(poems);
    m_titles->setObjectName(QStringLiteral("RzTreeView1"));
    m_titles->setAccessibleName(QStringLiteral("诗词标题"));
    m_titles->setHeaderHidden(true);
    m_titles->setRootIsDecorated(false);
    m_titles->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Titles are shown sorted by their text, ascending, whatever order PoemTitles returns them in.
    m_titles->setSortingEnabled(true);
    m_titles->sortByColumn(0, Qt::AscendingOrder);
    browser->addWidget(m_tree);
    browser->addWidget(m_titles);
    m_poem = NewMemo(poems, "MemoSgnr", true);
    m_poem->setAccessibleName(QStringLiteral("诗词全文"));
    browser->addWidget(m_poem);
    // Only the poem pane (index 2) takes extra width when the window grows; the two lists keep
    // their sizes.
    browser->setStretchFactor(2, 1);
    // A typical title (念奴娇·赤壁怀古, 春江花月夜) reads whole: twelve characters' room.
    const int cjk = m_tree->fontMetrics().horizontalAdvance(QChar(0x4E2D));
    browser->setSizes({10 * cjk, 12 * cjk, 24 * cjk});
    const QByteArray kept = qinghe::ProgramSettings().value(kBrowserKey).toByteArray();
    // An empty value means nothing was saved yet, so the computed sizes stay.
    if (!kept.isEmpty()) browser->restoreState(kept);
    connect(browser, &QSplitter::splitterMoved, this,
            [browser] { qinghe::ProgramSettings().setValue(kBrowserKey, browser->saveState()); });
    poemColumn->addWidget(browser, 1);
    m_poemTabs->addTab(poems, QStringLiteral("诗词列表"));

    m_chosenPoemsTab = new QWidget(m_poemTabs);
    m_chosenPoemsTab->setObjectName(QStringLiteral("RzTabSheet4"));
    auto* chosenColumn = new QVBoxLayout(m_chosenPoemsTab);
    chosenColumn->setContentsMargins(2, 2, 2, 2);
    m_chosen = NewMemo(m_chosenPoemsTab, "MemoYixuan", false);
    m_chosen->setAccessibleName(QStringLiteral("已选诗词"));
    chosenColumn->addWidget(m_chosen);
    m_poemTabs->addTab(m_chosenPoemsTab, QStringLiteral("已选诗词"));
    middle->addWidget(m_poemTabs, 1);

    const ListTab tabs[2] = {
        {"名字列表", "ListBox3", "RzBitBtn35", "复制名字", "RzBitBtn36", "添加到已选"},
        {"已选名字", "ListBox4", "RzBitBtn37", "复制已选", "RzBitBtn38", "清空已选"}};
    m_lists = NewListTabs(this, "RzPageControl3", tabs);
    qinghe::LetRemoveEntries(m_lists.lists[1]);  // one kept name at a time
    // The lambda reads the surname box each time it is called, so tips, meanings and comparisons
    // use the surname as it is then, not as it was at construction.
    const qinghe::SurnameOf surname = [this] { return m_surname->text(); };
    middle->addWidget(qinghe::AddMeaningPanel(m_lists, "NameMeaning5", surname)->parentWidget());
    column->addLayout(middle, 1);

    OnExit(m_search, [this] { emit searchLeft(); });
    connect(generate, &QPushButton::clicked, this, &PoetryPage::RzBitBtn33Click);
    connect(refresh, &QPushButton::clicked, this, &PoetryPage::RzBitBtn32Click);
    // 显示所有 shares the refresh handler: it empties the search box and reloads the whole tree, so
    // later title lists are unfiltered too.
    connect(all, &QPushButton::clicked, this, &PoetryPage::RzBitBtn32Click);
    connect(find, &QPushButton::clicked, this, &PoetryPage::RzBitBtn41Click);
    qinghe::StartOnEnter(m_search, find);  // Enter there finds, never generates
    connect(add, &QPushButton::clicked, this, &PoetryPage::RzBitBtn40Click);
    connect(clear, &QPushButton::clicked, this, &PoetryPage::RzBitBtn39Click);
    connect(m_chosen, &QPlainTextEdit::textChanged, this, &PoetryPage::ChosenTextChanged);
    connect(m_tree, &QTreeWidget::itemClicked, this, &PoetryPage::TreeViewInitClick);
    connect(m_titles, &QTreeWidget::itemClicked, this, &PoetryPage::RzTreeView1Click);
    // The stop button has two connections, run in the order they were made: StopGeneration first,
    // then the stopRequested signal.
    connect(stop, &QPushButton::clicked, this, &PoetryPage::StopGeneration);
    connect(m_birth->sex, &QComboBox::activated, this, &PoetryPage::sexChanged);
    connect(stop, &QPushButton::clicked, this, &PoetryPage::stopRequested);
    connect(back, &QPushButton::clicked, this, &PoetryPage::namingPageRequested);
    connect(m_lists.buttons[0][0], &QPushButton::clicked, this, &PoetryPage::RzBitBtn35Click);
    connect(m_lists.buttons[0][1], &QPushButton::clicked, this, &PoetryPage::RzBitBtn36Click);
    connect(m_lists.buttons[1][0], &QPushButton::clicked, this, &PoetryPage::RzBitBtn37Click);
    connect(m_lists.buttons[1][1], &QPushButton::clicked, this, &PoetryPage::RzBitBtn38Click);
    connect(m_lists.lists[0], &QListWidget::itemDoubleClicked, this, &PoetryPage::ListBox3DblClick);
    connect(m_lists.lists[1], &QListWidget::itemDoubleClicked, this, &PoetryPage::ListBox4DblClick);

    for (QListWidget* list : m_lists.lists) qinghe::AddNameTips(list, surname);
    qinghe::AddCompareButton(m_lists, "BtnCompare5", surname, *m_birth);
    // Both tab widgets open on their first tab, the generated names and the poem list.
    m_lists.tabs->setCurrentIndex(0);
    m_poemTabs->setCurrentIndex(0);
}

PoetryPage::~PoetryPage() = default;

// ---- The poem browser ------------------------------------------------------------------

void PoetryPage::LoadPoemTree(const QString& search) {
    // The titles and the poem are cleared after the load, because they belonged to nodes of the
    // old tree. Each dynasty node stores 0 as its number, and each author node stores its au_num.
    m_tree->clear();
    try {
        for (const qinghe::PoemDynasty& d : qinghe::LoadPoemTree(search.toStdString())) {
            auto* dynasty = new QTreeWidgetItem(m_tree, {QString::fromStdString(d.name)});
            dynasty->setData(0, Qt::UserRole, 0);
            for (const qinghe::PoemAuthor& a : d.authors) {
                auto* author = new QTreeWidgetItem(dynasty, {QString::fromStdString(a.name)});
                author->setData(0, Qt::UserRole, a.number);
            }
        }
    } catch (const qinghe::ReferenceDbError&) {
        // A poem query that fails ends the action; what the tree holds stays.
    }
    m_titles->clear();
    m_poem->clear();
}

// The search box is cleared before the load. TreeViewInitClick filters titles by what that box
// holds, so a stale text would otherwise hide titles under the full tree.
void PoetryPage::RzBitBtn32Click() {
    m_search->clear();
    LoadPoemTree({});
}

// A blank or all-space search does nothing, and the current tree stays as it is.
void PoetryPage::RzBitBtn41Click() {
    const QString search = m_search->text().trimmed();
    if (!search.isEmpty()) LoadPoemTree(search);
}

void PoetryPage::TreeViewInitClick() {
    // The handler reads the tree's current item rather than a clicked-item argument; with no
    // current item it leaves the lists alone.
    QTreeWidgetItem* node = m_tree->currentItem();
    if (node == nullptr) return;
    node->setExpanded(true);
    m_titles->clear();
    try {
        // A dynasty node gives 0, and PoemTitles returns nothing for author 0, so clicking a
        // dynasty only expands it and empties the titles.
        const int author = node->data(0, Qt::UserRole).toInt();
        // The search box's text at the time of the click filters the titles. If it was edited
        // after the last Find, the titles follow the new text while the tree still reflects the
        // old one.
        for (const qinghe::PoemTitle& t :
             qinghe::PoemTitles(author, m_search->text().trimmed().toStdString())) {
            auto* entry = new QTreeWidgetItem(m_titles, {QString::fromStdString(t.title)});
            entry->setData(0, Qt::UserRole, t.number);
        }
    } catch (const qinghe::ReferenceDbError&) {
    }
    // The shown poem belonged to the previous title list, so it is cleared with that list.
    m_poem->clear();
}

void PoetryPage::RzTreeView1Click() {
    const QTreeWidgetItem* entry = m_titles->currentItem();
    if (entry == nullptr) return;
    try {
        // PoemText gives an empty string for an unknown number, which leaves the pane blank.
        m_poem->setPlainText(
            QString::fromStdString(qinghe::PoemText(entry->data(0, Qt::UserRole).toInt())));
    } catch (const qinghe::ReferenceDbError&) {
    }
}

namespace {

// The chosen text is kept between runs and read whole by every run: a few hundred poems at
// most, far beyond any selection made for naming (诗经 and 楚辞 together are some 60,000).
constexpr int kChosenCharacterLimit = 300'000;

QString ChosenLimitMessage() {
    return QStringLiteral("已选诗词最多%1字，请先删去一些再添加。").arg(kChosenCharacterLimit);
}

}  // namespace

// Adds the shown poem, trimmed, to the chosen text. When the chosen document's character count
// plus the poem's length would pass the limit, nothing is added and the limit message is shown.
void PoetryPage::RzBitBtn40Click() {
    const QString poem = m_poem->toPlainText().trimmed();
    if (poem.isEmpty()) return;
    if (m_chosen->document()->characterCount() + poem.size() > kChosenCharacterLimit) {
        qinghe::ShowInfo(ChosenLimitMessage());
        return;
    }
    // A blank paragraph separates each poem from the one before it. The first poem gets none, so
    // the chosen text starts at its top.
    if (!m_chosen->toPlainText().isEmpty()) m_chosen->appendPlainText(QString());
    m_chosen->appendPlainText(poem);
}

void PoetryPage::RzBitBtn39Click() {
    m_chosen->clear();
}

// What is typed or pasted past the limit is taken back at once.
void PoetryPage::ChosenTextChanged() {
    // appendPlainText and clear also emit textChanged. Under the limit this slot returns at once,
    // so adding from the browser is untouched.
    if (m_chosen->document()->characterCount() <= kChosenCharacterLimit) return;
    const QSignalBlocker quiet(m_chosen);
    // The blocker keeps undo and clear from re-entering this slot. Undo reverts the last edit; if
    // the text is still over the limit after that, all of it is cleared.
    m_chosen->undo();
    if (m_chosen->document()->characterCount() > kChosenCharacterLimit) m_chosen->clear();
    qinghe::ShowInfo(ChosenLimitMessage());
}

// ---- Naming from the chosen text -------------------------------------------------------

void PoetryPage::RzBitBtn33Click() {
    // The surname must be non-blank and the chosen text non-blank after trimming; either failure
    // shows a message and runs nothing.
    const QString surname = m_surname->text().trimmed();
    if (surname.isEmpty()) {
        qinghe::ShowInfo(QStringLiteral("姓不能为空!"));
        m_surname->setFocus();
        return;
    }
    // The untrimmed text is passed on, so the lines listed as a name's source match the chosen
    // text as it stands.
    const QString text = m_chosen->toPlainText();
    if (text.trimmed().isEmpty()) {
        qinghe::ShowInfo(QStringLiteral("没有选择诗词，请查看已选诗词!"));
        return;
    }
    qinghe::PoetrySettings s;
    s.surname = surname.toStdString();
    // Sex index 0 counts as a boy, and form index 0 is 双字名 in the list built above, which means a
    // two-character given name.
    s.boy = m_birth->sex->currentIndex() == 0;
    s.twoCharGiven = m_form->currentIndex() == 0;
    s.text = text.toStdString();
    s.filterNames = m_filter->isChecked();
    m_favouredNote->Update();  // the boxes as they are now, not a moment ago
    // With the option off, s.elements stays default-constructed.
    if (m_wuxing->isChecked()) {
        std::string favoured = qinghe::FavouredElementsOf(m_elements, *m_birth);
        s.elements = qinghe::PrepareElements(favoured, s.surname);
    }
    // m_running is the keepGoing flag that RunPoetryGeneration checks. It is set before the run,
    // and after the run it tells a stop apart from a normal end.
    m_running = true;
    QListWidget* names = m_lists.lists[0];
    // A busy cursor while the query runs, and the last names stay until the first new one
    // replaces them, so the list is never empty while the page works.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // The guard restores the cursor when this method returns, on every path out of it.
    const auto restore = qScopeGuard([] { QApplication::restoreOverrideCursor(); });
    bool cleared = false, failed = false;
    int found = 0;
    // The index is built once from the same text given to the run; each name then looks up only
    // the lines holding its characters.
    const qinghe::SourceLineIndex sources(s.text);
    try {
        found = qinghe::RunPoetryGeneration(s, m_running, [&](const qinghe::GeneratedName& n) {
            // The first name to arrive clears the previous results. Until then the old list stays
            // on screen.
            if (!cleared) {
                names->clear();
                cleared = true;
            }
            auto* item = new QListWidgetItem(QString::fromStdString(n.Text()), names);
            // n.name is read as the surname followed by the given name, and the surname's byte
            // count is cut off. 李 is three UTF-8 bytes, so 李清扬 gives 清扬.
            const std::string given = n.name.substr(s.surname.size());
            QStringList lines;
            for (const std::string& line : sources.Lines(given))
                lines << QString::fromStdString(line);
            // The tooltip shows one source line per row, while the found-by note joins the same
            // lines with " / ".
            item->setToolTip(lines.join('\n'));
            qinghe::SetFoundBy(item, QStringLiteral("诗词"), lines.join(QStringLiteral(" / ")));
            // "停止起名" takes effect during a long walk.
            if (names->count() % 100 == 0) QCoreApplication::processEvents();
        });
    } catch (const qinghe::ReferenceDbError&) {
        failed = true;  // a failed or stopped query ends the generation without a word
    }
    // When no name arrived, the old results are removed now, so they are not taken for this run's
    // names.
    if (!cleared) names->clear();
    // The hint appears only when the run ended on its own with nothing found: not after a stop
    // (m_running cleared) and not after a failed query.
    if (found == 0 && m_running && !failed) {
        std::string said;
        try {
            // If this lookup fails too, said stays empty and the general kFewPoemNames hint is
            // shown.
            said = qinghe::PoemWordsRuledOut(s);  // the elements may be what left nothing
        } catch (const qinghe::ReferenceDbError&) {
        }
        qinghe::ShowInfo(
            QString::fromStdString(said.empty() ? std::string(qinghe::kFewPoemNames) : said),
            QStringLiteral("起名提示"));
    }
}

// Reloads the full tree with an empty search, shows and selects the poem list tab, and gives the
// chosen-text tab its longer title.
void PoetryPage::ShowPoemList() {
    RzBitBtn32Click();
    m_poemTabs->setTabVisible(0, true);
    m_poemTabs->setCurrentIndex(0);
    // The chosen tab is found by its widget, not by a fixed index.
    m_poemTabs->setTabText(m_poemTabs->indexOf(m_chosenPoemsTab),
                           QStringLiteral("已选诗词(根据诗词内容或自己输入文字自动匹配取名)"));
}

// Copies the generated names into the host's MemoSave.
void PoetryPage::RzBitBtn35Click() {
    qinghe::CopyEntries(m_lists.lists[0], m_host.MemoSave());
}
void PoetryPage::RzBitBtn36Click() {
    qinghe::KeepEntry(m_lists.lists[0], m_lists.lists[1], m_lists.buttons[0][1]);
}
void PoetryPage::RzBitBtn37Click() {
    qinghe::CopyEntries(m_lists.lists[1], m_host.MemoSave());
}
void PoetryPage::RzBitBtn38Click() {
    qinghe::ClearKeptList(m_lists.lists[1]);
}

// Nothing happens when the list has no current entry. The surname passed is the box's text as
// typed, without the trim used for generation.
void PoetryPage::AnalyseEntry(QListWidget* list) {
    if (const auto name = qinghe::CurrentEntryName(list))
        qinghe::OpenNameAnalysis(this, m_surname->text(), *name, *m_birth, m_shared);
}
// Both lists open the same analysis through AnalyseEntry.
void PoetryPage::ListBox3DblClick() {
    AnalyseEntry(m_lists.lists[0]);
}
void PoetryPage::ListBox4DblClick() {
    AnalyseEntry(m_lists.lists[1]);
}
