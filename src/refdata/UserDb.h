// The user's own database: the shortlist of names (已选名字) of each saved birth with their
// score, mode, source and the moment they were kept, the pages' boxes and the saved births
// (宝宝档案), in one SQLite file of the user's data folder ($XDG_DATA_HOME/qinghe/user.db). WAL
// mode, so that several windows and qinghe-cli share it; every change is one small transaction; the
// schema carries a version and is migrated forward. A file that does not open as ours is never
// emptied or written: the caller sets it aside.
#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

struct sqlite3;

namespace qinghe {

// The database cannot be opened, read or written; the text says why, in Chinese.
class UserDbError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// The file opens, but not as this program's database: another SQLite file, a damaged one, or
// no database at all. Nothing was written into it.
class ForeignUserDb : public UserDbError {
  public:
    using UserDbError::UserDbError;
};

// The database was made by a newer version of the program, whose schema this one does not
// know. It is left as it is, for that version.
class NewerUserDb : public UserDbError {
  public:
    using UserDbError::UserDbError;
};

struct KeptName {
    std::string entry;         // as the list shows it: "张浩然(80分)"
    std::string name;          // "张浩然"
    std::optional<int> score;  // 80, when the entry carries one
    std::string mode;    // how it was found: 经典, 列表, 成语, 诗词; empty when typed in
    std::string source;  // the poem line or idiom it comes from, or empty
    std::string keptAt;  // UTC, "2026-12-14T09:30:00Z"
};

// The name and score of a list entry: "张浩然(80分)" gives 张浩然 and 80, "张浩然" no score.
KeptName KeptNameOf(std::string_view entry);

// $XDG_DATA_HOME/qinghe/user.db when XDG_DATA_HOME is an absolute path, else
// HomeFolder()/.local/share/qinghe/user.db. InputRefused when there is no home folder.
std::filesystem::path UserDbPath();

class UserDb {
  public:
    // The schema this version reads and writes.
    static constexpr int kSchemaVersion = 3;

    // Opens `file`, creating it (mode 0600) and its folder when missing; a symbolic link is
    // followed and kept. `seed` runs inside the transaction that creates the schema, once in
    // the life of the file, whoever creates it first (the import of an older store).
    // Throws ForeignUserDb, NewerUserDb, or UserDbError when the file or its folder cannot be
    // read. A file that can be read but not written opens read-only (ReadOnly()).
    explicit UserDb(const std::filesystem::path& file,
                    const std::function<void(UserDb&)>& seed = {});
    ~UserDb();
    UserDb(const UserDb&) = delete;
    UserDb& operator=(const UserDb&) = delete;

    const std::filesystem::path& File() const { return m_file; }
    bool ReadOnly() const { return m_readOnly; }
    // Why the file is read-only, in Chinese, or empty.
    const std::string& ReadOnlyReason() const { return m_readOnlyReason; }

    // The shortlist (已选名字) of a saved birth ("" the births' current one): the names the
    // naming and poetry pages keep for it, in the order kept.
    std::vector<KeptName> Shortlist(std::string_view birth) const;
    // Adds and removes names of a birth's shortlist in one transaction: `added` as KeptNameOf
    // reads their entries, with their mode and source; `removed` by name. A name already on
    // the list is not added twice; `when` stamps the added ones. Returns how many rows changed.
    int ChangeShortlist(std::string_view birth, const std::vector<KeptName>& added,
                        const std::vector<std::string>& removed, std::chrono::sys_seconds when);

    // A page's boxes, objectName -> value.
    std::map<std::string, std::string> Boxes(std::string_view page) const;
    // Sets the given boxes of a page in one transaction.
    void SetBoxes(std::string_view page, const std::map<std::string, std::string>& boxes);

    // Saved births, each a set of fields under its name; the name "" is the windows' current
    // birth, never among BirthNames (in the order first saved).
    std::vector<std::string> BirthNames() const;
    // The fields of a birth, none when no birth has that name.
    std::optional<std::map<std::string, std::string>> Birth(std::string_view name) const;
    // Saves a birth whole, in place of one of that name.
    void SetBirth(std::string_view name, const std::map<std::string, std::string>& fields,
                  std::chrono::sys_seconds when);
    // False when there is no birth `from`, or one named `to` already. Its shortlist goes with
    // it.
    bool RenameBirth(std::string_view from, std::string_view to);
    // False when there is no such birth. Its shortlist goes with it.
    bool DeleteBirth(std::string_view name);

    // Changes when another connection (another window, qinghe-cli) commits: a cheap check
    // of whether the lists must be read again.
    std::int64_t DataVersion() const;

    // Runs `work` in one transaction (writes inside it join it). Throws UserDbError.
    void InOneTransaction(const std::function<void()>& work);

    // Renames a file that did not open as ours, with its -wal and -shm, out of the way
    // ("user.db.damaged-20261214-093000") and returns the new name of the file.
    static std::filesystem::path SetAside(const std::filesystem::path& file);

  private:
    void Identify(const std::function<void(UserDb&)>& seed);
    void Exec(const char* sql) const;
    [[noreturn]] void Fail(const std::string& doing) const;

    std::filesystem::path m_file;
    sqlite3* m_db = nullptr;
    bool m_readOnly = false;
    std::string m_readOnlyReason;
};

}  // namespace qinghe
