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

#include "widgets/ShowInfo.h"

namespace qinghe {

namespace {

// Widgets that are no boxes of the user's, though named: the hidden list of shown records.
bool IsKeptBox(const QWidget* w) {
    const QString name = w->objectName();
    return !name.isEmpty() && !name.startsWith(QStringLiteral("qt_")) &&
           name != QStringLiteral("CBName");
}

std::string ValueOf(QWidget* w) {
    if (auto* edit = qobject_cast<QLineEdit*>(w)) return edit->text().toStdString();
    if (auto* box = qobject_cast<QComboBox*>(w)) return box->currentText().toStdString();
    if (auto* tick = qobject_cast<QAbstractButton*>(w)) return tick->isChecked() ? "1" : "0";
    return {};
}

// Sets a box as the user would, so that the page does what it does for the user: a line
// edit is left (its exit handlers run), a choice is picked (activated), a tick or an option
// is clicked. Only what differs from the box's value is set.
void SetValue(QWidget* w, const std::string& value) {
    const QString text = QString::fromStdString(value);
    if (auto* edit = qobject_cast<QLineEdit*>(w)) {
        if (edit->text() == text) return;
        edit->setText(text);
        QFocusEvent left(QEvent::FocusOut, Qt::OtherFocusReason);
        QCoreApplication::sendEvent(edit, &left);
    } else if (auto* box = qobject_cast<QComboBox*>(w)) {
        if (box->currentText() == text) return;
        const int at = box->findText(text);
        if (at >= 0) box->setCurrentIndex(at);
        if (box->isEditable()) box->setEditText(text);
        if (at >= 0) emit box->activated(at);
    } else if (auto* tick = qobject_cast<QAbstractButton*>(w)) {
        // Of a group of options only the chosen one is clicked: the others follow.
        if (tick->isChecked() != (value == "1") &&
            (!qobject_cast<QRadioButton*>(w) || value == "1"))
            tick->click();
    }
}

}  // namespace

PageMemory::PageMemory(QObject* parent, std::vector<Page> pages, QPlainTextEdit* poems,
                       std::filesystem::path store)
    : QObject(parent), m_pages(std::move(pages)), m_poems(poems), m_store(std::move(store)) {
    for (const Page& p : m_pages) m_boxes.push_back(Boxes(p.page));
    KeptState state;
    try {
        state = ReadKeptStore(m_store);
    } catch (const DamagedStore&) {
        try {
            const std::filesystem::path aside = SetAsideDamagedStore(m_store);
            ShowInfo(
                QStringLiteral("保存的已选名字和输入已损坏，已改名为 %1 留存，本次从空白开始。")
                    .arg(QString::fromStdString(aside.string())));
        } catch (const std::exception& e) {
            ShowInfo(QStringLiteral("保存的已选名字和输入已损坏，且无法改名：%1")
                         .arg(QString::fromUtf8(e.what())));
            m_neverWrite = true;
        }
    } catch (const std::runtime_error& e) {
        ShowInfo(QString::fromUtf8(e.what()));
        m_neverWrite = true;  // what could not be read is not written over
    }
    Restore(state);
    Watch();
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

void PageMemory::Restore(const KeptState& state) {
    m_restoring = true;
    for (std::size_t i = 0; i < m_pages.size(); ++i) {
        const Page& p = m_pages[i];
        const auto saved = state.pages.find(p.page->objectName().toStdString());
        if (saved == state.pages.end()) continue;
        for (QWidget* w : m_boxes[i])
            if (const auto v = saved->second.boxes.find(w->objectName().toStdString());
                v != saved->second.boxes.end())
                SetValue(w, v->second);
        if (p.kept != nullptr) {
            p.kept->clear();
            for (const std::string& entry : saved->second.kept)
                p.kept->addItem(QString::fromStdString(entry));
        }
    }
    if (m_poems != nullptr && !state.poems.empty())
        m_poems->setPlainText(QString::fromStdString(state.poems));
    m_restoring = false;
}

void PageMemory::Watch() {
    const auto changed = [this] {
        if (!m_restoring) Save();
    };
    for (std::size_t i = 0; i < m_pages.size(); ++i) {
        const Page& p = m_pages[i];
        for (QWidget* w : m_boxes[i]) {
            if (auto* edit = qobject_cast<QLineEdit*>(w))
                connect(edit, &QLineEdit::textChanged, this, changed);
            else if (auto* box = qobject_cast<QComboBox*>(w))
                connect(box, &QComboBox::currentTextChanged, this, changed);
            else if (auto* tick = qobject_cast<QAbstractButton*>(w))
                connect(tick, &QAbstractButton::toggled, this, changed);
        }
        if (p.kept != nullptr) {
            QAbstractItemModel* model = p.kept->model();
            connect(model, &QAbstractItemModel::rowsInserted, this, changed);
            connect(model, &QAbstractItemModel::rowsRemoved, this, changed);
            connect(model, &QAbstractItemModel::modelReset, this, changed);
            connect(model, &QAbstractItemModel::dataChanged, this, changed);
        }
    }
    if (m_poems != nullptr) connect(m_poems, &QPlainTextEdit::textChanged, this, changed);
}

bool PageMemory::Save() {
    if (m_neverWrite) return false;
    KeptState state;
    for (std::size_t i = 0; i < m_pages.size(); ++i) {
        const Page& p = m_pages[i];
        KeptPage& saved = state.pages[p.page->objectName().toStdString()];
        for (QWidget* w : m_boxes[i]) saved.boxes[w->objectName().toStdString()] = ValueOf(w);
        if (p.kept != nullptr)
            for (int i = 0; i < p.kept->count(); ++i)
                saved.kept.push_back(p.kept->item(i)->text().toStdString());
    }
    if (m_poems != nullptr) state.poems = m_poems->toPlainText().toStdString();
    try {
        WriteKeptStore(m_store, state);
        m_said = false;
        return true;
    } catch (const std::runtime_error& e) {
        if (!m_said)
            ShowInfo(QStringLiteral("无法保存已选名字和输入：%1").arg(QString::fromUtf8(e.what())));
        m_said = true;
        return false;
    }
}

}  // namespace qinghe
