// The clipboard gets CR LF line ends, as the lists' texts are pasted into other programs.
#include "widgets/ResultLists.h"

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QToolTip>
#include <algorithm>
#include <optional>
#include <utility>

#include "widgets/ShowInfo.h"

namespace qinghe {

void KeepEntry(QListWidget* from, QListWidget* to, QWidget* button) {
    if (from->count() == 0) return;
    const QListWidgetItem* item = from->currentItem();
    if (item == nullptr || !item->isSelected()) return;
    const QString entry = item->text();
    const QString name = entry.left(entry.indexOf(QLatin1Char('(')));
    bool kept = false;
    for (int i = 0; i < to->count() && !kept; ++i) kept = to->item(i)->text() == entry;
    if (!kept) to->addItem(entry);
    if (button == nullptr) return;
    const QString said = kept
                             ? QStringLiteral("%1 已在已选名字中").arg(name)
                             : QStringLiteral("已添加 %1（已选 %2 个）").arg(name).arg(to->count());
    button->setProperty("qinghe_said", said);  // what the tip said, for tests
    QToolTip::showText(button->mapToGlobal(QPoint(0, -button->height())), said, button);
}

namespace {

// Delete, Backspace and Ctrl+Z on a kept list, and its context menu.
class EntryRemover : public QObject {
  public:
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
            if (chosen == remove) Remove(m_list->row(m_list->itemAt(at)));
            if (chosen == undo) Undo();
        });
    }

  protected:
    bool eventFilter(QObject*, QEvent* event) override {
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
        m_removed = {row, m_list->item(row)->text()};
        delete m_list->takeItem(row);
    }
    void Undo() {
        if (!m_removed) return;
        m_list->insertItem(std::min(m_removed->first, m_list->count()), m_removed->second);
        m_list->setCurrentRow(std::min(m_removed->first, m_list->count() - 1));
        m_removed.reset();
    }

    QListWidget* m_list;
    std::optional<std::pair<int, QString>> m_removed;  // the last entry removed and its row
};

}  // namespace

void LetRemoveEntries(QListWidget* kept) {
    new EntryRemover(kept);
}

void ClearKeptList(QListWidget* list) {
    if (list->count() > 3 &&
        !AskYesNo(QStringLiteral("确定要清空已选的%1个名字吗？").arg(list->count())))
        return;
    list->clear();
}

void CopyEntries(QListWidget* list, QPlainTextEdit* memoSave) {
    QStringList entries;
    for (int i = 0; i < list->count(); ++i) entries << list->item(i)->text();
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
    return bracket < 0 ? QString() : entry.left(bracket);
}

}  // namespace qinghe
