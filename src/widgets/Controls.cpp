// Sizes follow the window font: edits and panels are measured in Chinese characters, so
// they stay wide enough at any scale.
#include "widgets/Controls.h"

#include <QAbstractButton>
#include <QBoxLayout>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QEvent>
#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTextEdit>

#include "print/ProgramFonts.h"

namespace qinghe {

QPushButton* NewButton(QWidget* parent, const char* name, const char* caption) {
    auto* b = new QPushButton(QString::fromUtf8(caption), parent);
    b->setObjectName(QString::fromUtf8(name));
    // Without auto-default, the button does not become a dialog's default and take the Return key
    // pressed in an edit.
    b->setAutoDefault(false);
    return b;
}

QLabel* NewLabel(QWidget* parent, const char* text) {
    return new QLabel(QString::fromUtf8(text), parent);
}

QLabel* NewLabelFor(QWidget* parent, const char* text, QWidget* box, const char* spoken) {
    QLabel* label = NewLabel(parent, text);
    label->setBuddy(box);
    // With no spoken text, the visible text serves as the accessible name of both the label and
    // the box.
    const QString name = QString::fromUtf8(spoken != nullptr ? spoken : text);
    label->setAccessibleName(name);
    box->setAccessibleName(name);
    return label;
}

QLineEdit* NewEdit(QWidget* parent, const char* name, int maxChars, int shownChars,
                   const char* text) {
    auto* e = new QLineEdit(QString::fromUtf8(text), parent);
    e->setObjectName(QString::fromUtf8(name));
    e->setMaxLength(maxChars);
    // The width is that of shownChars copies of one Chinese character, plus 12 pixels for the
    // frame. For example, 4 characters 16 pixels wide give 76. Setting the same minimum and
    // maximum fixes the width.
    const int wide = e->fontMetrics().horizontalAdvance(QString(shownChars, QChar(0x4E2D)));
    e->setMinimumWidth(wide + 12);
    e->setMaximumWidth(wide + 12);
    return e;
}

QCheckBox* NewCheck(QWidget* parent, const char* name, const char* caption, bool checked) {
    auto* c = new QCheckBox(QString::fromUtf8(caption), parent);
    c->setObjectName(QString::fromUtf8(name));
    c->setChecked(checked);
    return c;
}

QListWidget* NewResultList(QWidget* parent, const char* name) {
    auto* l = new QListWidget(parent);
    l->setObjectName(QString::fromUtf8(name));
    // Result lists grow to a hundred thousand names: one line height for all keeps adding
    // rows from re-measuring every row.
    l->setUniformItemSizes(true);
    // Batched layout places items in batches, so the view stays responsive while a large list
    // fills.
    l->setLayoutMode(QListView::Batched);
    return l;
}

QPlainTextEdit* NewMemo(QWidget* parent, const char* name, bool readOnly) {
    auto* m = new QPlainTextEdit(parent);
    m->setObjectName(QString::fromUtf8(name));
    m->setReadOnly(readOnly);
    m->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    return m;
}

QHBoxLayout* NewRow(QBoxLayout* parent) {
    auto* row = new QHBoxLayout;
    row->setSpacing(4);
    parent->addLayout(row);
    return row;
}

namespace {

// Parented to the control, so the filter is deleted with it and needs no owner of its own.
class ExitFilter : public QObject {
  public:
    ExitFilter(QWidget* control, std::function<void()> handler)
        : QObject(control), m_handler(std::move(handler)) {
        control->installEventFilter(this);
    }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::FocusOut) m_handler();
        // The event is passed on, not consumed, so the control still handles its own focus loss
        // after the handler runs.
        return QObject::eventFilter(watched, event);
    }

  private:
    std::function<void()> m_handler;
};

}  // namespace

void OnExit(QWidget* control, std::function<void()> handler) {
    // Ownership passes to the control through the QObject parent; each call adds another filter
    // and so another handler.
    new ExitFilter(control, std::move(handler));
}

template <typename T>
T* AsReport(T* area) {
    area->setFont(ReportFont());
    return area;
}
// The template is defined in this file, so only these two explicitly instantiated types can be
// used from other files.
template QPlainTextEdit* AsReport(QPlainTextEdit*);
template QTextEdit* AsReport(QTextEdit*);

ElementBoxes AddElementBoxes(QWidget* parent, QBoxLayout* row, const char* caption, int n) {
    row->addWidget(NewLabel(parent, caption));
    static const char* const kPinyin[5] = {"jin", "mu", "shui", "huo", "tu"};
    ElementBoxes e;
    for (int i = 0; i < 5; ++i) {
        // Names follow the pinyin order with n appended: n = 1 gives jin1, mu1, shui1, huo1, tu1.
        const QByteArray name = QByteArray(kPinyin[i]) + QByteArray::number(n);
        e.boxes[i] = NewCheck(parent, name.constData(), kElementNames[i], false);
        // Heard as "第一字五行包括金", not as one of two boxes "金".
        e.boxes[i]->setAccessibleName(QString::fromUtf8(caption) + kElementNames[i]);
        row->addWidget(e.boxes[i]);
    }
    return e;
}

ListTabControls NewListTabs(QWidget* parent, const char* name, const ListTab (&tabs)[2]) {
    ListTabControls c;
    c.tabs = new QTabWidget(parent);
    c.tabs->setObjectName(QString::fromUtf8(name));
    for (int i = 0; i < 2; ++i) {
        const ListTab& t = tabs[i];
        auto* page = new QWidget(c.tabs);
        auto* column = new QVBoxLayout(page);
        column->setContentsMargins(2, 2, 2, 2);
        c.lists[i] = NewResultList(page, t.list);
        c.lists[i]->setAccessibleName(QString::fromUtf8(t.caption));
        column->addWidget(c.lists[i], 1);
        auto* buttons = NewRow(column);
        c.buttons[i][0] = NewButton(page, t.button1Name, t.button1);
        c.buttons[i][1] = NewButton(page, t.button2Name, t.button2);
        buttons->addWidget(c.buttons[i][0]);
        buttons->addWidget(c.buttons[i][1]);
        c.tabs->addTab(page, QString::fromUtf8(t.caption));
    }
    // Fixes the side panel at 15 Chinese character advances of its font, whatever the width of its
    // lists or tabs.
    c.tabs->setFixedWidth(c.tabs->fontMetrics().horizontalAdvance(QString(15, QChar(0x4E2D))));
    return c;
}

std::string BoxValue(QWidget* w) {
    if (auto* edit = qobject_cast<QLineEdit*>(w)) return edit->text().toStdString();
    if (auto* box = qobject_cast<QComboBox*>(w)) return box->currentText().toStdString();
    // Check boxes and radio buttons are both QAbstractButtons, so both read as "1" or "0". Any
    // other widget reads as an empty string.
    if (auto* tick = qobject_cast<QAbstractButton*>(w)) return tick->isChecked() ? "1" : "0";
    if (auto* memo = qobject_cast<QPlainTextEdit*>(w)) return memo->toPlainText().toStdString();
    return {};
}

// Uses the same type checks in the same order as BoxValue. A widget of any other type gets no
// connection.
void OnBoxChanged(QWidget* w, QObject* context, const std::function<void()>& changed) {
    if (auto* edit = qobject_cast<QLineEdit*>(w))
        QObject::connect(edit, &QLineEdit::textChanged, context, changed);
    else if (auto* box = qobject_cast<QComboBox*>(w))
        QObject::connect(box, &QComboBox::currentTextChanged, context, changed);
    else if (auto* tick = qobject_cast<QAbstractButton*>(w))
        QObject::connect(tick, &QAbstractButton::toggled, context, changed);
    else if (auto* memo = qobject_cast<QPlainTextEdit*>(w))
        QObject::connect(memo, &QPlainTextEdit::textChanged, context, changed);
}

void SetBoxAsTheUserWould(QWidget* w, const std::string& value) {
    const QString text = QString::fromStdString(value);
    if (auto* edit = qobject_cast<QLineEdit*>(w)) {
        // An unchanged text returns early, so no FocusOut is sent and the exit handlers do not
        // run.
        if (edit->text() == text) return;
        edit->setText(text);
        QFocusEvent left(QEvent::FocusOut, Qt::OtherFocusReason);
        // A synthetic FocusOut reaches the filters installed by OnExit, so the page's exit
        // handlers run as if the user had left the edit.
        QCoreApplication::sendEvent(edit, &left);
    } else if (auto* box = qobject_cast<QComboBox*>(w)) {
        if (box->currentText() == text) return;
        const int at = box->findText(text);
        if (at >= 0) box->setCurrentIndex(at);
        if (box->isEditable()) box->setEditText(text);
        // setCurrentIndex alone does not emit activated, which Qt reserves for user picks, so it
        // is emitted by hand. Text not found in the list only sets an editable box's edit text,
        // and emits nothing.
        if (at >= 0) emit box->activated(at);
    } else if (auto* tick = qobject_cast<QAbstractButton*>(w)) {
        // Of a group of options only the chosen one is clicked: the others follow.
        if (tick->isChecked() != (value == "1") &&
            (!qobject_cast<QRadioButton*>(w) || value == "1"))
            tick->click();
    } else if (auto* memo = qobject_cast<QPlainTextEdit*>(w)) {
        // setPlainText emits textChanged, so OnBoxChanged handlers still run for a memo.
        if (memo->toPlainText() != text) memo->setPlainText(text);
    }
}

}  // namespace qinghe
