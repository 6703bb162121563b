// The result lists of the naming and poetry pages: keeping an entry in the list beside,
// copying a list to the clipboard (CR LF after every entry) and the name an entry stands
// for, the text before its first "(" ("张嘉禾(85分)" gives 张嘉禾).
#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <functional>
#include <optional>
#include <vector>

class QListWidget;
class QListWidgetItem;
class QPlainTextEdit;
class QWidget;

namespace qinghe {

// What a list entry was found by, as its item's data: the mode (经典, 列表, 成语, 诗词) and the
// source (the poem line or idiom). Kept with it in the shortlist.
inline constexpr int kModeRole = Qt::UserRole + 1;
inline constexpr int kSourceRole = Qt::UserRole + 2;
void SetFoundBy(QListWidgetItem* item, const QString& mode, const QString& source = {});

// The kept lists of the naming and poetry pages, one shortlist shown twice: an entry added to
// or removed from one is added to or removed from the other at the same row.
class KeptLists : public QObject {
  public:
    KeptLists(QObject* parent, const std::vector<QListWidget*>& lists);
    std::vector<QListWidget*> Lists() const;
    // Runs `change`, which changes every list alike, with nothing copied between them.
    void Quietly(const std::function<void()>& change);

  private:
    template <typename Change>
    void ToOthers(const QListWidget* changed, Change change);

    std::vector<QPointer<QListWidget>> m_lists;  // null once gone
    bool m_quiet = false;
};

// Adds the selected entry of `from` to `to`, with what it was found by, unless `to` holds that
// name already, and says which happened in a tip beside `button` ("已添加 林书仪（已选 5 个）",
// "林书仪 已在已选名字中"), as the kept list may be on a tab not shown.
void KeepEntry(QListWidget* from, QListWidget* to, QWidget* button = nullptr);

// A kept list whose entries the user removes one at a time: Delete or Backspace, or 移除 in its
// context menu; Ctrl+Z or 撤销移除 puts the last one removed back where it was.
void LetRemoveEntries(QListWidget* kept);

// Puts the entries on the clipboard, staged in `memoSave` one per line, and says "复制成功！".
void CopyEntries(QListWidget* list, QPlainTextEdit* memoSave);

// Empties a kept list; a list of more than three names only when the user says so
// ("确定要清空已选的N个名字吗？").
void ClearKeptList(QListWidget* list);

// The name of the list's current entry (empty when the entry has no "("); none when the list
// is empty or has no current entry.
std::optional<QString> CurrentEntryName(QListWidget* list);

}  // namespace qinghe
