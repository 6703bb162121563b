// The poetry page's work without its window: loading the whole dynasty and author tree, and
// a generation for 李, girl, two-character names from the whole of 静夜思 and 春晓.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <fstream>

#include "BenchSupport.h"
#include "generation/PoetryGeneration.h"

namespace {

void PoemTreeWhole(benchmark::State& state) {
    bench::UseBuiltReferenceFiles();
    std::size_t authors = 0;
    for (auto _ : state) {
        authors = 0;
        for (const qinghe::PoemDynasty& d : qinghe::LoadPoemTree()) authors += d.authors.size();
    }
    state.counters["authors"] = static_cast<double>(authors);
}
BENCHMARK(PoemTreeWhole)->Unit(benchmark::kMillisecond);

void PoetryNamesLiGirl(benchmark::State& state) {
    bench::UseBuiltReferenceFiles();
    qinghe::PoetrySettings s;
    s.surname = "李";
    s.boy = false;
    s.text =
        "床前明月光，疑是地上霜，\n举头望明月，低头思故乡。\n\n春眠不觉晓，处处闻啼鸟。\n"
        "夜来风雨声，花落知多少。";
    int names = 0;
    for (auto _ : state) {
        std::atomic<bool> flag{true};
        names = qinghe::RunPoetryGeneration(s, flag, [](const qinghe::GeneratedName&) {});
    }
    state.counters["names"] = names;
}
BENCHMARK(PoetryNamesLiGirl)->Unit(benchmark::kMillisecond);

// A 张 boy's names from a large selection: 200 poems (about 60 KB), and the whole collection
// repeated to 1 MB.
void PoetryNamesFromLargeText(benchmark::State& state) {
    bench::UseBuiltReferenceFiles();
    qinghe::PoetrySettings s;
    s.surname = "张";
    s.text = bench::ChosenPoems(static_cast<int>(state.range(0)));
    while (state.range(1) > 0 && s.text.size() < static_cast<std::size_t>(state.range(1)))
        s.text += "\n\n" + s.text;
    int names = 0;
    for (auto _ : state) {
        std::atomic<bool> flag{true};
        names = qinghe::RunPoetryGeneration(s, flag, [](const qinghe::GeneratedName&) {});
    }
    state.counters["names"] = names;
    state.counters["KB"] = static_cast<double>(s.text.size()) / 1024;
}
BENCHMARK(PoetryNamesFromLargeText)
    ->Args({200, 0})
    ->Args({2000, 1 << 20})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

// The same 200 poems through qinghe-cli, from starting the process to its exit: what a user
// of the terminal waits for (the names go to /dev/null).
void PoetryCli200Poems(benchmark::State& state) {
    bench::UseBuiltReferenceFiles();
    const std::string file = qinghe::ProgramFolder() + "../bench/poems-200.txt";
    std::ofstream(file, std::ios::binary) << bench::ChosenPoems(200);
    const std::string command = "'" + qinghe::ProgramFolder() +
                                "qinghe-cli' generate 张 --mode poetry --poem-file '" + file +
                                "' >/dev/null";
    for (auto _ : state)
        if (std::system(command.c_str()) != 0) state.SkipWithError("qinghe-cli failed");
    std::remove(file.c_str());
}
BENCHMARK(PoetryCli200Poems)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
