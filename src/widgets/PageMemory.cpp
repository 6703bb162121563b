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
#include <algorithm>
#include <chrono>

#include "widgets/Controls.h"
#include "widgets/ShowInfo.h"

namespace qinghe {

namespace {

// Boxes are written this long after the last keystroke.
constexpr int kPauseMs = 400;
// How often the database is asked whether another connection changed it.
constexpr int kPollMs = 1000;

// Widgets that are no boxes of the user's, though named: the hidden list of shown records.
bool IsKeptBox(const QWidget* w) {
    const QString name = w->objectName();
    return !name.isEmpty() && !name.startsWith(QStringLiteral("qt_")) &&
           name != QStringLiteral("CBName");
}

// The list holding `entries`, put in at once (a list of many names is no slower to show).
void Show(QListWidget* list, const std::vector<std::string>& entries) {
    QStringList texts;
    texts.reserve(static_cast<qsizetype>(entries.size()));
    for (const std::string& entry : entries) texts << QString::fromStdString(entry);
    list->clear();
    list->addItems(texts);
}

// The entries of rows `first` to `last`.
std::vector<std::string> EntriesOf(const QListWidget* list, int first, int last) {
    std::vector<std::string> entries;
    for (int row = first; row <= last; ++row)
        if (const QListWidgetItem* item = list->item(row))
            entries.push_back(item->text().toStdString());
    return entries;
}

}  // namespace

PageMemory::PageMemory(QObject* parent, std::vector<Page> pages, QPlainTextEdit* poems,
                       CurrentBirth* birth, const std::filesystem::path& database,
                       const std::filesystem::path& oldStore)
    : QObject(parent), m_pages(std::move(pages)), m_birth(birth) {
    for (const Page& p : m_pages) {
        m_boxes.push_back(Boxes(p.page));
        if (poems != nullptr && p.page->isAncestorOf(poems)) m_boxes.back().push_back(poems);
    }
    m_written.resize(m_pages.size());
    UserData data = OpenUserData(database, oldStore);
    m_db = std::move(data.db);
    if (!data.notes.empty()) {
        QStringList notes;
        for (const std::string& note : data.notes) notes << QString::fromStdString(note);
        ShowInfo(notes.join('\n'));
    }
    if (m_db == nullptr) return;
    if (m_db->ReadOnly()) m_said = true;  // said among the notes
    try {
        Restore();
    } catch (const UserDbError& e) {
        Failed(e);
    }
    Watch();
}

PageMemory::~PageMemory() {
    Save();  // the last pause in typing may not have ended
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
    m_version = m_db->DataVersion();
    for (std::size_t i = 0; i < m_pages.size(); ++i) {
        const Page& p = m_pages[i];
        const std::string page = p.page->objectName().toStdString();
        m_written[i] = m_db->Boxes(page);
        for (QWidget* w : m_boxes[i])
            if (const auto v = m_written[i].find(w->objectName().toStdString());
                v != m_written[i].end())
                SetBoxAsTheUserWould(w, v->second);
        if (p.kept != nullptr) Show(p.kept, m_db->KeptEntries(page));
    }
    if (m_birth != nullptr) {
        m_birthWritten = ReadCurrentBirth(*m_db);
        if (m_birthWritten)
            m_birth->Set(*m_birthWritten);
        else if (!m_pages.empty())
            m_birth->TakeFrom(m_pages.front().page);  // kept before births were one
    }
    m_restoring = false;
}

void PageMemory::Watch() {
    m_pause.setSingleShot(true);
    m_pause.setInterval(kPauseMs);
    connect(&m_pause, &QTimer::timeout, this, &PageMemory::Save);
    const auto changed = [this] {
        if (!m_restoring) m_pause.start();
    };
    for (std::size_t i = 0; i < m_pages.size(); ++i) {
        const Page& p = m_pages[i];
        for (QWidget* w : m_boxes[i]) OnBoxChanged(w, this, changed);
        if (QListWidget* list = p.kept) {
            // The rows this window adds and takes off, as they come and go.
            QAbstractItemModel* model = list->model();
            connect(model, &QAbstractItemModel::rowsInserted, this,
                    [this, i, list](const QModelIndex&, int first, int last) {
                        KeptChanged(i, EntriesOf(list, first, last), {});
                    });
            connect(model, &QAbstractItemModel::rowsAboutToBeRemoved, this,
                    [this, i, list](const QModelIndex&, int first, int last) {
                        KeptChanged(i, {}, EntriesOf(list, first, last));
                    });
            connect(model, &QAbstractItemModel::modelAboutToBeReset, this,
                    [this, i, list] { KeptChanged(i, {}, EntriesOf(list, 0, list->count() - 1)); });
        }
    }
    if (m_birth != nullptr)
        m_birth->OnChange([this](const Birth&) {
            if (!m_restoring) m_pause.start();
        });
    m_poll.setInterval(kPollMs);
    connect(&m_poll, &QTimer::timeout, this, &PageMemory::Refresh);
    m_poll.start();
}

// Only what this window added and removed is written: a name another window kept meanwhile,
// not yet shown here, stays kept.
void PageMemory::KeptChanged(std::size_t i, const std::vector<std::string>& added,
                             const std::vector<std::string>& removed) {
    if (m_db == nullptr || m_restoring || (added.empty() && removed.empty())) return;
    try {
        m_db->ChangeKept(
            m_pages[i].page->objectName().toStdString(), added, removed,
            std::chrono::floor<std::chrono::seconds>(std::chrono::system_clock::now()));
        m_said = false;
    } catch (const UserDbError& e) {
        Failed(e);
    }
}

void PageMemory::Refresh() {
    if (m_db == nullptr) return;
    try {
        const std::int64_t version = m_db->DataVersion();
        if (version == m_version) return;
        m_version = version;
        for (std::size_t i = 0; i < m_pages.size(); ++i) {
            QListWidget* list = m_pages[i].kept;
            if (list == nullptr) continue;
            const std::vector<std::string> stored =
                m_db->KeptEntries(m_pages[i].page->objectName().toStdString());
            if (stored == EntriesOf(list, 0, list->count() - 1)) continue;
            const QString current = list->currentItem() ? list->currentItem()->text() : QString();
            m_restoring = true;
            Show(list, stored);
            if (const auto found = list->findItems(current, Qt::MatchExactly); !found.isEmpty())
                list->setCurrentItem(found.front());
            m_restoring = false;
        }
        if (m_others) m_others();
    } catch (const UserDbError&) {
        // Read again at the next check; a write failure is what the user is told of.
    }
}

bool PageMemory::Save() {
    m_pause.stop();
    if (m_db == nullptr || m_db->ReadOnly()) return false;
    std::vector<std::map<std::string, std::string>> changed(m_pages.size());
    for (std::size_t i = 0; i < m_pages.size(); ++i)
        for (QWidget* w : m_boxes[i]) {
            const std::string name = w->objectName().toStdString();
            std::string value = BoxValue(w);
            if (const auto was = m_written[i].find(name);
                was == m_written[i].end() || was->second != value)
                changed[i].emplace(name, std::move(value));
        }
    const bool birthChanged = m_birth != nullptr && m_birthWritten != m_birth->Get();
    if (!birthChanged &&
        std::all_of(changed.begin(), changed.end(), [](const auto& c) { return c.empty(); }))
        return true;
    try {
        m_db->InOneTransaction([&] {
            if (birthChanged)
                WriteCurrentBirth(
                    *m_db, m_birth->Get(),
                    std::chrono::floor<std::chrono::seconds>(std::chrono::system_clock::now()));
            for (std::size_t i = 0; i < m_pages.size(); ++i)
                if (!changed[i].empty())
                    m_db->SetBoxes(m_pages[i].page->objectName().toStdString(), changed[i]);
        });
    } catch (const UserDbError& e) {
        Failed(e);
        return false;
    }
    for (std::size_t i = 0; i < m_pages.size(); ++i)
        for (auto& [name, value] : changed[i]) m_written[i][name] = std::move(value);
    if (birthChanged) m_birthWritten = m_birth->Get();
    m_said = false;
    return true;
}

void PageMemory::Failed(const std::exception& e) {
    if (!m_said)
        ShowInfo(QStringLiteral("%1。在此问题解决之前，改动不会保存。")
                     .arg(QString::fromUtf8(e.what())));
    m_said = true;
}

}  // namespace qinghe
