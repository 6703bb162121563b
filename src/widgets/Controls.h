// The controls every page builds the same way: buttons, labels, one-line edits sized in
// Chinese characters, check boxes, result lists, memos, rows, the five element boxes and
// the side panel of two result lists. Each control gets its objectName at birth.
#pragma once

#include <QString>
#include <functional>
#include <string>

class QBoxLayout;
class QCheckBox;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QListWidget;
class QObject;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;
class QWidget;

namespace qinghe {

QPushButton* NewButton(QWidget* parent, const char* name, const char* caption);
QLabel* NewLabel(QWidget* parent, const char* text);
// The label of `box`: its buddy, which Qt gives screen readers as the box's labelled-by relation
// (on Linux a choice's own name is its value, so the relation is what names it). `spoken` is
// what a reader says where the visible text does not say it ("出生年" for "年"); the box bears
// the same accessible name.
QLabel* NewLabelFor(QWidget* parent, const char* text, QWidget* box, const char* spoken = nullptr);
// An edit of at most `maxChars` characters, wide enough to show `shownChars` Chinese
// characters in the current font.
QLineEdit* NewEdit(QWidget* parent, const char* name, int maxChars, int shownChars,
                   const char* text = "");
QCheckBox* NewCheck(QWidget* parent, const char* name, const char* caption, bool checked);
QListWidget* NewResultList(QWidget* parent, const char* name);
QPlainTextEdit* NewMemo(QWidget* parent, const char* name, bool readOnly);
QHBoxLayout* NewRow(QBoxLayout* parent);

// A box's value as text: a line edit's or a choice's text, "1" or "0" of a tick or an option,
// a memo's text.
std::string BoxValue(QWidget* box);
// Sets a box as the user would, so that the page does what it does for the user: a line edit
// is left (its exit handlers run), a choice is picked (activated), a tick or an option is
// clicked, a memo's text replaced. Only what differs from the box's value is set.
void SetBoxAsTheUserWould(QWidget* box, const std::string& value);

// Runs `changed` (in `context`) whenever the value BoxValue reads of `box` changes.
void OnBoxChanged(QWidget* box, QObject* context, const std::function<void()>& changed);

// Runs `handler` whenever `control` loses the focus (the controls' Exit events).
void OnExit(QWidget* control, std::function<void()> handler);

// A report area: the monospaced report font, in which a Chinese character is two ASCII
// widths.
template <typename T>
T* AsReport(T* area);

// The five element boxes 金 木 水 火 土 named jinN, muN, shuiN, huoN, tuN after a caption.
struct ElementBoxes {
    QCheckBox* boxes[5] = {};  // 金 木 水 火 土
};
ElementBoxes AddElementBoxes(QWidget* parent, QBoxLayout* row, const char* caption, int n);
inline constexpr const char* kElementNames[5] = {"金", "木", "水", "火", "土"};

// A side panel of two tabs, each a result list over two buttons.
struct ListTab {
    const char* caption;
    const char* list;
    const char* button1Name;
    const char* button1;
    const char* button2Name;
    const char* button2;
};
struct ListTabControls {
    QTabWidget* tabs = nullptr;
    QListWidget* lists[2] = {};
    QPushButton* buttons[2][2] = {};  // [tab][button]
};
ListTabControls NewListTabs(QWidget* parent, const char* name, const ListTab (&tabs)[2]);

}  // namespace qinghe
