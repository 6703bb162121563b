// Saved births (宝宝档案) in the user's database: saved, listed in the order saved, read back
// whole, renamed and deleted with the refusals a user meets; the current birth of the windows
// kept apart from them; and a database of the first schema, with its kept names, moved to the
// schema that holds births without losing a name.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <unistd.h>

#include "base/Errors.h"
#include "chart/SavedBirths.h"

namespace qinghe {
namespace {

const std::chrono::sys_seconds kNow{std::chrono::seconds(1'765'700'000)};

class SavedBirthsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        m_dir = std::filesystem::temp_directory_path() /
                ("qinghe-births-" + std::to_string(::getpid()) + "-" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(m_dir);
        std::filesystem::create_directories(m_dir);
    }
    void TearDown() override { std::filesystem::remove_all(m_dir); }
    // The strings are moved in: GCC 12 at -O3 takes short literals assigned in place for an
    // overlapping copy (-Wrestrict).
    static Birth Hangzhou() {
        Birth b;
        b.surname = std::string("林");
        b.input.sex = Sex::Female;
        b.input.year = std::string("2025");
        b.input.month = std::string("3");
        b.input.day = std::string("8");
        b.input.hourText = std::string("巳 9");
        b.input.minute = std::string("30");
        b.input.place = std::string("浙江杭州市");
        b.input.dayStart = DayStart::Hour23;
        return b;
    }
    // Runs `sql` on the database file `file` as SQLite gives it, outside the program.
    static void RunSql(const std::filesystem::path& file, const std::string& sql) {
        sqlite3* raw = nullptr;
        ASSERT_EQ(sqlite3_open(file.c_str(), &raw), SQLITE_OK);
        EXPECT_EQ(sqlite3_exec(raw, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
        sqlite3_close(raw);
    }
    static std::string Refusal(const std::function<void()>& f) {
        try {
            f();
        } catch (const InputRefused& e) {
            return e.what();
        }
        return "no refusal";
    }
    std::filesystem::path m_dir;
};

TEST_F(SavedBirthsTest, SavedReadRenamedAndDeleted) {
    UserDb db(m_dir / "user.db");
    Birth lunar = Hangzhou();
    lunar.surname = "欧阳";
    lunar.input.sex = Sex::Male;
    lunar.input.calendarKind = 1;
    lunar.input.year = "2023";
    lunar.input.month = "2";
    lunar.input.leapMonth = true;
    lunar.input.place.clear();
    lunar.input.longitude = "-0.13";
    lunar.input.zone = "Europe/London";
    SaveBirth(db, " 大宝 ", Hangzhou(), kNow);
    SaveBirth(db, "二宝", lunar, kNow);
    WriteCurrentBirth(db, lunar, kNow);
    EXPECT_EQ(SavedBirthNames(db), (std::vector<std::string>{"大宝", "二宝"}));
    EXPECT_EQ(SavedBirth(db, "大宝"), Hangzhou());
    EXPECT_EQ(SavedBirth(db, "二宝"), lunar);
    EXPECT_EQ(ReadCurrentBirth(db), lunar);
    // Saved again under its name: in its place, not twice.
    Birth later = Hangzhou();
    later.input.minute = "35";
    SaveBirth(db, "大宝", later, kNow);
    EXPECT_EQ(SavedBirth(db, "大宝").input.minute, "35");
    EXPECT_EQ(SavedBirthNames(db).size(), 2u);

    EXPECT_EQ(Refusal([&] { RenameSavedBirth(db, "大宝", "二宝"); }),
              "已有名为“二宝”的宝宝档案，请换一个名字。");
    EXPECT_EQ(Refusal([&] { RenameSavedBirth(db, "三宝", "四宝"); }), "没有名为“三宝”的宝宝档案。");
    RenameSavedBirth(db, "大宝", "姐姐");
    EXPECT_EQ(SavedBirthNames(db), (std::vector<std::string>{"姐姐", "二宝"}));
    DeleteSavedBirth(db, "二宝");
    EXPECT_EQ(Refusal([&] { DeleteSavedBirth(db, "二宝"); }), "没有名为“二宝”的宝宝档案。");
    EXPECT_EQ(Refusal([&] { SavedBirth(db, "二宝"); }),
              "没有名为“二宝”的宝宝档案，已保存的有：姐姐。");
    EXPECT_EQ(ReadCurrentBirth(db), lunar);  // the windows' birth is none of them
    EXPECT_EQ(Refusal([&] { DeleteSavedBirth(db, ""); }), "没有名为“”的宝宝档案。");
}

TEST_F(SavedBirthsTest, NamesAreChecked) {
    EXPECT_EQ(CheckedBirthName("  爸爸 "), "爸爸");
    EXPECT_EQ(Refusal([] { CheckedBirthName(" "); }), "宝宝档案的名字不能为空。");
    EXPECT_EQ(Refusal([] { CheckedBirthName("一二三四五六七八九十一二三"); }),
              "宝宝档案的名字最多12个字，“一二三四五六七八九十一二三”太长。");
    EXPECT_EQ(Refusal([] { CheckedBirthName("大\n宝"); }), "宝宝档案的名字里有不能显示的字符。");
    EXPECT_EQ(Refusal([] { CheckedBirthName("大\xff宝"); }), "宝宝档案的名字里有不能显示的字符。");
    // Fields missing or unknown read as the boxes' defaults.
    EXPECT_EQ(BirthOfFields({{"sex", "?"}, {"calendar", "x"}, {"leap", "1"}}), Birth{});
}

// The kept names of the first two schemas, a list for each page.
constexpr const char* kKeptTable =
    "CREATE TABLE kept(id INTEGER PRIMARY KEY, page TEXT NOT NULL, entry TEXT NOT NULL, name "
    "TEXT NOT NULL, score INTEGER, source TEXT NOT NULL DEFAULT '', kept_at TEXT NOT NULL, "
    "UNIQUE(page, entry));";

// A database of the first schema, kept names in it, takes the births' tables at its next
// opening; nothing it held is lost.
TEST_F(SavedBirthsTest, TheFirstSchemaIsMigrated) {
    const std::filesystem::path file = m_dir / "user.db";
    RunSql(file, std::string(kKeptTable) +
                     "CREATE TABLE boxes(page TEXT NOT NULL, box TEXT NOT NULL, value TEXT "
                     "NOT NULL, PRIMARY KEY(page, box)) WITHOUT ROWID;"
                     "INSERT INTO kept(page, entry, name, score, kept_at) VALUES('TabSheet1',"
                     " '林书仪(90分)', '林书仪', 90, '2026-01-01T00:00:00Z');"
                     "PRAGMA application_id = 1363693127; PRAGMA user_version = 1;");
    UserDb db(file);
    ASSERT_EQ(db.Shortlist("").size(), 1u);
    EXPECT_EQ(db.Shortlist("")[0].entry, "林书仪(90分)");
    SaveBirth(db, "大宝", Hangzhou(), kNow);
    EXPECT_EQ(SavedBirth(db, "大宝"), Hangzhou());
}

// A database of the second schema: the two pages' kept lists become the current birth's one
// shortlist, the naming page's first, each name once, the poetry page's with its mode and line.
TEST_F(SavedBirthsTest, ThePagesListsBecomeOneShortlist) {
    const std::filesystem::path file = m_dir / "user.db";
    {
        UserDb db(file);  // the newest schema: made old again below, with the pages' lists
    }
    RunSql(file, "DROP TABLE shortlist;" + std::string(kKeptTable) +
                     "INSERT INTO kept(page, entry, name, score, source, kept_at) VALUES"
                     " ('TabSheet6', '林静姝', '林静姝', NULL, '静女其姝', 't1'),"
                     " ('TabSheet1', '林书仪(90分)', '林书仪', 90, '', 't2'),"
                     " ('TabSheet6', '林书仪', '林书仪', NULL, '', 't3'),"
                     " ('TabSheet1', '林子衿(88分)', '林子衿', 88, '', 't4');"
                     "PRAGMA user_version = 2;");
    const std::vector<KeptName> kept = UserDb(file).Shortlist("");
    ASSERT_EQ(kept.size(), 3u);
    EXPECT_EQ(kept[0].entry, "林书仪(90分)");
    EXPECT_EQ(kept[1].entry, "林子衿(88分)");
    EXPECT_EQ(kept[2].name, "林静姝");
    EXPECT_EQ(kept[2].mode, "诗词");
    EXPECT_EQ(kept[2].source, "静女其姝");
}

// A saved birth's shortlist is renamed and deleted with it; the others' stay.
TEST_F(SavedBirthsTest, TheShortlistGoesWithItsBirth) {
    UserDb db(m_dir / "user.db");
    SaveBirth(db, "大宝", Hangzhou(), kNow);
    SaveBirth(db, "二宝", Hangzhou(), kNow);
    db.ChangeShortlist("大宝", {KeptNameOf("林书仪"), KeptNameOf("林子衿")}, {}, kNow);
    db.ChangeShortlist("二宝", {KeptNameOf("林书仪")}, {}, kNow);
    db.ChangeShortlist("", {KeptNameOf("林静姝")}, {}, kNow);
    ASSERT_TRUE(db.RenameBirth("大宝", "姐姐"));
    EXPECT_TRUE(db.Shortlist("大宝").empty());
    EXPECT_EQ(db.Shortlist("姐姐").size(), 2u);
    ASSERT_TRUE(db.DeleteBirth("姐姐"));
    EXPECT_TRUE(db.Shortlist("姐姐").empty());
    EXPECT_EQ(db.Shortlist("二宝").size(), 1u);
    EXPECT_EQ(db.Shortlist("").size(), 1u);
}

}  // namespace
}  // namespace qinghe
