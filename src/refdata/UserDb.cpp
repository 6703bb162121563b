/*
 * Keeps the user's own SQLite file of shortlisted names, page box values and saved births, apart
 * from the read-only reference files. The constructor creates or opens the file and decides from
 * file-system permissions whether it may be written. It then hands over to Identify, which refuses
 * foreign, damaged or newer files, switches to WAL and migrates through kMigrations in one
 * transaction. Every writer runs inside InOneTransaction, which joins a transaction already open,
 * so a seed callback's writes commit with the schema. Statement owns each prepared statement for
 * one call, and every SQLite failure ends in Fail, which throws.
 */
#include "refdata/UserDb.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <ctime>
#include <thread>

#include "base/Files.h"
#include "base/Utf8.h"
#include "refdata/ReferenceDb.h"

namespace qinghe {

namespace {

// "QHNG": the mark of this program's database in the SQLite header (PRAGMA application_id).
constexpr std::int32_t kApplicationId = 0x51484E47;

// The schema of each version, applied in turn from the file's version to kSchemaVersion.
const char* const kMigrations[] = {
    // 1: the kept names and the boxes.
    "CREATE TABLE kept("
    " id INTEGER PRIMARY KEY,"
    " page TEXT NOT NULL,"
    " entry TEXT NOT NULL,"
    " name TEXT NOT NULL,"
    " score INTEGER,"
    " source TEXT NOT NULL DEFAULT '',"
    " kept_at TEXT NOT NULL,"
    " UNIQUE(page, entry));"
    "CREATE TABLE boxes("
    " page TEXT NOT NULL,"
    " box TEXT NOT NULL,"
    " value TEXT NOT NULL,"
    " PRIMARY KEY(page, box)) WITHOUT ROWID;",
    // 2: saved births (宝宝档案), each a set of fields under a name.
    "CREATE TABLE births("
    " id INTEGER PRIMARY KEY,"
    " name TEXT NOT NULL UNIQUE,"
    " saved_at TEXT NOT NULL);"
    "CREATE TABLE birth_fields("
    " birth INTEGER NOT NULL,"
    " field TEXT NOT NULL,"
    " value TEXT NOT NULL,"
    " PRIMARY KEY(birth, field)) WITHOUT ROWID;",
    // 3: one shortlist (已选名字) for the naming and poetry pages, one for each saved birth
    // ('' the births' current one), each name once with the mode and source it came from. The
    // pages' lists join the current birth's, the naming page's names first.
    "CREATE TABLE shortlist("
    " id INTEGER PRIMARY KEY,"
    " birth TEXT NOT NULL,"
    " entry TEXT NOT NULL,"
    " name TEXT NOT NULL,"
    " score INTEGER,"
    " mode TEXT NOT NULL DEFAULT '',"
    " source TEXT NOT NULL DEFAULT '',"
    " kept_at TEXT NOT NULL,"
    " UNIQUE(birth, name));"
    "INSERT OR IGNORE INTO shortlist(birth, entry, name, score, mode, source, kept_at)"
    " SELECT '', entry, name, score, CASE page WHEN 'TabSheet6' THEN '诗词' ELSE '' END,"
    " source, kept_at FROM kept ORDER BY page <> 'TabSheet1', id;"
    "DROP TABLE kept;",
};
// kMigrations[v] takes a file from version v to v+1, so exactly one entry per version is needed;
// Identify indexes it by the file's version.
static_assert(std::size(kMigrations) == UserDb::kSchemaVersion);

// What went wrong, as the user reads it: SQLite's result code, with the system's reason when
// the file system gave one.
std::string ReasonOf(sqlite3* db, int rc) {
    // Read from the connection that failed; a null connection, where open could not allocate one,
    // has no system error.
    const int system = db != nullptr ? sqlite3_system_errno(db) : 0;
    // The connection is opened with extended result codes, so the low byte picks the primary code:
    // SQLITE_IOERR_READ lands in the SQLITE_IOERR case.
    switch (rc & 0xff) {
        case SQLITE_READONLY:
            return "文件只读，不能写入";
        case SQLITE_FULL:
            return SystemReason(ENOSPC);
        case SQLITE_BUSY:
        case SQLITE_LOCKED:
            return "另一个程序长时间占用着它，请稍后再试";
        case SQLITE_NOTADB:
        case SQLITE_CORRUPT:
            return "它不是本程序的数据库，或已损坏";
        case SQLITE_PERM:
        case SQLITE_AUTH:
            return SystemReason(EACCES);
        case SQLITE_CANTOPEN:
        case SQLITE_IOERR:
            if (system != 0) return SystemReason(system);
            return "无法打开或读写文件";
        default:
            return sqlite3_errstr(rc);
    }
}

// Owns one prepared statement for the length of a call and finalizes it on scope exit; copying is
// deleted so it is finalized once. A failed prepare is kept and returned by Step, so a caller's
// one check of Step also catches bad SQL, and Fail then reports the connection's error.
class Statement {
  public:
    Statement(sqlite3* db, const char* sql) {
        m_rc = sqlite3_prepare_v2(db, sql, -1, &m_stmt, nullptr);
    }
    ~Statement() { sqlite3_finalize(m_stmt); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    int PrepareResult() const { return m_rc; }
    // SQLITE_TRANSIENT makes SQLite copy the text, so temporaries such as UtcText(when) may be
    // bound.
    Statement& Bind(int at, std::string_view text) {
        // An empty view may have no data at all, which SQLite would take for NULL.
        sqlite3_bind_text(m_stmt, at, text.empty() ? "" : text.data(),
                          static_cast<int>(text.size()), SQLITE_TRANSIENT);
        return *this;
    }
    // An empty optional binds NULL, which is how a name without a score is stored.
    Statement& Bind(int at, std::optional<int> value) {
        if (value)
            sqlite3_bind_int(m_stmt, at, *value);
        else
            sqlite3_bind_null(m_stmt, at);
        return *this;
    }
    // SQLITE_ROW, SQLITE_DONE or an error code.
    int Step() { return m_rc == SQLITE_OK ? sqlite3_step(m_stmt) : m_rc; }
    // Clearing the bindings as well as resetting means each loop pass starts unbound; every loop
    // here binds all parameters again.
    void Reset() {
        sqlite3_reset(m_stmt);
        sqlite3_clear_bindings(m_stmt);
    }
    // The byte count is taken after the text, so text holding a NUL byte is kept whole; NULL reads
    // as empty.
    std::string Text(int column) const {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(m_stmt, column));
        return text != nullptr
                   ? std::string(text,
                                 static_cast<std::size_t>(sqlite3_column_bytes(m_stmt, column)))
                   : std::string();
    }
    std::optional<int> OptionalInt(int column) const {
        if (sqlite3_column_type(m_stmt, column) == SQLITE_NULL) return std::nullopt;
        return sqlite3_column_int(m_stmt, column);
    }
    std::int64_t Int(int column) const { return sqlite3_column_int64(m_stmt, column); }
    bool IsNull(int column) const { return sqlite3_column_type(m_stmt, column) == SQLITE_NULL; }

  private:
    sqlite3_stmt* m_stmt = nullptr;
    int m_rc;
};

// Formats as YYYY-MM-DDTHH:MM:SSZ in UTC, the form stored in kept_at and saved_at.
std::string UtcText(std::chrono::sys_seconds when) {
    const std::time_t t = std::chrono::system_clock::to_time_t(when);
    std::tm utc{};
    gmtime_r(&t, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &utc);
    return text;
}

// Local time as YYYYMMDD-HHMMSS, the suffix SetAside gives a damaged file.
std::string Stamp() {
    const std::time_t t = std::time(nullptr);
    std::tm local{};
    localtime_r(&t, &local);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
    return stamp;
}

}  // namespace

// The name is the entry's text before its first '(' (trimmed), or all of it; a score is read only
// from text between '(' and "分)": "安澜(92分)" gives name 安澜 and score 92, while "安澜(甲)" or a
// negative number leaves the score unset.
KeptName KeptNameOf(std::string_view entry) {
    KeptName kept;
    kept.entry = std::string(entry);
    const std::size_t open = entry.find('(');
    kept.name = Trim(entry.substr(0, open));
    if (open != std::string_view::npos) {
        const std::string_view inside = entry.substr(open + 1);
        if (const std::size_t fen = inside.find("分)"); fen != std::string_view::npos)
            if (const auto score = ParseInt(inside.substr(0, fen)); score && *score >= 0)
                kept.score = *score;
    }
    return kept;
}

// XDG_DATA_HOME counts only when it is an absolute path; unset, empty or relative, the file goes
// to <home>/.local/share/qinghe/user.db.
std::filesystem::path UserDbPath() {
    const char* data = std::getenv("XDG_DATA_HOME");
    const std::filesystem::path base = data != nullptr && *data == '/'
                                           ? std::filesystem::path(data)
                                           : std::filesystem::path(HomeFolder()) / ".local/share";
    return base / "qinghe" / "user.db";
}

// Each failure before the connection is open throws UserDbError whose text begins with `said`; a
// file that can be read but not written, or whose folder cannot be written, opens read-only
// instead, with the reason kept for later refusals.
UserDb::UserDb(const std::filesystem::path& file, const std::function<void(UserDb&)>& seed)
    : m_file(file) {
    const std::string path = file.string();
    const std::string said = "无法打开已选名字数据库 " + path + "：";
    std::error_code ec;
    // Error codes rather than exceptions, so the message can carry the system's reason.
    std::filesystem::create_directories(file.parent_path(), ec);
    if (ec) throw UserDbError(said + SystemReason(ec.value()));

    // Created by us with the user's own mode; SQLite gives its -wal and -shm the same.
    if (const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0600); fd >= 0)
        ::close(fd);
    // After the create attempt the file must exist, be a regular file and be readable; each of
    // these failing throws with its reason.
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) throw UserDbError(said + SystemReason(errno));
    if (const std::string why = NotRegularReason(path); !why.empty()) throw UserDbError(said + why);
    if (::access(path.c_str(), R_OK) != 0) throw UserDbError(said + SystemReason(errno));
    // A file that cannot be written, or a folder where the -wal and -shm files cannot be made,
    // makes the database read-only rather than unusable.
    if (::access(path.c_str(), W_OK) != 0)
        m_readOnlyReason = "文件只读（" + SystemReason(errno) + "）";
    else if (::access(file.parent_path().c_str(), W_OK) != 0)
        m_readOnlyReason = "所在文件夹不能写入（" + SystemReason(errno) + "）";
    m_readOnly = !m_readOnlyReason.empty();

    // A WAL database that may not be written is read as it stands, unless another program
    // holds it open: SQLite cannot make its shared-memory file in a folder it may not write.
    const bool snapshot = m_readOnly && ::access((path + "-shm").c_str(), F_OK) != 0;
    // EXRESCODE gives the extended codes that ReasonOf and Fail reduce to their low byte; URI is
    // needed because the name passed is a file: URI.
    const int flags = (m_readOnly ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE) |
                      SQLITE_OPEN_NOMUTEX | SQLITE_OPEN_EXRESCODE | SQLITE_OPEN_URI;
    const int rc = sqlite3_open_v2(SqliteFileUri(path, snapshot).c_str(), &m_db, flags, nullptr);
    // sqlite3_open_v2 usually returns a handle even when it fails, so the reason is read from it
    // before it is closed.
    if (rc != SQLITE_OK) {
        const std::string why = ReasonOf(m_db, rc);
        sqlite3_close_v2(m_db);
        throw UserDbError(said + why);
    }
    // Waits up to five seconds on another process's lock before a statement returns SQLITE_BUSY.
    sqlite3_busy_timeout(m_db, 5000);
    // A constructor that throws runs no destructor, so the connection is closed here.
    try {
        Identify(seed);
    } catch (...) {
        sqlite3_close_v2(m_db);
        throw;
    }
}

UserDb::~UserDb() {
    sqlite3_close_v2(m_db);
}

// Always throws. The message joins `doing`, the file path and the reason, e.g. 无法保存到
// <path>：文件只读，不能写入; a file that is not a database or is corrupt throws ForeignUserDb instead of
// UserDbError, so callers can tell the two apart.
void UserDb::Fail(const std::string& doing) const {
    const int rc = sqlite3_extended_errcode(m_db);
    const std::string text = doing + " " + m_file.string() + "：" + ReasonOf(m_db, rc);
    if ((rc & 0xff) == SQLITE_NOTADB || (rc & 0xff) == SQLITE_CORRUPT) throw ForeignUserDb(text);
    throw UserDbError(text);
}

void UserDb::Exec(const char* sql) const {
    if (sqlite3_exec(m_db, sql, nullptr, nullptr, nullptr) != SQLITE_OK)
        Fail("无法读写已选名字数据库");
}

// The check lambda returns the file's schema version, 0 for a new file, and throws NewerUserDb for
// a version above kSchemaVersion.
void UserDb::Identify(const std::function<void(UserDb&)>& seed) {
    // Read only until the file is known to be ours: another program's database is not even
    // switched to WAL. One statement, so that what it reads is one state of the file, not a
    // creation by another process half seen.
    const auto check = [&] {
        Statement s(m_db,
                    "SELECT (SELECT application_id FROM pragma_application_id),"
                    " (SELECT user_version FROM pragma_user_version),"
                    " (SELECT count(*) FROM sqlite_schema)");
        if (s.Step() != SQLITE_ROW) Fail("无法读取已选名字数据库");
        const std::int64_t id = s.Int(0), version = s.Int(1), objects = s.Int(2);
        const std::string file = m_file.string();
        // Accepted are a file marked with kApplicationId, or an unmarked file with an empty
        // schema: id 0 with no objects is a new file, id 0 with two tables is another program's.
        if (id != kApplicationId && (id != 0 || objects != 0))
            throw ForeignUserDb(file + " 不是本程序的已选名字数据库");
        if (version > kSchemaVersion)
            throw NewerUserDb(file + " 由较新版本的本程序建立（结构版本 " +
                              std::to_string(version) + "），本版本不能读写它");
        return version;
    };
    // quick_check runs only on a file already ours (version above 0); a new empty file has nothing
    // to check.
    if (check() > 0) {
        Statement quick(m_db, "PRAGMA quick_check");
        if (quick.Step() != SQLITE_ROW || quick.Text(0) != "ok")
            throw ForeignUserDb(m_file.string() + " 已损坏：" + quick.Text(0));
    }
    // Nothing can be created or migrated without writing, so a read-only file must already be at
    // the current version, and it keeps its own journal mode.
    if (m_readOnly) {
        if (check() < kSchemaVersion) throw UserDbError(m_file.string() + "：" + m_readOnlyReason);
        return;
    }
    // Switching a new file to WAL takes it whole for a moment; SQLite answers busy at once
    // rather than wait when another process opens it at the same time, so it is asked again.
    for (int tries = 0;; ++tries) {
        const int rc = sqlite3_exec(m_db, "PRAGMA journal_mode = WAL", nullptr, nullptr, nullptr);
        if (rc == SQLITE_OK) break;
        if ((rc & 0xff) != SQLITE_BUSY || tries == 500) Fail("无法读写已选名字数据库");
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    // In WAL mode NORMAL syncs at checkpoints rather than at every commit.
    Exec("PRAGMA synchronous = NORMAL");
    // Whoever creates or migrates first does it; another process that waited sees it done.
    InOneTransaction([&] {
        // Read again inside the IMMEDIATE transaction, holding the write lock, so a version
        // another process committed meanwhile is seen.
        const std::int64_t version = check();
        if (version == kSchemaVersion) return;
        // Applies the migrations from the file's version up: version 1 runs kMigrations[1] and
        // [2], leaving 3.
        for (std::int64_t v = version; v < kSchemaVersion; ++v) Exec(kMigrations[v]);
        Exec(("PRAGMA application_id = " + std::to_string(kApplicationId) +
              "; PRAGMA user_version = " + std::to_string(kSchemaVersion))
                 .c_str());
        // Only a new file is seeded, inside the same transaction, so the seed's writes join it and
        // commit or roll back with the schema.
        if (version == 0 && seed) seed(*this);
    });
}

// An open transaction is joined rather than nested, so writers can be called from a seed or from
// each other. BEGIN IMMEDIATE takes the write lock at the start, where the busy timeout applies,
// and any exception from `work` rolls back and is rethrown.
void UserDb::InOneTransaction(const std::function<void()>& work) {
    if (!sqlite3_get_autocommit(m_db)) {  // joins the transaction under way
        work();
        return;
    }
    // Refused before BEGIN: a read-only file throws with the reason found on opening.
    if (m_readOnly) throw UserDbError("无法保存到 " + m_file.string() + "：" + m_readOnlyReason);
    Exec("BEGIN IMMEDIATE");
    try {
        work();
        Exec("COMMIT");
    } catch (...) {
        // The rollback's own result is ignored; the error already thrown is the one that
        // propagates.
        sqlite3_exec(m_db, "ROLLBACK", nullptr, nullptr, nullptr);
        throw;
    }
}

// Rows come in insertion order (id); birth '' is the births' current list.
std::vector<KeptName> UserDb::Shortlist(std::string_view birth) const {
    Statement s(m_db,
                "SELECT entry, name, score, mode, source, kept_at FROM shortlist WHERE birth = ? "
                "ORDER BY id");
    s.Bind(1, birth);
    std::vector<KeptName> kept;
    int rc;
    while ((rc = s.Step()) == SQLITE_ROW)
        kept.push_back({s.Text(0), s.Text(1), s.OptionalInt(2), s.Text(3), s.Text(4), s.Text(5)});
    if (rc != SQLITE_DONE) Fail("无法读取已选名字数据库");
    return kept;
}

// Removals run before additions, and the result counts the rows actually deleted or inserted. An
// added name already listed for the birth is ignored and counts 0, while removing 安澜 and adding it
// again counts 2 and stores the new entry and time. Every added row gets the same kept_at.
int UserDb::ChangeShortlist(std::string_view birth, const std::vector<KeptName>& added,
                            const std::vector<std::string>& removed,
                            std::chrono::sys_seconds when) {
    int changed = 0;
    InOneTransaction([&] {
        const std::string at = UtcText(when);
        Statement remove(m_db, "DELETE FROM shortlist WHERE birth = ? AND name = ?");
        for (const std::string& name : removed) {
            remove.Bind(1, birth).Bind(2, name);
            if (remove.Step() != SQLITE_DONE) Fail("无法保存到");
            changed += sqlite3_changes(m_db);
            remove.Reset();
        }
        Statement add(m_db,
                      "INSERT OR IGNORE INTO shortlist(birth, entry, name, score, mode, source, "
                      "kept_at) VALUES(?, ?, ?, ?, ?, ?, ?)");
        for (const KeptName& kept : added) {
            add.Bind(1, birth).Bind(2, kept.entry).Bind(3, kept.name).Bind(4, kept.score);
            add.Bind(5, kept.mode).Bind(6, kept.source).Bind(7, at);
            if (add.Step() != SQLITE_DONE) Fail("无法保存到");
            changed += sqlite3_changes(m_db);
            add.Reset();
        }
    });
    return changed;
}

// Box name to value for one page; a page with no saved boxes gives an empty map.
std::map<std::string, std::string> UserDb::Boxes(std::string_view page) const {
    Statement s(m_db, "SELECT box, value FROM boxes WHERE page = ?");
    s.Bind(1, page);
    std::map<std::string, std::string> boxes;
    int rc;
    while ((rc = s.Step()) == SQLITE_ROW) boxes[s.Text(0)] = s.Text(1);
    if (rc != SQLITE_DONE) Fail("无法读取已选名字数据库");
    return boxes;
}

// Each box given replaces the one stored under the same page and box; boxes not in the map are
// left as stored.
void UserDb::SetBoxes(std::string_view page, const std::map<std::string, std::string>& boxes) {
    InOneTransaction([&] {
        Statement set(m_db, "INSERT OR REPLACE INTO boxes(page, box, value) VALUES(?, ?, ?)");
        for (const auto& [box, value] : boxes) {
            set.Bind(1, page).Bind(2, box).Bind(3, value);
            if (set.Step() != SQLITE_DONE) Fail("无法保存到");
            set.Reset();
        }
    });
}

// Saved births in the order they were first saved; renaming keeps a birth's place because its id
// does not change. The empty name is left out.
std::vector<std::string> UserDb::BirthNames() const {
    Statement s(m_db, "SELECT name FROM births WHERE name <> '' ORDER BY id");
    std::vector<std::string> names;
    int rc;
    while ((rc = s.Step()) == SQLITE_ROW) names.push_back(s.Text(0));
    if (rc != SQLITE_DONE) Fail("无法读取已选名字数据库");
    return names;
}

// The LEFT JOIN yields one row for a birth saved without fields, so that birth reads as an empty
// map while an unknown name reads as no value.
std::optional<std::map<std::string, std::string>> UserDb::Birth(std::string_view name) const {
    Statement s(m_db,
                "SELECT f.field, f.value FROM births b LEFT JOIN birth_fields f ON f.birth = b.id "
                "WHERE b.name = ?");
    s.Bind(1, name);
    std::optional<std::map<std::string, std::string>> fields;
    int rc;
    while ((rc = s.Step()) == SQLITE_ROW) {
        if (!fields) fields.emplace();
        if (!s.IsNull(0)) (*fields)[s.Text(0)] = s.Text(1);
    }
    if (rc != SQLITE_DONE) Fail("无法读取已选名字数据库");
    return fields;
}

// A name already saved keeps its id and only saved_at changes, and RETURNING gives the id either
// way. Its fields are then replaced whole: all deleted, then each given one inserted.
void UserDb::SetBirth(std::string_view name, const std::map<std::string, std::string>& fields,
                      std::chrono::sys_seconds when) {
    InOneTransaction([&] {
        Statement birth(m_db,
                        "INSERT INTO births(name, saved_at) VALUES(?, ?) "
                        "ON CONFLICT(name) DO UPDATE SET saved_at = excluded.saved_at "
                        "RETURNING id");
        birth.Bind(1, name).Bind(2, UtcText(when));
        if (birth.Step() != SQLITE_ROW) Fail("无法保存到");
        const std::int64_t id = birth.Int(0);
        birth.Step();
        Statement clear(m_db, "DELETE FROM birth_fields WHERE birth = ?");
        clear.Bind(1, id);
        if (clear.Step() != SQLITE_DONE) Fail("无法保存到");
        Statement set(m_db, "INSERT INTO birth_fields(birth, field, value) VALUES(?, ?, ?)");
        for (const auto& [field, value] : fields) {
            set.Bind(1, id).Bind(2, field).Bind(3, value);
            if (set.Step() != SQLITE_DONE) Fail("无法保存到");
            set.Reset();
        }
    });
}

// UPDATE OR IGNORE leaves births unchanged when `to` already names one, so the result is false and
// no shortlist moves. Otherwise the shortlist move skips rows whose name `to` already lists, and
// `rest` then deletes those leftovers, which is why it must step after `list`.
bool UserDb::RenameBirth(std::string_view from, std::string_view to) {
    bool renamed = false;
    InOneTransaction([&] {
        Statement s(m_db, "UPDATE OR IGNORE births SET name = ? WHERE name = ?");
        s.Bind(1, to).Bind(2, from);
        if (s.Step() != SQLITE_DONE) Fail("无法保存到");
        renamed = sqlite3_changes(m_db) > 0;
        if (!renamed) return;
        // The birth's shortlist goes with it (names it already holds under the new name stay
        // once).
        Statement list(m_db, "UPDATE OR IGNORE shortlist SET birth = ? WHERE birth = ?");
        Statement rest(m_db, "DELETE FROM shortlist WHERE birth = ?");
        list.Bind(1, to).Bind(2, from);
        rest.Bind(1, from);
        if (list.Step() != SQLITE_DONE || rest.Step() != SQLITE_DONE) Fail("无法保存到");
    });
    return renamed;
}

// The fields go first, while the births row their subquery looks up still exists; the || steps the
// three deletions in order and stops at the first failure. The result comes from the last
// statement, so it is true only when a births row was removed.
bool UserDb::DeleteBirth(std::string_view name) {
    bool deleted = false;
    InOneTransaction([&] {
        Statement fields(m_db,
                         "DELETE FROM birth_fields WHERE birth = "
                         "(SELECT id FROM births WHERE name = ?)");
        fields.Bind(1, name);
        Statement list(m_db, "DELETE FROM shortlist WHERE birth = ?");
        list.Bind(1, name);
        Statement birth(m_db, "DELETE FROM births WHERE name = ?");
        birth.Bind(1, name);
        if (fields.Step() != SQLITE_DONE || list.Step() != SQLITE_DONE ||
            birth.Step() != SQLITE_DONE)
            Fail("无法保存到");
        deleted = sqlite3_changes(m_db) > 0;
    });
    return deleted;
}

std::int64_t UserDb::DataVersion() const {
    Statement s(m_db, "PRAGMA data_version");
    return s.Step() == SQLITE_ROW ? s.Int(0) : 0;
}

std::filesystem::path UserDb::SetAside(const std::filesystem::path& file) {
    const std::string stamp = Stamp();
    std::string aside = file.string() + ".damaged-" + stamp;
    for (int n = 2; std::filesystem::exists(aside); ++n)
        aside = file.string() + ".damaged-" + stamp + "-" + std::to_string(n);
    if (::rename(file.c_str(), aside.c_str()) != 0)
        throw UserDbError("无法把 " + file.string() + " 改名留存：" + SystemReason(errno));
    for (const char* companion : {"-wal", "-shm", "-journal"}) {
        const std::string from = file.string() + companion;
        if (::access(from.c_str(), F_OK) == 0) ::rename(from.c_str(), (aside + companion).c_str());
    }
    return aside;
}

}  // namespace qinghe
