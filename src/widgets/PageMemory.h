// Keeps the pages between runs in the user's database (generation/KeptStore): each page's
// boxes (every named line edit, list box, tick and choice, and the chosen poems), the kept
// lists and the pages' one birth. What was kept is restored into the pages at start. A kept list's
// change is written at once, as the names added and removed, so that two windows never undo each
// other's; boxes are written after a short pause in typing, and at quit. Names another window or
// qinghe-cli keeps appear within a second, through SQLite's cheap data_version check.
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

class QListWidget;
class QPlainTextEdit;
class QWidget;

namespace qinghe {

class PageMemory : public QObject {
  public:
    struct Page {
        QWidget* page;      // its objectName names it in the database
        QListWidget* kept;  // its kept list (已选名字), or null
    };
    // `oldStore` is the store of earlier versions, imported once into a new database. `birth`
    // is the pages' one birth: the one kept comes back into it (else the first page's boxes
    // are it), and its changes are kept with the boxes.
    PageMemory(QObject* parent, std::vector<Page> pages, QPlainTextEdit* poems, CurrentBirth* birth,
               const std::filesystem::path& database, const std::filesystem::path& oldStore);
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

  private:
    void Restore();
    void Watch();
    void KeptChanged(std::size_t page, const std::vector<std::string>& added,
                     const std::vector<std::string>& removed);
    void Failed(const std::exception& e);
    static std::vector<QWidget*> Boxes(QWidget* page);

    std::vector<Page> m_pages;
    std::vector<std::vector<QWidget*>> m_boxes;                 // each page's, found once
    std::vector<std::map<std::string, std::string>> m_written;  // boxes as last stored
    CurrentBirth* m_birth;
    std::optional<Birth> m_birthWritten;  // the current birth as last stored
    std::unique_ptr<UserDb> m_db;         // null: nothing is kept
    std::int64_t m_version = 0;           // the data_version last read
    QTimer m_pause;                       // boxes wait for a pause
    QTimer m_poll;                        // others' changes
    std::function<void()> m_others;       // run after others changed the database
    bool m_restoring = false;
    bool m_said = false;  // a failed write was reported; said again after a success
};

}  // namespace qinghe
