// Read-only SQLite connections to the reference files, one per thread and file, and the
// in-memory recordset of RefQuery.
#include "refdata/ReferenceDb.h"

#include <sqlite3.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <charconv>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <mutex>
#include <unordered_map>

#include "base/Files.h"
#include "refdata/JetSql.h"

namespace qinghe {

// Builds the SQLite URI for a path. '%', '?' and '#' are percent-encoded because in a URI they
// would begin an escape, the query or the fragment; for example "/a?b" becomes "file:/a%3Fb".
// Other bytes pass through unchanged, and with `immutable` the "?immutable=1" query is appended
// after the encoded path.
std::string SqliteFileUri(const std::string& path, bool immutable) {
    std::string uri = "file:";
    for (const char c : path) {
        if (c == '%' || c == '?' || c == '#') {
            char buf[4];
            std::snprintf(buf, sizeof buf, "%%%02X", static_cast<unsigned char>(c));
            uri += buf;
        } else {
            uri += c;
        }
    }
    return immutable ? uri + "?immutable=1" : uri;
}

namespace {

std::mutex g_folderMutex;
std::string g_programFolder;

std::string ExecutableFolder() {
    std::string buf(4096, '\0');
    // readlink does not add a terminating NUL, so one byte is kept spare. The length it returns is
    // what trims the buffer. A failed or empty read falls back to "./".
    const ssize_t n = ::readlink("/proc/self/exe", buf.data(), buf.size() - 1);
    if (n <= 0) return "./";
    buf.resize(static_cast<std::size_t>(n));
    const std::size_t slash = buf.rfind('/');
    // The folder is returned with its trailing slash, so file names can be appended directly.
    return slash == std::string::npos ? "./" : buf.substr(0, slash + 1);
}

// A folder counts as the reference folder when any one of the five files exists in it, even if the
// others are absent.
bool HoldsAReferenceFile(const std::string& folder) {
    for (std::string_view file : {kRedoviv, kTalFile, kDream, kTgcode, kTalBirth})
        if (::access((folder + std::string(file)).c_str(), F_OK) == 0) return true;
    return false;
}

// An empty folder becomes "./", and "data" becomes "data/", so that later concatenation with a
// file name always yields a path inside the folder.
std::string WithSlash(std::string folder) {
    if (folder.empty()) folder = "./";
    if (folder.back() != '/') folder += '/';
    return folder;
}

// QINGHE_DATA_DIR when set; else beside the executable (a build folder) when any reference
// file is there, so that a damaged build folder is reported rather than passed over; else
// the installed data folder (QINGHE_BIN_TO_DATA: ../share/qinghe with GNU install folders).
// With none of them, the executable's folder, whose missing files the look-ups then name.
std::string FindReferenceFolder() {
    if (const char* env = std::getenv("QINGHE_DATA_DIR"); env != nullptr && *env != '\0')
        return WithSlash(env);
    const std::string beside = ExecutableFolder();
    if (HoldsAReferenceFile(beside)) return beside;
    // The macro is a string literal joined with "/" at compile time and then appended to the
    // executable's folder.
    const std::string installed = beside + QINGHE_BIN_TO_DATA "/";
    if (HoldsAReferenceFile(installed)) {
        char resolved[PATH_MAX];
        // realpath removes the ".." steps so that paths named in errors are direct. If it fails,
        // the unresolved path is kept.
        return ::realpath(installed.c_str(), resolved) ? WithSlash(resolved) : installed;
    }
    return beside;
}

constexpr std::string_view kProvider = "Provider=Microsoft.Jet.OLEDB.4.0;Data Source=";
constexpr std::string_view kTail = ";Persist Security Info=True";

// Prepared statements live as long as their connection; generation issues many one-off
// texts, so the cache is bounded.
struct Connection {
    // The handle is owned here. Prepared statements are keyed by their exact SQL text.
    sqlite3* db = nullptr;
    std::unordered_map<std::string, sqlite3_stmt*> statements;

    void ClearStatements() {
        for (auto& [sql, stmt] : statements) sqlite3_finalize(stmt);
        statements.clear();
    }
    // Statements are finalized before the handle is closed. With sqlite3_close_v2, unfinalized
    // statements would keep the connection alive.
    ~Connection() {
        ClearStatements();
        sqlite3_close_v2(db);
    }
};

struct ThreadConnections {
    std::unordered_map<std::string, std::unique_ptr<Connection>> byPath;
};

ThreadConnections& Connections() {
    // The storage is thread_local, so each thread opens its own connections. This is why they can
    // be opened with SQLITE_OPEN_NOMUTEX.
    thread_local ThreadConnections connections;
    return connections;
}

Connection& ConnectionFor(const std::string& path) {
    auto& byPath = Connections().byPath;
    if (auto it = byPath.find(path); it != byPath.end()) return *it->second;
    // A FIFO would block the opening for ever, a device never end.
    if (const std::string why = NotRegularReason(path); !why.empty())
        throw ReferenceDbError("cannot open reference file " + path + ": " + why);
    auto conn = std::make_unique<Connection>();
    // Read-only: the reference files are never written, and a missing file is an error
    // rather than a new empty database. They are also immutable while open (the builder
    // replaces a file by renaming a new one over it, which leaves an open file's content
    // as it was), so SQLite may skip file locking on every query.
    const int rc =
        sqlite3_open_v2(SqliteFileUri(path, true).c_str(), &conn->db,
                        SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX | SQLITE_OPEN_URI, nullptr);
    // sqlite3_open_v2 can allocate a handle even when it fails. The unique_ptr destroys `conn` as
    // the exception leaves, and that closes the handle.
    if (rc != SQLITE_OK) {
        const std::string why = conn->db ? sqlite3_errmsg(conn->db) : sqlite3_errstr(rc);
        throw ReferenceDbError("cannot open reference file " + path + ": " + why);
    }
    // Generation sorts unions of tens of thousands of rows: keep sorting in memory.
    sqlite3_exec(conn->db, "PRAGMA temp_store = MEMORY; PRAGMA cache_size = -16384;", nullptr,
                 nullptr, nullptr);
    // A double-quoted word must name a column; it never falls back to being text.
    sqlite3_db_config(conn->db, SQLITE_DBCONFIG_DQS_DML, 0, nullptr);
    sqlite3_db_config(conn->db, SQLITE_DBCONFIG_DQS_DDL, 0, nullptr);
    // On this failure, or on a failed open, nothing is cached, so the next call for the same path
    // tries again.
    if (RegisterJetFunctions(conn->db) != SQLITE_OK)
        throw ReferenceDbError("cannot register SQL functions on " + path);
    return *byPath.emplace(path, std::move(conn)).first->second;
}

// "SQL error in Tgcode.dll: no such table: JQ": an engine error names its file.
std::string SqlError(const std::string& path, std::string_view why) {
    // When the path has no '/', rfind returns npos and npos + 1 wraps to 0, so the whole path is
    // kept. A full path keeps only its last component.
    return "SQL error in " + path.substr(path.rfind('/') + 1) + ": " + std::string(why);
}

sqlite3_stmt* Prepare(Connection& conn, const std::string& path, const std::string& sql) {
    // A cache hit returns a statement that may still hold state from a previous run. StepRows
    // resets it after each use.
    if (auto it = conn.statements.find(sql); it != conn.statements.end()) return it->second;
    // At 256 entries the whole cache is emptied at once rather than one entry evicted. Every
    // statement pointer obtained earlier from this connection is finalized.
    if (conn.statements.size() >= 256) conn.ClearStatements();
    sqlite3_stmt* stmt = nullptr;
    const int rc = sqlite3_prepare_v3(conn.db, sql.c_str(), static_cast<int>(sql.size()),
                                      SQLITE_PREPARE_PERSISTENT, &stmt, nullptr);
    // `stmt` stays null with SQLITE_OK when the text holds no statement, such as empty text or
    // only a comment. sqlite3_finalize accepts null.
    if (rc != SQLITE_OK || stmt == nullptr) {
        sqlite3_finalize(stmt);
        throw ReferenceDbError(SqlError(path, sqlite3_errmsg(conn.db)));
    }
    conn.statements.emplace(sql, stmt);
    return stmt;
}

// Compares byte by byte with tolower, after requiring equal lengths. This is how RefQuery matches
// column names regardless of case.
bool SameName(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

// Whitespace-only input trims to an empty view. Callers treat that as invalid.
std::string_view Trimmed(std::string_view s) {
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
    return s;
}

// Lets a long query be cut short from another thread: SQLite asks every kProgressSteps
// virtual-machine steps whether to go on (a few hundred microseconds apart).
class InterruptWhenCleared {
  public:
    static constexpr int kProgressSteps = 10000;
    // With a null flag no handler is installed, and the query cannot be cut short.
    InterruptWhenCleared(sqlite3* db, const std::atomic<bool>* keepGoing) : m_db(db) {
        if (keepGoing)
            sqlite3_progress_handler(db, kProgressSteps, &Check,
                                     const_cast<void*>(static_cast<const void*>(keepGoing)));
    }
    // The handler is removed on every exit from StepRows. A later query on the same connection is
    // then not checked against a flag that may no longer exist.
    ~InterruptWhenCleared() { sqlite3_progress_handler(m_db, 0, nullptr, nullptr); }
    InterruptWhenCleared(const InterruptWhenCleared&) = delete;
    InterruptWhenCleared& operator=(const InterruptWhenCleared&) = delete;

  private:
    static int Check(void* keepGoing) {
        // A nonzero return interrupts the statement. sqlite3_step then returns SQLITE_INTERRUPT,
        // which StepRows reports as a ReferenceDbError.
        return static_cast<const std::atomic<bool>*>(keepGoing)->load() ? 0 : 1;
    }
    sqlite3* m_db;
};

}  // namespace

const std::string& ProgramFolder() {
    std::lock_guard lock(g_folderMutex);
    // FindReferenceFolder never returns an empty string, so the search runs at most once unless
    // SetProgramFolder has already filled the folder.
    if (g_programFolder.empty()) g_programFolder = FindReferenceFolder();
    return g_programFolder;
}

void SetProgramFolder(std::string folder) {
    // Normalized before taking the lock, so the lock is held only for the assignment.
    folder = WithSlash(std::move(folder));
    std::lock_guard lock(g_folderMutex);
    g_programFolder = std::move(folder);
}

std::string ReferenceConnectionString(std::string_view fileName) {
    // A name without '/' is taken to be in ProgramFolder. Anything containing '/' is used exactly
    // as given.
    const std::string path = fileName.find('/') == std::string_view::npos
                                 ? ProgramFolder() + std::string(fileName)
                                 : std::string(fileName);
    return std::string(kProvider) + path + std::string(kTail);
}

// Accepts either a full connection string or a plain file name. The key match is case-sensitive.
// The source runs to the next ';' or to the end, and is then trimmed.
std::string DataSourceOf(std::string_view connectionOrFile) {
    std::string_view source = connectionOrFile;
    constexpr std::string_view kKey = "Data Source=";
    if (const std::size_t at = connectionOrFile.find(kKey); at != std::string_view::npos) {
        source = connectionOrFile.substr(at + kKey.size());
        source = source.substr(0, source.find(';'));
    }
    source = Trimmed(source);
    // Bare names resolve against ProgramFolder, as ReferenceConnectionString does. Both spellings
    // therefore reach the same cache key in ConnectionFor.
    if (source.find('/') == std::string_view::npos) return ProgramFolder() + std::string(source);
    return std::string(source);
}

sqlite3* ReferenceConnection(const std::string& path) {
    // The handle belongs to the calling thread's cache and stays open until
    // CloseReferenceConnections runs on that thread.
    return ConnectionFor(path).db;
}

void CloseReferenceConnections() {
    // Only the calling thread's connections are destroyed. Each one finalizes its statements and
    // closes its handle.
    Connections().byPath.clear();
}

namespace {

// Runs `jetSql` and hands the column names, then each row as SQLite steps it, to the callers;
// `row` returns false to stop early. Throws ReferenceDbError.
void StepRows(std::string_view connectionOrFile, std::string_view jetSql,
              const std::atomic<bool>* keepGoing,
              const std::function<void(std::vector<std::string>&&)>& names,
              const std::function<bool(std::vector<FieldValue>&&)>& row) {
    std::string sql;
    try {
        // Translation errors are rethrown as ReferenceDbError, so callers catch a single type.
        sql = TranslateJetSqlCached(jetSql);
    } catch (const JetSqlError& e) {
        throw ReferenceDbError(e.what());
    }
    const std::string path = DataSourceOf(connectionOrFile);
    Connection& conn = ConnectionFor(path);
    sqlite3_stmt* stmt = Prepare(conn, path, sql);
    const int columns = sqlite3_column_count(stmt);
    std::vector<std::string> header;
    for (int c = 0; c < columns; ++c) {
        const char* name = sqlite3_column_name(stmt, c);
        header.emplace_back(name ? name : "");
    }
    // The names are delivered before any stepping, so a query with no rows still reports its
    // columns.
    names(std::move(header));
    // Installed after preparation. Only the stepping loop can be interrupted.
    const InterruptWhenCleared interrupt(conn.db, keepGoing);
    int rc;
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
        std::vector<FieldValue> values;
        values.reserve(static_cast<std::size_t>(columns));
        for (int c = 0; c < columns; ++c) {
            switch (sqlite3_column_type(stmt, c)) {
                case SQLITE_INTEGER:
                    values.emplace_back(std::int64_t{sqlite3_column_int64(stmt, c)});
                    break;
                case SQLITE_FLOAT:
                    values.emplace_back(sqlite3_column_double(stmt, c));
                    break;
                case SQLITE_NULL:
                    values.emplace_back();
                    break;
                // BLOB values also land here. The length comes from sqlite3_column_bytes, called
                // after sqlite3_column_text, so embedded NUL bytes are kept.
                default: {
                    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, c));
                    values.emplace_back(std::string(
                        text ? text : "", static_cast<std::size_t>(sqlite3_column_bytes(stmt, c))));
                }
            }
        }
        // A caller stopping early counts as a normal finish, not an error.
        if (!row(std::move(values))) {
            rc = SQLITE_DONE;
            break;
        }
    }
    // The message is captured before sqlite3_reset, which may replace it.
    const std::string error = rc == SQLITE_DONE ? "" : sqlite3_errmsg(conn.db);
    // Reset runs on both success and error, so the cached statement can be stepped again by the
    // next query with the same text.
    sqlite3_reset(stmt);
    if (rc != SQLITE_DONE) throw ReferenceDbError(SqlError(path, error));
}

}  // namespace

void RefQuery::Open(std::string_view connectionOrFile, std::string_view jetSql,
                    const std::atomic<bool>* keepGoing) {
    // The recordset is cleared first, so a failed Open never leaves rows from an earlier query
    // behind.
    Close();
    try {
        StepRows(
            connectionOrFile, jetSql, keepGoing,
            [this](std::vector<std::string>&& names) { m_names = std::move(names); },
            [this](std::vector<FieldValue>&& row) {
                // Every row is buffered in memory. The recordset holds the whole result at once.
                m_rows.push_back(std::move(row));
                return true;
            });
    } catch (const ReferenceDbError&) {
        // Discards names and rows collected before the error. The recordset is left empty and
        // inactive.
        Close();
        throw;
    }
    m_active = true;
}

void StreamQuery(std::string_view connectionOrFile, std::string_view jetSql,
                 const std::function<void(std::vector<std::string>&&)>& names,
                 const std::function<bool(std::vector<FieldValue>&&)>& row) {
    // No flag is passed, so a streamed query cannot be interrupted. Rows go to `row` and are not
    // stored.
    StepRows(connectionOrFile, jetSql, nullptr, names, row);
}

void RefQuery::Close() {
    m_active = false;
    m_names.clear();
    m_rows.clear();
    m_row = 0;
}

void RefQuery::MoveTo(int row) {
    // Accepts RecordCount() itself, the position one past the last row.
    if (row < 0 || row > RecordCount())
        throw ReferenceDbError("row " + std::to_string(row) + " is out of range");
    m_row = static_cast<std::size_t>(row);
}

const std::string& RefQuery::FieldName(int column) const {
    if (column < 0 || column >= FieldCount())
        throw ReferenceDbError("column " + std::to_string(column) + " is out of range");
    return m_names[static_cast<std::size_t>(column)];
}

int RefQuery::FieldIndex(std::string_view name) const {
    for (std::size_t i = 0; i < m_names.size(); ++i)
        if (SameName(m_names[i], name)) return static_cast<int>(i);
    return -1;
}

int RefQuery::Column(std::string_view name) const {
    const int c = FieldIndex(name);
    if (c < 0) throw ReferenceDbError("no column named '" + std::string(name) + "'");
    return c;
}

const FieldValue& RefQuery::Field(int column) const {
    if (column < 0 || column >= FieldCount())
        throw ReferenceDbError("column " + std::to_string(column) + " is out of range");
    // The column is checked before the cursor. A bad column is therefore reported even at the end
    // of the rows.
    if (Eof()) throw ReferenceDbError("no current row");
    return m_rows[m_row][static_cast<std::size_t>(column)];
}

const FieldValue& RefQuery::Field(std::string_view name) const {
    return Field(Column(name));
}

std::int64_t RefQuery::AsInteger(int column) const {
    const FieldValue& v = Field(column);
    if (const auto* i = std::get_if<std::int64_t>(&v)) return *i;
    // llround rounds halves away from zero: 2.5 gives 3 and -2.5 gives -3.
    if (const auto* d = std::get_if<double>(&v)) return static_cast<std::int64_t>(std::llround(*d));
    if (const auto* s = std::get_if<std::string>(&v)) {
        const std::string_view t = Trimmed(*s);
        std::int64_t value = 0;
        const char* begin = t.data();
        // from_chars rejects a leading '+', so it is skipped here. " +42 " gives 42, while "+",
        // "4x" and values out of the int64 range throw.
        if (!t.empty() && t.front() == '+') ++begin;
        const auto [end, ec] = std::from_chars(begin, t.data() + t.size(), value);
        if (t.empty() || ec != std::errc() || end != t.data() + t.size())
            throw ConversionError("'" + *s + "' is not a valid integer value");
        return value;
    }
    // NULL reads as 0.
    return 0;
}

double RefQuery::AsReal(int column) const {
    const FieldValue& v = Field(column);
    if (const auto* i = std::get_if<std::int64_t>(&v)) return static_cast<double>(*i);
    if (const auto* d = std::get_if<double>(&v)) return *d;
    if (const auto* s = std::get_if<std::string>(&v)) {
        const std::string t(Trimmed(*s));
        char* end = nullptr;
        errno = 0;
        const double value = std::strtod(t.c_str(), &end);
        // The whole trimmed text must be consumed: "1.5" gives 1.5, while "1.5x" throws. strtod
        // sets ERANGE on overflow and on underflow, and both throw.
        if (t.empty() || end != t.c_str() + t.size() || errno == ERANGE)
            throw ConversionError("'" + *s + "' is not a valid floating point value");
        return value;
    }
    return 0.0;
}

std::string RefQuery::AsText(int column) const {
    return FieldText(Field(column));
}

std::string FieldText(const FieldValue& value) {
    if (const auto* s = std::get_if<std::string>(&value)) return *s;
    if (const auto* i = std::get_if<std::int64_t>(&value)) return std::to_string(*i);
    if (const auto* d = std::get_if<double>(&value)) {
        char buf[32];
        // Fifteen significant digits: 0.1 prints as "0.1" and 1e20 as "1e+20". A NULL value gives
        // an empty string.
        std::snprintf(buf, sizeof buf, "%.15g", *d);
        return buf;
    }
    return {};
}

}  // namespace qinghe
