// The saved births (宝宝档案) of the toolbar: a list of their names to switch the pages' one
// birth to, and 保存, 改名 and 删除. The name box takes a new name as typed. The births live
// in the user's database, shared with other windows and qinghe-cli baby.
#pragma once

#include <QWidget>
#include <functional>

class QComboBox;
class QPushButton;

namespace qinghe {

class CurrentBirth;
class UserDb;

class SavedBirthsBar : public QWidget {
  public:
    // `db` gives the user's database, or null when nothing can be kept (the bar is then off).
    SavedBirthsBar(QWidget* parent, CurrentBirth& birth, std::function<UserDb*()> db);

    // The names as the database holds them now, the one shown kept.
    void Reload();
    // Whether there are saved births to offer: not where nothing can be kept (the user was
    // told why), nor in a database that may not be written.
    bool Offered() const;

    // The saved birth the pages show, whose shortlist the kept lists show: called with its name
    // ("" none) when one is chosen, saved, renamed or deleted; `saved` when the pages' birth was
    // just saved under it.
    void OnChosen(std::function<void(const QString& birth, bool saved)> chosen) {
        m_onChosen = std::move(chosen);
    }
    // The saved birth shown at start, as the last run left it.
    void SetChosen(const QString& birth);

    void BtnBabySaveClick();    // "保存": the pages' birth under the name in the box
    void BtnBabyRenameClick();  // "改名": the birth last chosen, to the name in the box
    void BtnBabyDeleteClick();  // "删除": the birth named in the box, after asking
    void CBBabyActivated();     // a name chosen: the pages show that birth

  private:
    QComboBox* m_names;
    QPushButton* m_save;
    QPushButton* m_rename;
    QPushButton* m_delete;
    CurrentBirth& m_birth;
    std::function<UserDb*()> m_db;
    void Choose(const QString& birth, bool saved);

    QString m_chosen;  // the saved birth last chosen or saved, which 改名 renames
    std::function<void(const QString&, bool)> m_onChosen;
};

}  // namespace qinghe
