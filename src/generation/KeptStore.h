// What a parent keeps between runs, in the user's database (refdata/UserDb): the shortlist
// (已选名字) of each birth, the chosen poems and the boxes of the pages. The store of earlier
// versions, one JSON file of the configuration folder ($XDG_CONFIG_HOME/qinghe/kept.json), is read
// once into a new database and then renamed kept.json.migrated, never deleted.
#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "refdata/UserDb.h"

namespace qinghe {

// The pages that keep names, by their objectName, and the box of the chosen poems.
inline constexpr std::string_view kNamingPage = "TabSheet1";
inline constexpr std::string_view kPoetryPage = "TabSheet6";
inline constexpr std::string_view kChosenPoemsBox = "MemoYixuan";

struct KeptPage {
    std::vector<std::string> kept;             // the kept list's entries, "张浩然(80分)"
    std::map<std::string, std::string> boxes;  // objectName -> text or "1"/"0" of a tick
};

struct KeptState {
    std::map<std::string, KeptPage> pages;  // by the page's objectName ("TabSheet1")
    std::string poems;                      // the poetry page's chosen poems
};

// The old store cannot be read as one: its text is no store of this program.
class DamagedStore : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// $XDG_CONFIG_HOME/qinghe/kept.json when that is an absolute path, else
// HomeFolder()/.config/qinghe/kept.json. InputRefused when there is no home folder.
std::filesystem::path KeptStorePath();

// The largest old store read.
inline constexpr std::size_t kKeptStoreLimit = 64u << 20;

// The state in the old store `file`; an empty state when there is no file. Throws DamagedStore
// for a file that does not read as a store, and InputRefused for one that cannot be read, is
// not a regular file or is larger than kKeptStoreLimit.
KeptState ReadKeptStore(const std::filesystem::path& file);

// Renames a damaged old store out of the way ("kept.json.damaged-20261213-140501") and returns
// the new name; it is never emptied or removed.
std::filesystem::path SetAsideDamagedStore(const std::filesystem::path& file);

// The user's database as the window and the terminal open it, with what the user must be told.
struct UserData {
    std::unique_ptr<UserDb> db;      // null when it cannot be opened: nothing is kept
    std::vector<std::string> notes;  // in Chinese, one message each
};

// Opens the database `file`. A new one takes in the old store `oldStore` when there is one,
// which is then renamed oldStore.migrated (a damaged old store is set aside instead). A file
// that does not open as ours is set aside and a new one made; a newer or unreadable one is
// left as it is and `db` is null. A read-only one opens with a note that changes are not kept.
UserData OpenUserData(const std::filesystem::path& file, const std::filesystem::path& oldStore);

// List entries ("张浩然(80分)") as a shortlist keeps them, found in `mode`.
std::vector<KeptName> ShortlistEntries(const std::vector<std::string>& entries,
                                       std::string_view mode);

// The names of a birth's shortlist ("" the current birth's), without their scores ("张浩然").
std::vector<std::string> ShortlistNames(const UserDb& db, std::string_view birth);

}  // namespace qinghe
