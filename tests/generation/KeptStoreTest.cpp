// What a parent keeps, as the window and the terminal open it: the store of earlier versions
// moved once into a new database and renamed, never lost; damaged old stores and databases set
// aside with a message; a newer database left alone, nothing kept.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cstdlib>
#include <fstream>

#include "generation/KeptStore.h"

namespace qinghe {
namespace {

class KeptStoreTest : public ::testing::Test {
  protected:
    void SetUp() override {
        m_dir = std::filesystem::temp_directory_path() /
                ("qinghe-kept-" + std::to_string(::getpid()) + "-" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(m_dir);
    }
    void TearDown() override { std::filesystem::remove_all(m_dir); }
    void Write(const std::string& text) {
        std::filesystem::create_directories(m_dir);
        std::ofstream(m_dir / "kept.json", std::ios::binary) << text;
    }
    std::filesystem::path m_dir;
};

TEST_F(KeptStoreTest, TheOldStoreMovesOnceIntoANewDatabase) {
    Write(R"json({"version": 1, "poems": "床前明月光，\n疑是地上霜。", "pages": {
        "TabSheet1": {"kept": ["张浩然(80分)", "欧阳明月(85分)"],
                      "boxes": {"Xing": "张", "CBwuxing": "1"}},
        "TabSheet6": {"kept": ["李思月(90分)"], "boxes": {}}}})json");
    const std::filesystem::path db = m_dir / "data" / "user.db";
    {
        UserData data = OpenUserData(db, m_dir / "kept.json");
        ASSERT_NE(data.db, nullptr);
        EXPECT_TRUE(data.notes.empty());
        // The pages' lists are the one shortlist now, the naming page's first.
        EXPECT_EQ(ShortlistNames(*data.db, ""),
                  (std::vector<std::string>{"张浩然", "欧阳明月", "李思月"}));
        EXPECT_EQ(data.db->Shortlist("").at(2).entry, "李思月(90分)");
        EXPECT_EQ(data.db->Shortlist("").at(2).mode, "诗词");
        EXPECT_EQ(data.db->Boxes(kNamingPage).at("CBwuxing"), "1");
        EXPECT_EQ(data.db->Boxes(kPoetryPage).at(std::string(kChosenPoemsBox)),
                  "床前明月光，\n疑是地上霜。");
    }
    EXPECT_FALSE(std::filesystem::exists(m_dir / "kept.json"));
    EXPECT_TRUE(std::filesystem::exists(m_dir / "kept.json.migrated"));
    // A store that comes back later is not read into the database a second time.
    std::filesystem::copy_file(m_dir / "kept.json.migrated", m_dir / "kept.json");
    UserData again = OpenUserData(db, m_dir / "kept.json");
    EXPECT_EQ(again.db->Shortlist("").size(), 3u);
    EXPECT_TRUE(std::filesystem::exists(m_dir / "kept.json"));
}

TEST_F(KeptStoreTest, DamageIsSetAsideAndSaid) {
    Write("{\"version\": 1, \"pages\": [\"张三\"], \"poems\": \"\"}");  // pages of a wrong type
    const std::filesystem::path db = m_dir / "user.db";
    std::ofstream(db, std::ios::binary) << "not a database at all, but the user's own text";
    const UserData data = OpenUserData(db, m_dir / "kept.json");
    ASSERT_NE(data.db, nullptr);  // a new one, in place of what was set aside
    ASSERT_EQ(data.notes.size(), 2u);
    EXPECT_NE(data.notes[0].find("不是本程序的数据库"), std::string::npos) << data.notes[0];
    EXPECT_NE(data.notes[0].find("user.db.damaged-"), std::string::npos) << data.notes[0];
    EXPECT_NE(data.notes[1].find("kept.json.damaged-"), std::string::npos) << data.notes[1];
    int aside = 0;
    for (const auto& e : std::filesystem::directory_iterator(m_dir))
        aside += e.path().filename().string().find(".damaged-") != std::string::npos;
    EXPECT_EQ(aside, 2);

    // A newer program's database stays as it is, and nothing is kept.
    data.db->InOneTransaction([&] {});
    const std::filesystem::path newer = m_dir / "newer.db";
    { UserDb made(newer); }
    {
        sqlite3* raw = nullptr;
        sqlite3_open(newer.c_str(), &raw);
        sqlite3_exec(raw, "PRAGMA user_version = 9", nullptr, nullptr, nullptr);
        sqlite3_close(raw);
    }
    const UserData left = OpenUserData(newer, m_dir / "none.json");
    EXPECT_EQ(left.db, nullptr);
    ASSERT_EQ(left.notes.size(), 1u);
    EXPECT_NE(left.notes[0].find("不会保存"), std::string::npos) << left.notes[0];
    EXPECT_TRUE(std::filesystem::exists(newer));
}

TEST_F(KeptStoreTest, ItsPlaceFollowsXdg) {
    const char* saved = std::getenv("XDG_CONFIG_HOME");
    const std::string restore = saved ? saved : "";
    ::setenv("XDG_CONFIG_HOME", "/tmp/config-here", 1);
    EXPECT_EQ(KeptStorePath(), std::filesystem::path("/tmp/config-here/qinghe/kept.json"));
    ::setenv("XDG_CONFIG_HOME", "relative", 1);  // not absolute: ignored
    EXPECT_EQ(KeptStorePath().filename(), "kept.json");
    EXPECT_EQ(KeptStorePath().parent_path().parent_path().filename(), ".config");
    // Without a HOME, or with an empty or relative one, the account's own home: never a
    // folder relative to where the program was started.
    const char* home = std::getenv("HOME");
    const std::string homeRestore = home ? home : "";
    ::unsetenv("XDG_CONFIG_HOME");
    for (const char* value : {"", "relative/home"}) {
        ::setenv("HOME", value, 1);
        EXPECT_TRUE(KeptStorePath().is_absolute()) << KeptStorePath();
    }
    ::unsetenv("HOME");
    EXPECT_TRUE(KeptStorePath().is_absolute()) << KeptStorePath();
    if (home) ::setenv("HOME", homeRestore.c_str(), 1);
    if (saved)
        ::setenv("XDG_CONFIG_HOME", restore.c_str(), 1);
    else
        ::unsetenv("XDG_CONFIG_HOME");
}

TEST_F(KeptStoreTest, DamagedStoresAreToldAndSetAside) {
    for (const std::string& text :
         {std::string("{\"version\": 1, \"pages\": {"), std::string("[1, 2]"),
          std::string("{\"version\": 2, \"pages\": {}, \"poems\": \"\"}"),
          std::string("{\"version\": 1, \"pages\": {\"p\": {\"kept\": 3}}, \"poems\": \"\"}"),
          std::string("\xFF\xFE binary")}) {
        Write(text);
        EXPECT_THROW(ReadKeptStore(m_dir / "kept.json"), DamagedStore) << text;
    }
    const std::filesystem::path aside = SetAsideDamagedStore(m_dir / "kept.json");
    EXPECT_FALSE(std::filesystem::exists(m_dir / "kept.json"));
    EXPECT_TRUE(aside.filename().string().starts_with("kept.json.damaged-"));
    EXPECT_EQ(std::filesystem::file_size(aside), std::string("\xFF\xFE binary").size());
    Write("x");
    EXPECT_NE(SetAsideDamagedStore(m_dir / "kept.json"), aside);  // never over the first
}

}  // namespace
}  // namespace qinghe
