/*
 * Stores the pages' controls, their shared birth and the shortlist in UserDb, and restores them.
 * The constructor collects each page's named boxes once, opens the database, shows any notes,
 * restores, then wires the timers. Box and birth changes start a 400 ms single-shot timer. Save
 * then writes, in one transaction, only what differs from m_written. Rows added to or removed from
 * the first kept list are written at once as differences by KeptChanged. Every second, Refresh
 * compares DataVersion and refills the lists when the stored entries differ. m_restoring mutes
 * these reactions while this code fills widgets itself, and m_said limits failure messages to one
 * until a success.
 */
#include "widgets/PageMemory.h"

#include <QAbstractButton>
#include <QAbstractItemModel>
#include <QComboBox>
#include <QCoreApplication>
#include <QFocusEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QSignalBlocker>
#include <algorithm>
#include <chrono>

#include "widgets/Controls.h"
#include "widgets/ResultLists.h"
#include "widgets/ShowInfo.h"

namespace qinghe {

namespace {

// Boxes are written this long after the last keystroke.
constexpr int kPauseMs = 400;
// How often the database is asked whether another connection changed it.
constexpr int kPollMs = 1000;

// Widgets that are no boxes of the user's, though named: the hidden list of shown records.
bool IsKeptBox(const QWidget* w) {
    // Unnamed widgets, Qt's internal "qt_" children and CBName are never stored.
    const QString name = w->objectName();
    return !name.isEmpty() && !name.startsWith(QStringLiteral("qt_")) &&
           name != QStringLiteral("CBName");
}

// Where the window keeps which birth's shortlist it shows.
constexpr std::string_view kWindowBoxes = "TFrmIndex";
// The owner of the shown shortlist is stored as a box named "shortlist" of a pseudo-page named by
// kWindowBoxes.
constexpr std::string_view kShortlistBox = "shortlist";

// The list holding `kept`, put in at once (a list of many names is no slower to show), then
// what each was found by, which no one watching the list shows.
void Show(QListWidget* list, const std::vector<KeptName>& kept) {
    QStringList texts;
    texts.reserve(static_cast<qsizetype>(kept.size()));
    for (const KeptName& k : kept) texts << QString::fromStdString(k.entry);
    // clear resets the model and addItems inserts rows. Callers set m_restoring, so KeptChanged
    // ignores both.
    list->clear();
    list->addItems(texts);
    // The blocker mutes the model's data-change signals while SetFoundBy sets roles on the new
    // items.
    const QSignalBlocker quiet(list->model());
    for (std::size_t i = 0; i < kept.size(); ++i)
        if (!kept[i].mode.empty() || !kept[i].source.empty())
            SetFoundBy(list->item(static_cast<int>(i)), QString::fromStdString(kept[i].mode),
                       QString::fromStdString(kept[i].source));
}

// The entries of rows `first` to `last`, with the mode and source each was found by.
std::vector<KeptName> KeptOf(const QListWidget* list, int first, int last) {
    std::vector<KeptName> kept;
    // For an empty list, `last` is -1 and the loop does not run. Rows without an item are skipped.
    for (int row = first; row <= last; ++row)
        if (const QListWidgetItem* item = list->item(row)) {
            kept.push_back(KeptNameOf(item->text().toStdString()));
            kept.back().mode = item->data(kModeRole).toString().toStdString();
            kept.back().source = item->data(kSourceRole).toString().toStdString();
        }
    return kept;
}

std::vector<std::string> NamesOf(const std::vector<KeptName>& kept) {
    std::vector<std::string> names;
    for (const KeptName& k : kept) names.push_back(k.name);
    return names;
}

std::vector<std::string> EntriesOf(const std::vector<KeptName>& kept) {
    std::vector<std::string> entries;
    for (const KeptName& k : kept) entries.push_back(k.entry);
    return entries;
}

}  // namespace

PageMemory::PageMemory(QObject* parent, std::vector<QWidget*> pages, KeptLists* shortlist,
                       QPlainTextEdit* poems, CurrentBirth* birth,
                       const std::filesystem::path& database, const std::filesystem::path& oldStore)
    : QObject(parent), m_pages(std::move(pages)), m_shortlist(shortlist), m_birth(birth) {
    for (QWidget* page : m_pages) {
        m_boxes.push_back(Boxes(page));
        // The poems edit is no line edit, combo or checkable button, so it is added by hand to the
        // page that contains it.
        if (poems != nullptr && page->isAncestorOf(poems)) m_boxes.back().push_back(poems);
    }
    // m_written is indexed like m_pages and m_boxes, one map per page.
    m_written.resize(m_pages.size());
    UserData data = OpenUserData(database, oldStore);
    m_db = std::move(data.db);
    if (!data.notes.empty()) {
        QStringList notes;
        for (const std::string& note : data.notes) notes << QString::fromStdString(note);
        // Notes are shown even when no database could be opened.
        ShowInfo(notes.join('\n'));
    }
    // Without a database nothing is restored and Watch never starts the timers. Save and Refresh
    // then return at once.
    if (m_db == nullptr) return;
    // A read-only database is already reported among the notes, so later failures stay silent.
    if (m_db->ReadOnly()) m_said = true;  // said among the notes
    try {
        Restore();
    } catch (const UserDbError& e) {
        Failed(e);
    }
    // Watch runs even after a failed Restore, so later changes are still tried.
    Watch();
}

PageMemory::~PageMemory() {
    Save();  // the last pause in typing may not have ended
    // Clearing the callback keeps the birth from calling into this destroyed object.
    if (m_birth != nullptr) m_birth->OnChange({});
}

std::vector<QWidget*> PageMemory::Boxes(QWidget* page) {
    std::vector<QWidget*> boxes;
    for (QWidget* w : page->findChildren<QWidget*>()) {
        if (!IsKeptBox(w)) continue;
        const auto* button = qobject_cast<QAbstractButton*>(w);
        if (qobject_cast<QLineEdit*>(w) || qobject_cast<QComboBox*>(w) ||
            (button != nullptr && button->isCheckable()))
            boxes.push_back(w);
    }
    return boxes;
}

void PageMemory::Restore() {
    m_restoring = true;
    // The version is read before the data, so a change made during the reads shows up at the next
    // Refresh.
    m_version = m_db->DataVersion();
    for (std::size_t i = 0; i < m_pages.size(); ++i) {
        const std::string page = m_pages[i]->objectName().toStdString();
        // What is stored becomes m_written, so the first Save writes only what the user then
        // changes.
        m_written[i] = m_db->Boxes(page);
        for (QWidget* w : m_boxes[i])
            if (const auto v = m_written[i].find(w->objectName().toStdString());
                v != m_written[i].end())
                SetBoxAsTheUserWould(w, v->second);
    }
    // A missing key yields "", the unnamed current birth's shortlist.
    m_owner = m_db->Boxes(kWindowBoxes)[std::string(kShortlistBox)];
    // A stored owner whose birth no longer exists falls back to the unnamed shortlist.
    if (!m_owner.empty() && !m_db->Birth(m_owner)) m_owner.clear();  // deleted meanwhile
    ShowShortlist(m_db->Shortlist(m_owner));
    if (m_birth != nullptr) {
        m_birthWritten = ReadCurrentBirth(*m_db);
        if (m_birthWritten)
            m_birth->Set(*m_birthWritten);
        else if (!m_pages.empty())
            m_birth->TakeFrom(m_pages.front());  // kept before births were one
    }
    m_restoring = false;
}

void PageMemory::Watch() {
    m_pause.setSingleShot(true);
    m_pause.setInterval(kPauseMs);
    connect(&m_pause, &QTimer::timeout, this, &PageMemory::Save);
    const auto changed = [this] {
        // Each change restarts the timer. Keystrokes at 0, 300 and 600 ms lead to a single Save at
        // 1000 ms.
        if (!m_restoring) m_pause.start();
    };
    for (std::size_t i = 0; i < m_pages.size(); ++i)
        for (QWidget* w : m_boxes[i]) OnBoxChanged(w, this, changed);
    // The rows this window adds and takes off, as they come and go. The shortlist's lists
    // change alike: one of them tells.
    if (m_shortlist != nullptr && !m_shortlist->Lists().empty()) {
        QListWidget* list = m_shortlist->Lists().front();
        QAbstractItemModel* model = list->model();
        // The inserted rows are read after they are in the list.
        connect(model, &QAbstractItemModel::rowsInserted, this,
                [this, list](const QModelIndex&, int first, int last) {
                    KeptChanged(KeptOf(list, first, last), {});
                });
        // The removed rows are read just before they go, while their items still exist.
        connect(model, &QAbstractItemModel::rowsAboutToBeRemoved, this,
                [this, list](const QModelIndex&, int first, int last) {
                    KeptChanged({}, NamesOf(KeptOf(list, first, last)));
                });
        // A reset counts as removing every row. Refilling by ShowShortlist is ignored through
        // m_restoring.
        connect(model, &QAbstractItemModel::modelAboutToBeReset, this,
                [this, list] { KeptChanged({}, NamesOf(KeptOf(list, 0, list->count() - 1))); });
    }
    if (m_birth != nullptr)
        m_birth->OnChange([this](const Birth&) {
            if (!m_restoring) m_pause.start();
        });
    m_poll.setInterval(kPollMs);
    connect(&m_poll, &QTimer::timeout, this, &PageMemory::Refresh);
    // The poll runs for the whole life of this object.
    m_poll.start();
}

void PageMemory::ShowShortlist(const std::vector<KeptName>& kept) {
    if (m_shortlist == nullptr) return;
    m_restoring = true;
    m_shortlist->Quietly([&] {
        for (QListWidget* list : m_shortlist->Lists()) {
            // The current entry is matched by its exact text and selected again after the refill.
            const QString current = list->currentItem() ? list->currentItem()->text() : QString();
            Show(list, kept);
            if (const auto found = list->findItems(current, Qt::MatchExactly); !found.isEmpty())
                list->setCurrentItem(found.front());
        }
    });
    m_restoring = false;
}

// Only what this window added and removed is written: a name another window kept meanwhile,
// not yet shown here, stays kept.
void PageMemory::KeptChanged(const std::vector<KeptName>& added,
                             const std::vector<std::string>& removed) {
    // Empty changes, and changes made while restoring, write nothing.
    if (m_db == nullptr || m_restoring || (added.empty() && removed.empty())) return;
    try {
        // The time is floored to whole seconds.
        m_db->ChangeShortlist(
            m_owner, added, removed,
            std::chrono::floor<std::chrono::seconds>(std::chrono::system_clock::now()));
        // A success makes the next failure reported again.
        m_said = false;
    } catch (const UserDbError& e) {
        Failed(e);
    }
}

void PageMemory::SetShortlistOwner(const std::string& birth, bool takeCurrent) {
    if (m_db == nullptr) return;
    try {
        m_db->InOneTransaction([&] {
            // Only a move from the unnamed shortlist to a named birth carries names over. They are
            // copied to the birth and then removed from the unnamed list within one transaction.
            if (takeCurrent && m_owner.empty() && !birth.empty()) {
                // The names kept before the birth had a name are now that birth's.
                const std::vector<KeptName> kept = m_db->Shortlist(m_owner);
                const auto now =
                    std::chrono::floor<std::chrono::seconds>(std::chrono::system_clock::now());
                m_db->ChangeShortlist(birth, kept, {}, now);
                m_db->ChangeShortlist(m_owner, {}, NamesOf(kept), now);
            }
            m_db->SetBoxes(kWindowBoxes, {{std::string(kShortlistBox), birth}});
        });
        // m_owner changes only after the transaction succeeds.
        m_owner = birth;
        ShowShortlist(m_db->Shortlist(m_owner));
    } catch (const UserDbError& e) {
        Failed(e);
    }
}

void PageMemory::Refresh() {
    if (m_db == nullptr) return;
    try {
        const std::int64_t version = m_db->DataVersion();
        // An unchanged version skips all reading.
        if (version == m_version) return;
        m_version = version;
        const std::vector<KeptName> stored = m_db->Shortlist(m_owner);
        const std::vector<QListWidget*> lists =
            m_shortlist != nullptr ? m_shortlist->Lists() : std::vector<QListWidget*>{};
        // Only the entry texts are compared, so a difference in mode or source alone does not
        // refill the lists.
        if (!lists.empty() &&
            EntriesOf(stored) != EntriesOf(KeptOf(lists.front(), 0, lists.front()->count() - 1)))
            ShowShortlist(stored);
        // m_others runs on every version change, even when the shortlist is the same.
        if (m_others) m_others();
    } catch (const UserDbError&) {
        // Read again at the next check; a write failure is what the user is told of.
    }
}

bool PageMemory::Save() {
    // Stopping the timer keeps an explicit Save from being followed by a second timed one.
    m_pause.stop();
    if (m_db == nullptr || m_db->ReadOnly()) return false;
    std::vector<std::map<std::string, std::string>> changed(m_pages.size());
    for (std::size_t i = 0; i < m_pages.size(); ++i)
        for (QWidget* w : m_boxes[i]) {
            const std::string name = w->objectName().toStdString();
            std::string value = BoxValue(w);
            // Example: m_written holds {"Surname":"张"} and the box now reads "李", so
            // {"Surname":"李"} is written. A box never stored before is always written.
            if (const auto was = m_written[i].find(name);
                was == m_written[i].end() || was->second != value)
                changed[i].emplace(name, std::move(value));
        }
    const bool birthChanged = m_birth != nullptr && m_birthWritten != m_birth->Get();
    // With nothing changed, it succeeds without opening a transaction.
    if (!birthChanged &&
        std::all_of(changed.begin(), changed.end(), [](const auto& c) { return c.empty(); }))
        return true;
    try {
        // The birth and every page's boxes commit together or not at all.
        m_db->InOneTransaction([&] {
            if (birthChanged)
                WriteCurrentBirth(
                    *m_db, m_birth->Get(),
                    std::chrono::floor<std::chrono::seconds>(std::chrono::system_clock::now()));
            for (std::size_t i = 0; i < m_pages.size(); ++i)
                if (!changed[i].empty())
                    m_db->SetBoxes(m_pages[i]->objectName().toStdString(), changed[i]);
        });
    } catch (const UserDbError& e) {
        Failed(e);
        return false;
    }
    // m_written is updated only after the commit. After a failure, the same differences are tried
    // again at the next Save.
    for (std::size_t i = 0; i < m_pages.size(); ++i)
        for (auto& [name, value] : changed[i]) m_written[i][name] = std::move(value);
    if (birthChanged) m_birthWritten = m_birth->Get();
    m_said = false;
    return true;
}

void PageMemory::Failed(const std::exception& e) {
    // The message is shown once, and m_said stays set until a write succeeds.
    if (!m_said)
        ShowInfo(QStringLiteral("%1。在此问题解决之前，改动不会保存。")
                     .arg(QString::fromUtf8(e.what())));
    m_said = true;
}

}  // namespace qinghe
