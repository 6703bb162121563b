/*
 * Lets the user pick, save, rename and delete named birth records kept in a user database, from an
 * editable combo box and three buttons. The database is fetched through the `db` callback at every
 * action, so the bar does nothing while that callback returns null. Picking a record sets the
 * shared CurrentBirth from it, and saving stores the current birth. Both report the name through
 * m_onChosen, with a flag that is true only after a save. Every successful change is followed by
 * Reload, which refills the combo but keeps the typed text; runtime errors are shown as messages.
 */
#include "widgets/SavedBirthsBar.h"

#include <QBoxLayout>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <chrono>

#include "base/Errors.h"
#include "chart/SavedBirths.h"
#include "widgets/Controls.h"
#include "widgets/CurrentBirth.h"
#include "widgets/ShowInfo.h"

namespace qinghe {

namespace {

std::chrono::sys_seconds Now() {
    // Floored to whole seconds to match the sys_seconds that SaveBirth takes.
    return std::chrono::floor<std::chrono::seconds>(std::chrono::system_clock::now());
}

}  // namespace

SavedBirthsBar::SavedBirthsBar(QWidget* parent, CurrentBirth& birth, std::function<UserDb*()> db)
    : QWidget(parent), m_birth(birth), m_db(std::move(db)) {
    setObjectName(QStringLiteral("SavedBirths"));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    auto* label = new QLabel(QStringLiteral("宝宝档案"), this);
    m_names = new QComboBox(this);
    m_names->setObjectName(QStringLiteral("CBBaby"));
    m_names->setEditable(true);
    m_names->setInsertPolicy(QComboBox::NoInsert);
    m_names->setMinimumContentsLength(6);
    m_names->lineEdit()->setMaxLength(static_cast<int>(kBirthNameLength));
    m_names->lineEdit()->setPlaceholderText(QStringLiteral("如 大宝"));
    m_names->setToolTip(
        QStringLiteral("选一个已保存的出生信息，各页都换成它；"
                       "输入名字后点“保存”，保存当前的出生信息"));
    m_names->setAccessibleName(QStringLiteral("宝宝档案"));
    label->setBuddy(m_names);
    row->addWidget(label);
    row->addWidget(m_names);
    m_save = NewButton(this, "BtnBabySave", "保存");
    m_rename = NewButton(this, "BtnBabyRename", "改名");
    m_delete = NewButton(this, "BtnBabyDelete", "删除");
    m_save->setAccessibleName(QStringLiteral("保存宝宝档案"));
    m_rename->setAccessibleName(QStringLiteral("宝宝档案改名"));
    m_delete->setAccessibleName(QStringLiteral("删除宝宝档案"));
    for (QPushButton* b : {m_save, m_rename, m_delete}) row->addWidget(b);
    connect(m_names, &QComboBox::activated, this, &SavedBirthsBar::CBBabyActivated);
    connect(m_save, &QPushButton::clicked, this, &SavedBirthsBar::BtnBabySaveClick);
    connect(m_rename, &QPushButton::clicked, this, &SavedBirthsBar::BtnBabyRenameClick);
    connect(m_delete, &QPushButton::clicked, this, &SavedBirthsBar::BtnBabyDeleteClick);
    // Fills the combo once at construction; while no database is available, it stays empty.
    Reload();
}

void SavedBirthsBar::Reload() {
    UserDb* db = m_db();
    if (db == nullptr) return;
    // The typed text is kept, because clear and addItems would replace it. indexOf gives -1 when
    // the text is not a saved name, leaving no item selected, and setEditText then puts the text
    // back.
    const QString shown = m_names->currentText();
    QStringList names;
    try {
        for (const std::string& name : SavedBirthNames(*db)) names << QString::fromStdString(name);
    } catch (const UserDbError&) {
        // A failed read leaves the combo exactly as it was.
        return;  // read again at the next change
    }
    m_names->clear();
    m_names->addItems(names);
    m_names->setCurrentIndex(static_cast<int>(names.indexOf(shown)));
    m_names->setEditText(shown);
}

bool SavedBirthsBar::Offered() const {
    const UserDb* db = m_db();
    // False for a null database and for a read-only one.
    return db != nullptr && !db->ReadOnly();
}

void SavedBirthsBar::SetChosen(const QString& birth) {
    // Unlike Choose, this does not call m_onChosen, so nothing else is told of the change.
    m_chosen = birth;
    m_names->setEditText(birth);
}

void SavedBirthsBar::Choose(const QString& birth, bool saved) {
    m_chosen = birth;
    // m_onChosen may be empty; then only m_chosen changes.
    if (m_onChosen) m_onChosen(birth, saved);
}

void SavedBirthsBar::CBBabyActivated() {
    UserDb* db = m_db();
    if (db == nullptr) return;
    try {
        const QString name = m_names->currentText();
        // If SavedBirth throws, the catch shows the message, and neither the current birth nor the
        // chosen name changes.
        m_birth.Set(SavedBirth(*db, name.toStdString()));
        Choose(name, false);
    } catch (const std::runtime_error& e) {
        ShowInfo(QString::fromUtf8(e.what()));
    }
}

void SavedBirthsBar::BtnBabySaveClick() {
    UserDb* db = m_db();
    if (db == nullptr) return;
    try {
        const std::string name = CheckedBirthName(m_names->currentText().toStdString());
        SaveBirth(*db, name, m_birth.Get(), Now());
        Choose(QString::fromStdString(name), true);
        // Puts the checked name into the edit field before Reload, which then keeps it.
        m_names->setEditText(m_chosen);
        Reload();
    } catch (const std::runtime_error& e) {
        ShowInfo(QString::fromUtf8(e.what()));
    }
}

void SavedBirthsBar::BtnBabyRenameClick() {
    UserDb* db = m_db();
    if (db == nullptr) return;
    // A rename needs a chosen record as its source; the combo's text is the new name.
    if (m_chosen.isEmpty()) {
        ShowInfo(QStringLiteral("请先选一个宝宝档案，再输入新名字点“改名”。"));
        return;
    }
    try {
        const std::string to = CheckedBirthName(m_names->currentText().toStdString());
        RenameSavedBirth(*db, m_chosen.toStdString(), to);
        Choose(QString::fromStdString(to), false);
        Reload();
    } catch (const std::runtime_error& e) {
        ShowInfo(QString::fromUtf8(e.what()));
    }
}

void SavedBirthsBar::BtnBabyDeleteClick() {
    UserDb* db = m_db();
    if (db == nullptr) return;
    // Deletes by the trimmed text in the box, not by m_chosen. An empty box does nothing and asks
    // nothing.
    const QString name = m_names->currentText().trimmed();
    if (name.isEmpty()) return;
    if (!AskYesNo(QStringLiteral("确定要删除宝宝档案“%1”和它的已选名字吗？").arg(name))) return;
    try {
        DeleteSavedBirth(*db, name.toStdString());
        // Only when the deleted record was the chosen one is the choice cleared and reported as an
        // empty name.
        if (m_chosen == name) Choose(QString(), false);
        m_names->setEditText(QString());
        Reload();
    } catch (const std::runtime_error& e) {
        ShowInfo(QString::fromUtf8(e.what()));
    }
}

}  // namespace qinghe
