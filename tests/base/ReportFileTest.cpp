// Saving reports: the proposed names, the ".txt" ending, GB18030 bytes with CR LF (code points
// from the GB 18030-2005 mapping tables) and a failed write that leaves the old file as it was.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "base/Files.h"
#include "base/ReportFile.h"

namespace qinghe {
namespace {

struct Proposal {
    const char* fullName;
    const char* last;
    const char* proposed;
};

class ProposedNameTest : public ::testing::TestWithParam<Proposal> {};

TEST_P(ProposedNameTest, Proposes) {
    EXPECT_EQ(ProposedReportFileName(GetParam().fullName, GetParam().last), GetParam().proposed);
}

INSTANTIATE_TEST_SUITE_P(
    Names, ProposedNameTest,
    ::testing::Values(Proposal{" 张三 ", "", "张三"}, Proposal{"", "", ""},
                      Proposal{"  ", "李四", "李四"},  // an empty name keeps the last one
                      Proposal{"", "/home/a/张三.txt", "*.txt"}, Proposal{"a?b", "", "*.txt"},
                      Proposal{"a|b", "", "*.txt"}, Proposal{"a<b", "", "*.txt"},
                      Proposal{"a\\b", "", "*.txt"}, Proposal{"张*", "", "*.txt"}));

TEST(ReportFilePathTest, AddsTxtOnlyWhenMissing) {
    EXPECT_EQ(ReportFilePath("/t/张三"), "/t/张三.txt");
    EXPECT_EQ(ReportFilePath("/t/a.txt"), "/t/a.txt");
    EXPECT_EQ(ReportFilePath("/t/a.TXT"), "/t/a.TXT");
    EXPECT_EQ(ReportFilePath("/t/a.txt.bak"), "/t/a.txt.bak.txt");
    EXPECT_EQ(ReportFilePath("/t/txt"), "/t/txt.txt");
}

// 张 D5C5, 三 C8FD (GBK); U+20000 is the four-byte 95 32 82 36 of GB 18030.
TEST(Gb18030TextTest, EncodesWithCrLf) {
    EXPECT_EQ(Gb18030Text({"张三"}), "\xD5\xC5\xC8\xFD\r\n");
    EXPECT_EQ(Gb18030Text({"a", ""}), "a\r\n\r\n");
    EXPECT_EQ(Gb18030Text({"\xF0\xA0\x80\x80"}), "\x95\x32\x82\x36\r\n");
    EXPECT_THROW(Gb18030Text({"\xFF"}), ReportSaveError);
}

class SaveReportTest : public ::testing::Test {
  protected:
    void SetUp() override {
        m_dir =
            std::filesystem::temp_directory_path() / ("qinghe-save-" + std::to_string(::getpid()));
        std::filesystem::create_directories(m_dir);
    }
    void TearDown() override { std::filesystem::remove_all(m_dir); }
    static std::string Read(const std::filesystem::path& p) {
        std::ifstream in(p, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }
    std::size_t Entries() const {
        return static_cast<std::size_t>(std::distance(std::filesystem::directory_iterator(m_dir),
                                                      std::filesystem::directory_iterator()));
    }
    std::filesystem::path m_dir;
};

TEST_F(SaveReportTest, WritesAndReplaces) {
    const std::string path = (m_dir / "张三.txt").string();
    SaveReportLines(path, {"old"});
    SaveReportLines(path, {"张三", "x"});
    EXPECT_EQ(Read(path), "张三\nx\n");  // UTF-8 and LF, as a Linux editor reads it
    SaveReportLines(path, {"张三", "x"}, ReportEncoding::Gb18030);
    EXPECT_EQ(Read(path), "\xD5\xC5\xC8\xFD\r\nx\r\n");  // for Windows' Notepad
    EXPECT_EQ(Entries(), 1u);
}

TEST_F(SaveReportTest, MissingFolderIsReported) {
    EXPECT_THROW(SaveReportLines((m_dir / "no" / "a.txt").string(), {"a"}), ReportSaveError);
    EXPECT_EQ(Entries(), 0u);
}

TEST_F(SaveReportTest, ReplacedFileKeepsItsPermissions) {
    const auto path = m_dir / "a.txt";
    SaveReportLines(path.string(), {"old"});
    std::filesystem::permissions(path, std::filesystem::perms(0640));
    SaveReportLines(path.string(), {"new"});
    EXPECT_EQ(Read(path), "new\n");
    EXPECT_EQ(std::filesystem::status(path).permissions(), std::filesystem::perms(0640));
}

// Refused even for root: the read-only mark is the user's wish.
TEST_F(SaveReportTest, ReadOnlyFileIsRefusedAndKept) {
    const auto path = m_dir / "a.txt";
    SaveReportLines(path.string(), {"old"});
    std::filesystem::permissions(path, std::filesystem::perms(0444));
    try {
        SaveReportLines(path.string(), {"new"});
        ADD_FAILURE() << "a read-only file was replaced";
    } catch (const ReportSaveError& e) {
        EXPECT_NE(std::string(e.what()).find("只读"), std::string::npos) << e.what();
    }
    EXPECT_EQ(Read(path), "old\n");
    EXPECT_EQ(std::filesystem::status(path).permissions(), std::filesystem::perms(0444));
    EXPECT_EQ(Entries(), 1u);
    EXPECT_THROW(SaveReportLines(m_dir.string(), {"a"}), ReportSaveError);  // a folder
}

// Through a relative, an absolute and a dangling link: the link stays, its target is written.
TEST_F(SaveReportTest, SymlinkIsWrittenThrough) {
    std::filesystem::create_directories(m_dir / "sub");
    const auto target = m_dir / "sub" / "report.txt";
    SaveReportLines(target.string(), {"old"});
    std::filesystem::create_symlink("sub/report.txt", m_dir / "relative.txt");
    std::filesystem::create_symlink(m_dir / "relative.txt", m_dir / "absolute.txt");
    SaveReportLines((m_dir / "absolute.txt").string(), {"new"});
    EXPECT_TRUE(std::filesystem::is_symlink(m_dir / "absolute.txt"));
    EXPECT_TRUE(std::filesystem::is_symlink(m_dir / "relative.txt"));
    EXPECT_EQ(Read(target), "new\n");

    std::filesystem::create_symlink("sub/later.txt", m_dir / "dangling.txt");
    SaveReportLines((m_dir / "dangling.txt").string(), {"x"});
    EXPECT_TRUE(std::filesystem::is_symlink(m_dir / "dangling.txt"));
    EXPECT_EQ(Read(m_dir / "sub" / "later.txt"), "x\n");
}

// A write cut short (here by the file-size limit) leaves the old file and no temporary file.
TEST_F(SaveReportTest, FailedWriteKeepsTheOldFile) {
    const std::string path = (m_dir / "a.txt").string();
    SaveReportLines(path, {"old"});
    rlimit saved{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = saved;
    small.rlim_cur = 1000;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    std::string message;
    try {
        SaveReportLines(path, std::vector<std::string>(500, "一行报告文字"));
    } catch (const ReportSaveError& e) {
        message = e.what();
    }
    ::setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, oldHandler);
    EXPECT_NE(message.find("a.txt"), std::string::npos) << message;
    EXPECT_EQ(Read(path), "old\n");
    EXPECT_EQ(Entries(), 1u);
}

// A device, a FIFO and a folder are never replaced nor written into, whoever saves; the
// node stays as it was.
TEST_F(SaveReportTest, OnlyRegularFilesAreWritten) {
    const std::string fifo = (m_dir / "pipe").string();
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    for (const std::string& path : {std::string("/dev/null"), fifo, m_dir.string()}) {
        struct stat before {};
        ASSERT_EQ(::stat(path.c_str(), &before), 0);
        for (const bool asked : {true, false}) {
            try {
                if (asked)
                    SaveWholeFile(path, "x");
                else
                    WriteWholeFile(path, "x", 0644);
                ADD_FAILURE() << path << " was written";
            } catch (const ReportSaveError& e) {
                const std::string why = e.what();
                EXPECT_TRUE(why.find("不是普通文件") != std::string::npos ||
                            why.find("文件夹") != std::string::npos)
                    << why;
            }
        }
        struct stat after {};
        ASSERT_EQ(::stat(path.c_str(), &after), 0);
        EXPECT_EQ(after.st_mode, before.st_mode) << path;
        EXPECT_EQ(after.st_ino, before.st_ino) << path;
    }
    EXPECT_EQ(Entries(), 1u);  // the FIFO, and no temporary file
}

// Another user's link in a folder anyone may write to and only owners may delete from (as
// /tmp) is not followed, as the kernel's protected_symlinks would not; the user's own is.
TEST_F(SaveReportTest, AnotherUsersLinkInAStickyFolderIsNotFollowed) {
    if (::geteuid() != 0) GTEST_SKIP() << "planting another user's link needs root";
    const auto sticky = m_dir / "sticky";
    std::filesystem::create_directories(sticky);
    ASSERT_EQ(::chmod(sticky.c_str(), 01777), 0);
    const auto secret = m_dir / "secret.txt";
    SaveReportLines(secret.string(), {"root's own"});
    const auto planted = sticky / "张三.txt";
    std::filesystem::create_symlink(secret, planted);
    ASSERT_EQ(::lchown(planted.c_str(), 65534, 65534), 0);
    try {
        SaveReportLines(planted.string(), {"overwritten"});
        ADD_FAILURE() << "the planted link was followed";
    } catch (const ReportSaveError& e) {
        EXPECT_NE(std::string(e.what()).find("符号链接"), std::string::npos) << e.what();
    }
    EXPECT_THROW(SaveWholeFile(planted.string(), "pdf"), ReportSaveError);
    EXPECT_EQ(Read(secret), "root's own\n");
    EXPECT_TRUE(std::filesystem::is_symlink(planted));
    // Root's own link there is followed.
    ASSERT_EQ(::lchown(planted.c_str(), 0, 0), 0);
    SaveReportLines(planted.string(), {"mine"});
    EXPECT_EQ(Read(secret), "mine\n");
}

// What a killed save left beside a file goes at the next start, once it is ten minutes old;
// a save under way now, and any other file, stay.
TEST_F(SaveReportTest, StaleTemporariesAreRemoved) {
    const auto store = m_dir / "kept.json";
    for (const char* name : {"kept.json", "kept.json.Ab12Cd", "kept.json.Zz99zz", "kept.json.old",
                             "kept.json.migrated", "other.json.Ab12Cd"})
        std::ofstream(m_dir / name) << "x";
    const auto old = std::filesystem::file_time_type::clock::now() - std::chrono::hours(1);
    for (const char* name : {"kept.json.Ab12Cd", "kept.json.old", "other.json.Ab12Cd"})
        std::filesystem::last_write_time(m_dir / name, old);
    RemoveStaleTemporaries(store.string());
    EXPECT_FALSE(std::filesystem::exists(m_dir / "kept.json.Ab12Cd"));
    for (const char* name : {"kept.json", "kept.json.Zz99zz", "kept.json.old", "kept.json.migrated",
                             "other.json.Ab12Cd"})
        EXPECT_TRUE(std::filesystem::exists(m_dir / name)) << name;
}

TEST_F(SaveReportTest, ReasonsAreInChinese) {
    try {
        SaveReportLines((m_dir / "no" / "a.txt").string(), {"a"});
        ADD_FAILURE();
    } catch (const ReportSaveError& e) {
        EXPECT_NE(std::string(e.what()).find("文件或文件夹不存在"), std::string::npos) << e.what();
    }
}

// Inputs: a regular file read whole up to its limit; a device, a FIFO and a folder refused at
// once (a FIFO without a writer would block an open that waits), and a file past the limit.
TEST_F(SaveReportTest, InputFilesAreRegularAndBounded) {
    const auto file = m_dir / "poems.txt";
    {
        std::ofstream out(file, std::ios::binary);
        out << std::string(1000, 'a');
    }
    EXPECT_EQ(ReadInputFile(file.string(), "诗词文件", 1000).size(), 1000u);
    const std::string fifo = (m_dir / "pipe").string();
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    struct Case {
        std::string path;
        std::size_t limit;
        const char* why;
    };
    for (const Case& c :
         {Case{"/dev/zero", 512 << 10, "不是普通文件"}, Case{fifo, 512 << 10, "不是普通文件"},
          Case{m_dir.string(), 512 << 10, "文件夹"},
          Case{(m_dir / "none").string(), 512 << 10, "不存在"},
          Case{file.string(), 999, "超过 999 字节 的上限"}}) {
        try {
            ReadInputFile(c.path, "诗词文件", c.limit);
            ADD_FAILURE() << c.path << " was read";
        } catch (const InputRefused& e) {
            EXPECT_NE(std::string(e.what()).find(c.why), std::string::npos) << e.what();
        }
    }
    EXPECT_EQ(SizeText(16u << 20), "16 MB");
    EXPECT_EQ(SizeText(512u << 10), "512 KB");
    EXPECT_EQ(SizeText(999), "999 字节");
}

}  // namespace
}  // namespace qinghe
