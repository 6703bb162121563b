#include "widgets/NameTips.h"

#include <QAbstractItemView>
#include <QEvent>
#include <QHelpEvent>
#include <QLabel>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextEdit>
#include <QToolTip>

#include "numerology/Meanings.h"
#include "refdata/ReferenceDb.h"

namespace qinghe {

namespace {

// "张嘉禾(85分)" and "张嘉禾" name 张嘉禾.
QString NameOfEntry(const QString& entry) {
    return entry.left(entry.indexOf(QLatin1Char('('))).trimmed();
}

// Shows the tip of the name at an event's position, followed by the entry's own tip; false
// when there is neither, so that the widget does as it would.
bool ShowTip(QHelpEvent* help, QWidget* over, const QString& name, const SurnameOf& surname,
             const QString& own) {
    const QString tip =
        name.isEmpty() ? QString() : NameTipText(name, surname ? surname() : QString());
    if (tip.isEmpty() && own.isEmpty()) return false;
    QToolTip::showText(help->globalPos(),
                       own.isEmpty()   ? tip
                       : tip.isEmpty() ? own
                                       : tip + "\n" + own,
                       over);
    return true;
}

class ViewTips : public QObject {
  public:
    ViewTips(QAbstractItemView* view, SurnameOf surname, int nameColumn)
        : QObject(view), m_view(view), m_surname(std::move(surname)), m_column(nameColumn) {}

    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() != QEvent::ToolTip) return false;
        auto* help = static_cast<QHelpEvent*>(event);
        const QModelIndex at = m_view->indexAt(help->pos());
        if (!at.isValid()) return false;
        const QString name = NameOfEntry(at.siblingAtColumn(m_column).data().toString());
        return ShowTip(help, m_view->viewport(), name, m_surname,
                       at.data(Qt::ToolTipRole).toString());
    }

  private:
    QAbstractItemView* m_view;
    SurnameOf m_surname;
    int m_column;
};

class MemoTips : public QObject {
  public:
    MemoTips(QTextEdit* memo, SurnameOf surname)
        : QObject(memo), m_memo(memo), m_surname(std::move(surname)) {}

    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() != QEvent::ToolTip) return false;
        auto* help = static_cast<QHelpEvent*>(event);
        const QTextCursor cursor = m_memo->cursorForPosition(help->pos());
        const QString line = cursor.block().text();
        const int at = cursor.positionInBlock();
        // The entry around the position: the text between the blanks before and after it.
        int from = at, to = at;
        while (from > 0 && !line.at(from - 1).isSpace()) --from;
        while (to < line.size() && !line.at(to).isSpace()) ++to;
        if (from == to) {
            QToolTip::hideText();
            return true;
        }
        return ShowTip(help, m_memo->viewport(), NameOfEntry(line.mid(from, to - from)), m_surname,
                       {});
    }

  private:
    QTextEdit* m_memo;
    SurnameOf m_surname;
};

}  // namespace

void AddNameTips(QAbstractItemView* view, SurnameOf surname, int nameColumn) {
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
        for (const std::string& line : NameMeaningLines(given))
            lines << QString::fromStdString(line);
        return lines.join(QLatin1Char('\n'));
    } catch (const ReferenceDbError&) {
        return {};
    }
}

}  // namespace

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
    block->setVisible(!text.isEmpty());
}

std::optional<SplitName> SplitEntry(const QString& entry, const QString& surname) {
    const std::string name = NameOfEntry(entry).toStdString();
    const std::string family = surname.trimmed().toStdString();
    if (!family.empty() && name.size() > family.size() && name.starts_with(family))
        return SplitName{family, name.substr(family.size())};
    return SplitFullName(name);
}

QString NameTipText(const QString& fullName, const QString& surname) {
    const std::optional<SplitName> split = SplitEntry(fullName, surname);
    return split ? MeaningText(split->given) : QString();
}

}  // namespace qinghe
