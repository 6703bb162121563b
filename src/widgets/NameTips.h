// What a generated name means, as its tooltip wherever it stands: in a list, a grid or a memo
// of names. The tip is looked up when the mouse rests on the name, never while names are made:
// each given character's reading and meaning, then the line of the poem collection it comes
// from, then any tip the entry had already.
#pragma once

#include <QString>
#include <functional>
#include <optional>
#include <string>

#include "numerology/Meanings.h"

class QAbstractItemView;
class QLabel;
class QPlainTextEdit;
class QTextEdit;
class QWidget;

namespace qinghe {

struct ListTabControls;

// The surname the names of a page were made for, so that a name splits where the page put it.
using SurnameOf = std::function<QString()>;

// Tips on the entries of a list or the rows of a grid, whose name stands in `nameColumn`
// ("张嘉禾(85分)", the score after the name left out).
void AddNameTips(QAbstractItemView* view, SurnameOf surname, int nameColumn = 0);
// Tips on the names of a memo, written one after another with blanks between them.
void AddNameTips(QTextEdit* memo, SurnameOf surname);

// The surname and given name of an entry ("张嘉禾(85分)" or "张嘉禾"): split at the page's
// surname when the name begins with it, else as SplitFullName splits it; nothing for a name
// that does not split.
std::optional<SplitName> SplitEntry(const QString& entry, const QString& surname);

// The tip of a full name: the meaning lines of its given name and the source line; empty when
// nothing is known (or the reference files cannot be read).
QString NameTipText(const QString& fullName, const QString& surname);

// The panel under a page's list tabs that says what the selected name means, without hovering:
// its characters' readings and meanings, its source, and the poem line or idiom it was found
// by. It follows the current entry of each list of `tabs`, and of the views and memos given to
// FollowNames. The tabs and the panel stand in one column, the panel's parent, which the page
// lays out in the tabs' place.
QPlainTextEdit* AddMeaningPanel(const ListTabControls& tabs, const char* name, SurnameOf surname);
// The panel also follows the current row of `view` (its name at `nameColumn`), or the name
// clicked in `memo`.
void FollowNames(QPlainTextEdit* panel, QAbstractItemView* view, SurnameOf surname,
                 int nameColumn = 0);
void FollowNames(QPlainTextEdit* panel, QTextEdit* memo, SurnameOf surname);

// The idioms a name of idiom mode comes from ("知书达理／仪态万方"), each with its sense:
// "知书达理：有学识，懂事理".
QStringList IdiomLines(const QString& idioms);

// The block under a name report that says what the name means: hidden until ShowNameMeaning.
QLabel* NewNameMeaningBlock(QWidget* parent, const QString& name);
// Shows the meaning lines and source line of a given name on the block, as qinghe-cli meaning
// prints them; hides it when nothing is known.
void ShowNameMeaning(QLabel* block, const std::string& given);

}  // namespace qinghe
