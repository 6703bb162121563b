// The user's database at a size no family reaches: 100,000 kept names. Keeping one more (one
// transaction, as the window does on 添加到已选) and reading a page's list back (as a window
// does at start and when another window changed it).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>

#include "refdata/UserDb.h"

namespace {

constexpr int kKept = 100'000;

// Made once in a folder of its own, removed at exit.
const std::filesystem::path& LargeDatabase() {
    struct Made {
        std::filesystem::path file;
        ~Made() { std::filesystem::remove_all(file.parent_path()); }
    };
    static const Made made{[] {
        const std::filesystem::path f = std::filesystem::temp_directory_path() /
                                        ("qinghe-bench-" + std::to_string(::getpid())) / "user.db";
        std::filesystem::remove_all(f.parent_path());
        qinghe::UserDb db(f);
        std::vector<qinghe::KeptName> names;
        for (int n = 0; n < kKept; ++n)
            names.push_back(qinghe::KeptNameOf("张名" + std::to_string(n) + "(80分)"));
        db.ChangeShortlist("", names, {}, std::chrono::sys_seconds{});
        return f;
    }()};
    return made.file;
}

void BM_KeepOneAmong100k(benchmark::State& state) {
    qinghe::UserDb db(LargeDatabase());
    int n = 0;
    for (auto _ : state) {
        const std::string entry = "李新" + std::to_string(n++) + "(90分)";
        db.ChangeShortlist("", {qinghe::KeptNameOf(entry)}, {}, std::chrono::sys_seconds{});
    }
}
BENCHMARK(BM_KeepOneAmong100k)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_Read100kKeptNames(benchmark::State& state) {
    qinghe::UserDb db(LargeDatabase());
    for (auto _ : state) benchmark::DoNotOptimize(db.Shortlist(""));
}
BENCHMARK(BM_Read100kKeptNames)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
