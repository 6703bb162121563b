// Keeps the pages between runs in the user's database (generation/KeptStore): each page's
// boxes (every named line edit, list box, tick and choice, and the chosen poems), the shortlist
// the naming and poetry pages' kept lists both show (one for each saved birth), and the pages'
// one birth. What was kept is restored into the pages at start. A kept list's change is written
// at once, as the names added and removed, and made to the other page's list too, so that two
// windows never undo each other's; boxes are written after a short pause in typing, and at
// quit. Names another window or qinghe-cli keeps appear within a second, through SQLite's cheap
// data_version check.
#pragma once

#include <QObject>
#include <QTimer>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "generation/KeptStore.h"
#include "widgets/CurrentBirth.h"
#include "widgets/ResultLists.h"

class QListWidget;
class QPlainTextEdit;
class QWidget;

namespace qinghe {

class PageMemory : public QObject {
  public:
    // `pages` by their objectName in the database; `shortlist` the kept lists (已选名字) that
    // show the shortlist, or null. `oldStore` is the store of earlier versions, imported once
    // into a new database. `birth` is the pages' one birth: the one kept comes back into it
    // (else the first page's boxes are it), and its changes are kept with the boxes.
    PageMemory(QObject* parent, std::vector<QWidget*> pages, KeptLists* shortlist,
               QPlainTextEdit* poems, CurrentBirth* birth, const std::filesystem::path& database,
               const std::filesystem::path& oldStore);
    ~PageMemory() override;

    // Writes the boxes changed since the last write now (also done after a pause in typing);
    // false when they cannot be written, which is said once until a write succeeds again.
    bool Save();

    // The kept lists as the database holds them now, when another window or qinghe-cli changed
    // it since they were last read; then `others` runs.
    void Refresh();
    void OnOthersChange(std::function<void()> others) { m_others = std::move(others); }

    // The user's database, null when nothing is kept.
    UserDb* Db() const { return m_db.get(); }

    // The saved birth whose shortlist the kept lists show ("" the unnamed current birth's).
    const std::string& ShortlistOwner() const { return m_owner; }
    // Shows the shortlist of `birth` from now on, and at the next start. With `takeCurrent`,
    // a birth just saved under its first name takes the names kept for it before.
    void SetShortlistOwner(const std::string& birth, bool takeCurrent);

  private:
    void Restore();
    void Watch();
    void ShowShortlist(const std::vector<KeptName>& kept);
    void KeptChanged(const std::vector<KeptName>& added, const std::vector<std::string>& removed);
    void Failed(const std::exception& e);
    static std::vector<QWidget*> Boxes(QWidget* page);

    std::vector<QWidget*> m_pages;
    KeptLists* m_shortlist;
    std::vector<std::vector<QWidget*>> m_boxes;                 // each page's, found once
    std::vector<std::map<std::string, std::string>> m_written;  // boxes as last stored
    CurrentBirth* m_birth;
    std::optional<Birth> m_birthWritten;  // the current birth as last stored
    std::unique_ptr<UserDb> m_db;         // null: nothing is kept
    std::string m_owner;                  // the birth whose shortlist the lists show
    std::int64_t m_version = 0;           // the data_version last read
    QTimer m_pause;                       // boxes wait for a pause
    QTimer m_poll;                        // others' changes
    std::function<void()> m_others;       // run after others changed the database
    bool m_restoring = false;
    bool m_said = false;  // a failed write was reported; said again after a success
};

}  // namespace qinghe
