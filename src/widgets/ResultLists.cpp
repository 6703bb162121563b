// The clipboard gets CR LF line ends, as the lists' texts are pasted into other programs.
#include "widgets/ResultLists.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QToolTip>
#include <algorithm>
#include <memory>
#include <optional>
#include <utility>

#include "widgets/ShowInfo.h"

namespace qinghe {

// Both strings are stored as item data under the two roles. QListWidgetItem::clone copies the
// item's data, so the clones that KeepEntry and KeptLists make carry them along.
void SetFoundBy(QListWidgetItem* item, const QString& mode, const QString& source) {
    item->setData(kModeRole, mode);
    item->setData(kSourceRole, source);
}

// Wires each list's model so that a change in one list is repeated in the others. Inserted rows
// are cloned into the same rows of every other list, removed rows are deleted there, and a reset
// clears them. The connections use `this` as their context, so they end when KeptLists is
// destroyed.
KeptLists::KeptLists(QObject* parent, const std::vector<QListWidget*>& lists) : QObject(parent) {
    for (QListWidget* list : lists) {
        m_lists.emplace_back(list);
        QAbstractItemModel* model = list->model();
        connect(model, &QAbstractItemModel::rowsInserted, this,
                [this, list](const QModelIndex&, int first, int last) {
                    // The rows first..last already exist in `list` when rowsInserted fires, so
                    // list->item(row) is valid. Cloning gives each other list its own item.
                    ToOthers(list, [&](QListWidget* other) {
                        for (int row = first; row <= last; ++row)
                            other->insertItem(row, list->item(row)->clone());
                    });
                });
        connect(model, &QAbstractItemModel::rowsAboutToBeRemoved, this,
                [this, list](const QModelIndex&, int first, int last) {
                    ToOthers(list, [&](QListWidget* other) {
                        // Going from last down to first keeps the lower row numbers in place while
                        // items are taken out. takeItem hands the item back, so delete frees it.
                        for (int row = last; row >= first; --row) delete other->takeItem(row);
                    });
                });
        connect(model, &QAbstractItemModel::modelAboutToBeReset, this,
                [this, list] { ToOthers(list, [](QListWidget* other) { other->clear(); }); });
    }
}

std::vector<QListWidget*> KeptLists::Lists() const {
    std::vector<QListWidget*> lists;
    // A QPointer turns null once its list is destroyed, so destroyed lists are left out and
    // callers only ever get live ones.
    for (const QPointer<QListWidget>& list : m_lists)
        if (list) lists.push_back(list);
    return lists;
}

// A list being taken down (its items go as it goes) changes no other.
template <typename Change>
void KeptLists::ToOthers(const QListWidget* changed, Change change) {
    const std::vector<QListWidget*> lists = Lists();
    // m_quiet stops the echo. Inserting into another list fires that list's own rowsInserted,
    // which would copy the rows back; inside Quietly that handler returns at once.
    if (m_quiet || std::find(lists.begin(), lists.end(), changed) == lists.end()) return;
    Quietly([&] {
        for (QListWidget* list : lists)
            if (list != changed) change(list);
    });
}

void KeptLists::Quietly(const std::function<void()>& change) {
    // The previous flag is saved and restored rather than cleared, so nested calls leave m_quiet
    // set until the outermost one ends.
    const bool was = m_quiet;
    m_quiet = true;
    change();
    m_quiet = was;
}

void KeepEntry(QListWidget* from, QListWidget* to, QWidget* button) {
    if (from->count() == 0) return;
    const QListWidgetItem* item = from->currentItem();
    // Needs a current item that is also selected; otherwise nothing is added and no tip is shown.
    if (item == nullptr || !item->isSelected()) return;
    const QString entry = item->text();
    // indexOf gives -1 when there is no '(', and left(-1) returns the whole text, so an entry
    // without a bracket compares by its full text. "张嘉禾(85分)" compares as "张嘉禾".
    const QString name = entry.left(entry.indexOf(QLatin1Char('(')));
    bool kept = false;
    for (int i = 0; i < to->count() && !kept; ++i) {
        const QString other = to->item(i)->text();
        kept = other.left(other.indexOf(QLatin1Char('('))) == name;
    }
    if (!kept) to->addItem(item->clone());
    if (button == nullptr) return;
    const QString said = kept
                             ? QStringLiteral("%1 已在已选名字中").arg(name)
                             : QStringLiteral("已添加 %1（已选 %2 个）").arg(name).arg(to->count());
    button->setProperty("qinghe_said", said);  // what the tip said, for tests
    // The tip is placed one button height above the button's top-left corner.
    QToolTip::showText(button->mapToGlobal(QPoint(0, -button->height())), said, button);
}

namespace {

// Delete, Backspace and Ctrl+Z on a kept list, and its context menu.
class EntryRemover : public QObject {
  public:
    // A child of the list, so it is destroyed with the list. It keeps one removed entry at a time.
    explicit EntryRemover(QListWidget* list) : QObject(list), m_list(list) {
        list->installEventFilter(this);
        list->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(list, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
            QMenu menu(m_list);
            QAction* remove = menu.addAction(QStringLiteral("移除"));
            remove->setEnabled(m_list->itemAt(at) != nullptr);
            QAction* undo = menu.addAction(QStringLiteral("撤销移除"));
            undo->setEnabled(m_removed.has_value());
            const QAction* chosen = menu.exec(m_list->viewport()->mapToGlobal(at));
            // The row is looked up at the point that was clicked, not taken from the current row.
            // 移除 is disabled when no item is there.
            if (chosen == remove) Remove(m_list->row(m_list->itemAt(at)));
            if (chosen == undo) Undo();
        });
    }

  protected:
    bool eventFilter(QObject*, QEvent* event) override {
        // Only key presses are filtered. Undo and the two delete keys are consumed by returning
        // true; every other key passes on to the list.
        if (event->type() != QEvent::KeyPress) return false;
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->matches(QKeySequence::Undo)) {
            Undo();
            return true;
        }
        if (key->key() != Qt::Key_Delete && key->key() != Qt::Key_Backspace) return false;
        Remove(m_list->currentRow());
        return true;
    }

  private:
    void Remove(int row) {
        if (row < 0 || row >= m_list->count()) return;
        // Taken out of the list before it is kept: whoever watches the list sees it go.
        QListWidgetItem* item = m_list->takeItem(row);
        // A new removal replaces the earlier one, and the unique_ptr deletes the earlier item, so
        // only the latest removal can be undone.
        m_removed = {row, std::unique_ptr<QListWidgetItem>(item)};
    }
    void Undo() {
        if (!m_removed) return;
        // The row is clamped to the current count, so if the list has shrunk since, the entry goes
        // to the end. release hands ownership to the list.
        const int row = std::min(m_removed->first, m_list->count());
        m_list->insertItem(row, m_removed->second.release());
        m_list->setCurrentRow(row);
        m_removed.reset();
    }

    QListWidget* m_list;
    // The last entry removed, with what it was found by, and its row.
    std::optional<std::pair<int, std::unique_ptr<QListWidgetItem>>> m_removed;
};

}  // namespace

void LetRemoveEntries(QListWidget* kept) {
    new EntryRemover(kept);
}

void ClearKeptList(QListWidget* list) {
    // Three or fewer entries are cleared without asking; four or more need a yes.
    if (list->count() > 3 &&
        !AskYesNo(QStringLiteral("确定要清空已选的%1个名字吗？").arg(list->count())))
        return;
    list->clear();
}

void CopyEntries(QListWidget* list, QPlainTextEdit* memoSave) {
    QStringList entries;
    for (int i = 0; i < list->count(); ++i) entries << list->item(i)->text();
    // memoSave gets LF-joined text with no trailing newline, while the clipboard text ends every
    // entry, the last one included, with CR LF. An empty list gives empty text in both places and
    // still reports success.
    memoSave->setPlainText(entries.join('\n'));
    QString text;
    for (const QString& e : entries) text += e + QStringLiteral("\r\n");
    if (QClipboard* clipboard = QApplication::clipboard()) clipboard->setText(text);
    ShowInfo(QStringLiteral("复制成功！"));
}

std::optional<QString> CurrentEntryName(QListWidget* list) {
    if (list == nullptr || list->count() == 0) return std::nullopt;
    const QListWidgetItem* item = list->currentItem();
    if (item == nullptr) return std::nullopt;
    const QString entry = item->text();
    const qsizetype bracket = entry.indexOf(QLatin1Char('('));
    // A "(" at position 0 also gives an empty name.
    return bracket < 0 ? QString() : entry.left(bracket);
}

}  // namespace qinghe
