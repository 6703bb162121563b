/*
 * Provides tooltips and a meaning panel for generated names. Event filters on the viewports of
 * item views and text edits catch ToolTip events and find the entry under the mouse. The trailing
 * "(score)" is stripped, and the text comes from NameTipText. NameTipText splits the name with
 * SplitEntry and looks up the given name's meaning lines, giving empty text when ReferenceDbError
 * is thrown. The panel is rebuilt on current-item changes, tab switches and memo cursor moves
 * instead of hovering. It adds the poem line or idiom senses read from kSourceRole and kModeRole.
 * The surname is asked of SurnameOf at each lookup, so the page's latest surname is used.
 */
#include "widgets/NameTips.h"

#include <QAbstractItemView>
#include <QEvent>
#include <QHelpEvent>
#include <QItemSelectionModel>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextEdit>
#include <QToolTip>
#include <QVBoxLayout>

#include "generation/ListGeneration.h"
#include "numerology/Meanings.h"
#include "refdata/ReferenceDb.h"
#include "widgets/Controls.h"
#include "widgets/ResultLists.h"

namespace qinghe {

namespace {

// "张嘉禾(85分)" and "张嘉禾" name 张嘉禾.
QString NameOfEntry(const QString& entry) {
    // Without '(' indexOf gives -1, and left(-1) returns the whole string. For "张嘉禾(85分)" it gives
    // 3, so left(3) yields "张嘉禾".
    return entry.left(entry.indexOf(QLatin1Char('('))).trimmed();
}

// Shows the tip of the name at an event's position, followed by the entry's own tip; false
// when there is neither, so that the widget does as it would.
bool ShowTip(QHelpEvent* help, QWidget* over, const QString& name, const SurnameOf& surname,
             const QString& own) {
    // An empty SurnameOf gives an empty surname, so SplitEntry falls back to SplitFullName.
    const QString tip =
        name.isEmpty() ? QString() : NameTipText(name, surname ? surname() : QString());
    // Returning false lets the widget handle the tooltip event as usual.
    if (tip.isEmpty() && own.isEmpty()) return false;
    QToolTip::showText(help->globalPos(),
                       own.isEmpty()   ? tip
                       : tip.isEmpty() ? own
                                       : tip + "\n" + own,
                       over);
    return true;
}

// Constructed with the view as parent, so the view owns it. Its filter sits on the viewport, where
// the tooltip's position is in the coordinates indexAt expects.
class ViewTips : public QObject {
  public:
    ViewTips(QAbstractItemView* view, SurnameOf surname, int nameColumn)
        : QObject(view), m_view(view), m_surname(std::move(surname)), m_column(nameColumn) {}

    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() != QEvent::ToolTip) return false;
        auto* help = static_cast<QHelpEvent*>(event);
        const QModelIndex at = m_view->indexAt(help->pos());
        if (!at.isValid()) return false;
        // The name comes from m_column of the hovered row, but the extra tip comes from the
        // hovered cell itself.
        const QString name = NameOfEntry(at.siblingAtColumn(m_column).data().toString());
        return ShowTip(help, m_view->viewport(), name, m_surname,
                       at.data(Qt::ToolTipRole).toString());
    }

  private:
    QAbstractItemView* m_view;
    SurnameOf m_surname;
    int m_column;
};

// The entry of a memo around a position: the text between the blanks before and after it.
QString EntryAt(const QTextCursor& cursor) {
    // Example: in the line "张嘉禾 李明" at position 5, `from` walks back to 4 and `to` stops at 6,
    // giving "李明". At position 3 the result is "张嘉禾". Between two blanks the result is empty.
    const QString line = cursor.block().text();
    const int at = cursor.positionInBlock();
    int from = at, to = at;
    while (from > 0 && !line.at(from - 1).isSpace()) --from;
    while (to < line.size() && !line.at(to).isSpace()) ++to;
    return line.mid(from, to - from);
}

class MemoTips : public QObject {
  public:
    MemoTips(QTextEdit* memo, SurnameOf surname)
        : QObject(memo), m_memo(memo), m_surname(std::move(surname)) {}

    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() != QEvent::ToolTip) return false;
        auto* help = static_cast<QHelpEvent*>(event);
        const QString entry = EntryAt(m_memo->cursorForPosition(help->pos()));
        // The event is consumed and any open tip is hidden, so hovering over blank space shows
        // nothing.
        if (entry.isEmpty()) {
            QToolTip::hideText();
            return true;
        }
        // Memo entries carry no tip of their own, so only the name's tip is shown.
        return ShowTip(help, m_memo->viewport(), NameOfEntry(entry), m_surname, {});
    }

  private:
    QTextEdit* m_memo;
    SurnameOf m_surname;
};

}  // namespace

void AddNameTips(QAbstractItemView* view, SurnameOf surname, int nameColumn) {
    // The filter object is owned by the view, not by the viewport it watches.
    view->viewport()->installEventFilter(new ViewTips(view, std::move(surname), nameColumn));
}

void AddNameTips(QTextEdit* memo, SurnameOf surname) {
    memo->viewport()->installEventFilter(new MemoTips(memo, std::move(surname)));
}

namespace {

// The meaning lines and the source line of a given name, one a line; empty when the reference
// files cannot be read.
QString MeaningText(const std::string& given) {
    try {
        QStringList lines;
        // NameMeaningLines may throw when reference files are missing, which the catch turns into
        // empty text.
        for (const std::string& line : NameMeaningLines(given))
            lines << QString::fromStdString(line);
        return lines.join(QLatin1Char('\n'));
    } catch (const ReferenceDbError&) {
        return {};
    }
}

}  // namespace

namespace {

// What the panel says of an entry: the name, what its characters mean and its source, then the
// poem line or the idioms (each with its sense) it was found by.
QString PanelText(const QString& entry, const QString& surname, const QString& foundBy,
                  const QString& mode) {
    const QString name = NameOfEntry(entry);
    if (name.isEmpty()) return {};
    QStringList lines{name};
    // The meaning line is added only when something is known of the name.
    if (const QString meaning = NameTipText(name, surname); !meaning.isEmpty()) lines << meaning;
    if (foundBy.isEmpty()) return lines.join(QLatin1Char('\n'));
    // Only the mode text "成语" splits foundBy into idioms with their senses. Any other mode, empty
    // included, shows foundBy as one poem line.
    if (mode == QStringLiteral("成语"))
        for (const QString& idiom : IdiomLines(foundBy)) lines << QStringLiteral("成语：") + idiom;
    else
        lines << QStringLiteral("诗句：") + foundBy;
    return lines.join(QLatin1Char('\n'));
}

void ShowIndex(QPlainTextEdit* panel, const QModelIndex& at, const SurnameOf& surname,
               int nameColumn) {
    // An invalid index, as when the current item is cleared, leaves the panel's text unchanged.
    if (!at.isValid()) return;
    const QModelIndex name = at.siblingAtColumn(nameColumn);
    // The name, source and mode are all read from the name column, whatever cell is current.
    panel->setPlainText(PanelText(name.data().toString(), surname ? surname() : QString(),
                                  name.data(kSourceRole).toString(),
                                  name.data(kModeRole).toString()));
}

}  // namespace

QStringList IdiomLines(const QString& idioms) {
    // Read once, at the first idiom shown; without the reference files the idioms alone.
    static const std::map<std::string, std::string> senses = [] {
        try {
            return LoadIdiomSenses();
        } catch (const ReferenceDbError&) {
            return std::map<std::string, std::string>{};
        }
    }();
    QStringList lines;
    for (const std::string& line : IdiomSenseLines(idioms.toStdString(), senses))
        lines << QString::fromStdString(line);
    return lines;
}

QPlainTextEdit* AddMeaningPanel(const ListTabControls& tabs, const char* name, SurnameOf surname) {
    // The column takes the tabs' parent, and adding the tabs to its layout moves them into the
    // column.
    auto* column = new QWidget(tabs.tabs->parentWidget());
    auto* layout = new QVBoxLayout(column);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(4);
    layout->addWidget(tabs.tabs, 1);
    auto* panel = new QPlainTextEdit(column);
    panel->setObjectName(QString::fromUtf8(name));
    panel->setAccessibleName(QStringLiteral("名字释义"));
    panel->setReadOnly(true);
    panel->setPlaceholderText(QStringLiteral("选中一个名字，这里显示它的字义和出处"));
    // The height is seven text lines plus 12 pixels.
    panel->setFixedHeight(panel->fontMetrics().lineSpacing() * 7 + 12);
    layout->addWidget(panel);
    // The width is the tabs' width at the time of this call. It is not updated later.
    column->setFixedWidth(tabs.tabs->width());
    for (QListWidget* list : tabs.lists) FollowNames(panel, list, surname);
    QObject::connect(tabs.tabs, &QTabWidget::currentChanged, panel,
                     [panel, tabs, surname](int shown) {
                         // Only tabs 0 and 1 update the panel, reading the current index of that
                         // list. A value of -1, meaning no tab, is ignored.
                         if (shown >= 0 && shown < 2)
                             ShowIndex(panel, tabs.lists[shown]->currentIndex(), surname, 0);
                     });
    return panel;
}

void FollowNames(QPlainTextEdit* panel, QAbstractItemView* view, SurnameOf surname,
                 int nameColumn) {
    // The connection is made to the view's selection model at call time, and it ends when the
    // panel is destroyed.
    QObject::connect(view->selectionModel(), &QItemSelectionModel::currentChanged, panel,
                     [panel, surname, nameColumn](const QModelIndex& at) {
                         ShowIndex(panel, at, surname, nameColumn);
                     });
}

void FollowNames(QPlainTextEdit* panel, QTextEdit* memo, SurnameOf surname) {
    // Any cursor move, from a click or from typing, updates the panel. A cursor on a blank keeps
    // the previous text.
    QObject::connect(memo, &QTextEdit::cursorPositionChanged, panel, [panel, memo, surname] {
        const QString entry = EntryAt(memo->textCursor());
        if (!entry.isEmpty())
            panel->setPlainText(PanelText(entry, surname ? surname() : QString(), {}, {}));
    });
}

QLabel* NewNameMeaningBlock(QWidget* parent, const QString& name) {
    auto* block = new QLabel(parent);
    block->setObjectName(name);
    block->setWordWrap(true);
    block->setTextInteractionFlags(Qt::TextSelectableByMouse);
    // The desktop's colours, light or dark: a box set off from the window as its lists are.
    block->setStyleSheet(
        QStringLiteral("QLabel { background: palette(alternate-base); color: "
                       "palette(text); border: 1px solid palette(mid); "
                       "padding: 4px; }"));
    block->hide();
    return block;
}

void ShowNameMeaning(QLabel* block, const std::string& given) {
    const QString text = MeaningText(given);
    block->setText(text);
    // Empty text means nothing is known or the files were unreadable, and the block is then
    // hidden.
    block->setVisible(!text.isEmpty());
}

std::optional<SplitName> SplitEntry(const QString& entry, const QString& surname) {
    const std::string name = NameOfEntry(entry).toStdString();
    const std::string family = surname.trimmed().toStdString();
    // Sizes are in UTF-8 bytes. Example: surname " 张 " trims to "张" (3 bytes) and name "张嘉禾" is 9
    // bytes, giving {"张", "嘉禾"}. A name equal to the surname would leave no given name, so it goes
    // to SplitFullName.
    if (!family.empty() && name.size() > family.size() && name.starts_with(family))
        return SplitName{family, name.substr(family.size())};
    return SplitFullName(name);
}

QString NameTipText(const QString& fullName, const QString& surname) {
    const std::optional<SplitName> split = SplitEntry(fullName, surname);
    // Returns empty text for a name that does not split.
    return split ? MeaningText(split->given) : QString();
}

}  // namespace qinghe
