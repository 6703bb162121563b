// The user's database: kept names added and removed as one transaction each, never twice,
// read back in the order kept; boxes; two connections that see each other's changes through
// data_version and write at once without losing a name; and the files that do not open as ours
// (garbage, another program's database, a damaged page, a newer schema, an unreadable or
// read-only file), each refused with the reason in Chinese and never written.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <functional>
#include <thread>

#include "refdata/UserDb.h"

namespace qinghe {
namespace {

using std::chrono::sys_seconds;

const sys_seconds kWhen{std::chrono::seconds(1'765'700'000)};  // 2025-12-14T08:13:20Z

std::vector<KeptName> ShortlistOf(const std::vector<std::string>& entries) {
    std::vector<KeptName> kept;
    for (const std::string& e : entries) kept.push_back(KeptNameOf(e));
    return kept;
}

class UserDbTest : public ::testing::Test {
  protected:
    void SetUp() override {
        m_dir = std::filesystem::temp_directory_path() /
                ("qinghe-userdb-" + std::to_string(::getpid()) + "-" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(m_dir);
        std::filesystem::create_directories(m_dir);
        std::filesystem::permissions(m_dir, std::filesystem::perms(0755));
        m_file = m_dir / "user.db";
    }
    void TearDown() override { std::filesystem::remove_all(m_dir); }
    std::string Bytes(const std::filesystem::path& file) {
        std::ifstream in(file, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    void Sql(const char* sql) {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(m_file.c_str(), &db), SQLITE_OK);
        ASSERT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sql;
        sqlite3_close(db);
    }
    // `check` run in a child that is the unprivileged user "nobody" (the tests run as root,
    // which reads and writes any file); its result is the child's exit status.
    static int AsNobody(const std::function<bool()>& check) {
        const pid_t child = ::fork();
        if (child == 0) {
            const bool ok = ::setgid(65534) == 0 && ::setuid(65534) == 0 && check();
            ::_exit(ok ? 0 : 1);
        }
        int status = 0;
        ::waitpid(child, &status, 0);
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    std::filesystem::path m_dir, m_file;
};

TEST_F(UserDbTest, ShortlistNamesAreAddedOnceAndRemovedInTheOrderKept) {
    UserDb db(m_file);
    const auto entries = [](std::vector<std::string> texts, const std::string& mode = "",
                            const std::string& source = "") {
        std::vector<KeptName> kept;
        for (const std::string& t : texts) {
            kept.push_back(KeptNameOf(t));
            kept.back().mode = mode;
            kept.back().source = source;
        }
        return kept;
    };
    EXPECT_EQ(db.ChangeShortlist("", entries({"张浩然(80分)", "欧阳明月(85分)", "张浩然(80分)"}),
                                 {}, kWhen),
              2);
    // A name is kept once, whatever its score.
    EXPECT_EQ(db.ChangeShortlist("", entries({"张浩然(81分)", "李思(71分)"}, "经典"), {}, kWhen),
              1);
    EXPECT_EQ(db.ChangeShortlist("", entries({"李思月"}, "诗词", "明月松间照"), {}, kWhen), 1);
    EXPECT_EQ(db.ChangeShortlist("", {}, {"欧阳明月", "没有"}, kWhen), 1);
    // Each saved birth has its own.
    EXPECT_EQ(db.ChangeShortlist("大宝", entries({"张浩然(80分)"}), {}, kWhen), 1);
    const std::vector<KeptName> kept = db.Shortlist("");
    ASSERT_EQ(kept.size(), 3u);
    EXPECT_EQ(kept[0].entry, "张浩然(80分)");
    EXPECT_EQ(kept[0].name, "张浩然");
    EXPECT_EQ(kept[0].score, 80);
    EXPECT_EQ(kept[0].keptAt, "2025-12-14T08:13:20Z");
    EXPECT_EQ(kept[1].name, "李思");
    EXPECT_EQ(kept[1].mode, "经典");
    EXPECT_EQ(kept[2].score, std::nullopt);
    EXPECT_EQ(kept[2].mode, "诗词");
    EXPECT_EQ(kept[2].source, "明月松间照");
    EXPECT_EQ(db.Shortlist("大宝").size(), 1u);
    EXPECT_TRUE(db.Shortlist("二宝").empty());

    db.SetBoxes("TabSheet1", {{"Xing", "张"}, {"quote", "it's \"x\"\n"}});
    db.SetBoxes("TabSheet1", {{"Xing", "欧阳"}});
    EXPECT_EQ(db.Boxes("TabSheet1"),
              (std::map<std::string, std::string>{{"Xing", "欧阳"}, {"quote", "it's \"x\"\n"}}));
    EXPECT_TRUE(db.Boxes("TabSheet2").empty());
    // The user's own: no one else reads it.
    EXPECT_EQ(std::filesystem::status(m_file).permissions() & std::filesystem::perms::all,
              std::filesystem::perms(0600));
}

TEST_F(UserDbTest, EntriesGiveTheirNameAndScore) {
    EXPECT_EQ(KeptNameOf("欧阳明月(85分)").name, "欧阳明月");
    EXPECT_EQ(KeptNameOf("欧阳明月(85分)").score, 85);
    EXPECT_EQ(KeptNameOf("林之雨").score, std::nullopt);
    EXPECT_EQ(KeptNameOf("林之雨(好)").score, std::nullopt);
    EXPECT_EQ(KeptNameOf("林之雨(-5分)").score, std::nullopt);
    EXPECT_EQ(KeptNameOf(" 林之雨 (9分)").name, "林之雨");
}

// Two windows: each sees the other's commit by the cheap check, and names kept by both at once
// are all there.
TEST_F(UserDbTest, TwoConnectionsShareTheNames) {
    UserDb a(m_file), b(m_file);
    const std::int64_t seen = a.DataVersion();
    b.ChangeShortlist("", {KeptNameOf("张凌畅")}, {}, kWhen);
    EXPECT_NE(a.DataVersion(), seen);
    EXPECT_EQ(a.Shortlist("").size(), 1u);
    a.ChangeShortlist("", {KeptNameOf("张砚然")}, {}, kWhen);
    const std::int64_t own = a.DataVersion();
    a.ChangeShortlist("", {KeptNameOf("张一")}, {}, kWhen);
    EXPECT_EQ(a.DataVersion(), own);  // its own commits are no news to it

    std::vector<std::thread> writers;
    for (int w = 0; w < 4; ++w)
        writers.emplace_back([this, w] {
            UserDb db(m_file);
            for (int n = 0; n < 50; ++n)
                db.ChangeShortlist("大宝",
                                   {KeptNameOf("名" + std::to_string(w) + "-" + std::to_string(n))},
                                   {}, kWhen);
        });
    for (std::thread& t : writers) t.join();
    EXPECT_EQ(b.Shortlist("大宝").size(), 200u);
}

TEST_F(UserDbTest, FilesThatAreNotOursAreRefusedUntouched) {
    struct Case {
        const char* what;
        std::function<void()> make;
        bool foreign;  // else newer
    };
    const Case cases[] = {
        {"garbage", [&] { std::ofstream(m_file, std::ios::binary) << std::string(5000, 'x'); },
         true},
        {"another program's database", [&] { Sql("CREATE TABLE t(x); INSERT INTO t VALUES(1)"); },
         true},
        {"another program's marked database", [&] { Sql("PRAGMA application_id = 7"); }, true},
        {"a newer schema",
         [&] {
             { UserDb made(m_file); }
             Sql("PRAGMA user_version = 99");
         },
         false},
    };
    for (const Case& c : cases) {
        std::filesystem::remove(m_file);
        c.make();
        const std::string before = Bytes(m_file);
        try {
            UserDb db(m_file);
            ADD_FAILURE() << c.what << " opened";
        } catch (const ForeignUserDb& e) {
            EXPECT_TRUE(c.foreign) << c.what << ": " << e.what();
            EXPECT_NE(std::string(e.what()).find(m_file.string()), std::string::npos);
        } catch (const NewerUserDb& e) {
            EXPECT_FALSE(c.foreign) << c.what;
            EXPECT_NE(std::string(e.what()).find("较新版本"), std::string::npos) << e.what();
        }
        EXPECT_EQ(Bytes(m_file), before) << c.what;
    }
    // Set aside with its companions, never over an earlier one.
    const std::filesystem::path aside = UserDb::SetAside(m_file);
    EXPECT_FALSE(std::filesystem::exists(m_file));
    EXPECT_TRUE(aside.filename().string().starts_with("user.db.damaged-"));
    std::ofstream(m_file) << "x";
    EXPECT_NE(UserDb::SetAside(m_file), aside);
}

TEST_F(UserDbTest, ADamagedPageIsFound) {
    {
        UserDb db(m_file);
        std::vector<std::string> many;
        for (int n = 0; n < 3000; ++n) many.push_back("名字" + std::to_string(n));
        db.ChangeShortlist("", ShortlistOf(many), {}, kWhen);
    }
    Sql("PRAGMA wal_checkpoint(TRUNCATE)");
    {
        std::fstream f(m_file, std::ios::in | std::ios::out | std::ios::binary);
        f.seekp(4096 * 3);  // the header of a page of the kept names
        f << std::string(12, '\x7f');
    }
    EXPECT_THROW(UserDb db(m_file), ForeignUserDb);
}

// What is a symbolic link stays one: the database is written through it.
TEST_F(UserDbTest, ALinkIsFollowedAndKept) {
    const std::filesystem::path target = m_dir / "synced" / "user.db";
    std::filesystem::create_directories(target.parent_path());
    { UserDb made(target); }
    std::filesystem::create_symlink(target, m_file);
    {
        UserDb db(m_file);
        db.ChangeShortlist("", {KeptNameOf("张三")}, {}, kWhen);
    }
    EXPECT_TRUE(std::filesystem::is_symlink(m_file));
    EXPECT_EQ(UserDb(target).Shortlist("").size(), 1u);
}

TEST_F(UserDbTest, UnreadableAndReadOnlyFilesAreSaidAndNotWritten) {
    {
        UserDb db(m_file);
        db.ChangeShortlist("", {KeptNameOf("张三")}, {}, kWhen);
    }
    Sql("PRAGMA journal_mode = DELETE");  // as a copy from elsewhere may come
    // Readable by its owner alone: "nobody" cannot open it.
    EXPECT_EQ(AsNobody([this] {
                  try {
                      UserDb db(m_file);
                  } catch (const ForeignUserDb&) {
                      return false;  // would be set aside
                  } catch (const UserDbError& e) {
                      return std::string(e.what()).find("权限") != std::string::npos;
                  }
                  return false;
              }),
              0);
    // Readable by all, in a folder "nobody" cannot write: read, and changes refused.
    std::filesystem::permissions(m_file, std::filesystem::perms(0644));
    const std::string before = Bytes(m_file);
    EXPECT_EQ(AsNobody([this] {
                  UserDb db(m_file);
                  if (!db.ReadOnly() || db.Shortlist("").size() != 1) return false;
                  try {
                      db.ChangeShortlist("", {KeptNameOf("李四")}, {}, kWhen);
                  } catch (const UserDbError& e) {
                      return std::string(e.what()).find("只读") != std::string::npos;
                  }
                  return false;
              }),
              0);
    EXPECT_EQ(Bytes(m_file), before);
}

TEST_F(UserDbTest, ItsPlaceFollowsXdg) {
    const char* saved = std::getenv("XDG_DATA_HOME");
    const std::string restore = saved ? saved : "";
    ::setenv("XDG_DATA_HOME", "/tmp/data-here", 1);
    EXPECT_EQ(UserDbPath(), std::filesystem::path("/tmp/data-here/qinghe/user.db"));
    ::setenv("XDG_DATA_HOME", "relative", 1);  // not absolute: ignored
    EXPECT_TRUE(UserDbPath().is_absolute());
    EXPECT_EQ(UserDbPath().parent_path().parent_path().filename(), "share");
    if (saved)
        ::setenv("XDG_DATA_HOME", restore.c_str(), 1);
    else
        ::unsetenv("XDG_DATA_HOME");
}

}  // namespace
}  // namespace qinghe
