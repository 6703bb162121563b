// Start-up of the window program: from starting a process to its main window being shown
// (exposed), against a minimal Qt window with one Chinese label started the same way, and the
// main window's own part (build, show, destroy) within a running application. The child process
// starts the window exactly as the program's entry does. Run under Xvfb for the X11 path, or with
// QT_QPA_PLATFORM=offscreen.
#include <benchmark/benchmark.h>
#include <spawn.h>
#include <sys/wait.h>

#include <QApplication>
#include <QLabel>
#include <QWindow>
#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <thread>
#include <variant>
#include <vector>

#include "app/ProgramStart.h"
#include "app/TFrmIndex.h"
#include "refdata/UserDb.h"

extern char** environ;

namespace {

const char kChildFlag[] = "--show-main-window";
const char kMinimalFlag[] = "--show-minimal-window";
const char* g_self = nullptr;

void WaitUntilExposed(QWidget& w) {
    while (w.windowHandle() == nullptr || !w.windowHandle()->isExposed())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 20);
}

// The child: what main() does up to the first shown window, then gone at once.
[[noreturn]] void ShowMainWindowAndEnd(int argc, char** argv) {
    QApplication app(argc, argv);
    qinghe::SetUpApplication();
    TFrmIndex window(nullptr, TFrmIndex::kOtherPagesAfterShowing);
    window.show();
    WaitUntilExposed(window);
    std::_Exit(0);
}

// The floor: a minimal Qt Widgets window showing one Chinese label.
[[noreturn]] void ShowMinimalWindowAndEnd(int argc, char** argv) {
    QApplication app(argc, argv);
    QLabel label(QStringLiteral("青禾"));
    label.show();
    WaitUntilExposed(label);
    std::_Exit(0);
}

// Starts this program as a child with `flag` and waits for it to show its window and end: the
// seconds taken, or an error message. A child that waits on a dialog (a message box nobody
// clicks) fails after 20 s instead of hanging the run.
std::variant<double, const char*> TimeChild(const char* flag) {
    const auto start = std::chrono::steady_clock::now();
    char* args[] = {const_cast<char*>(g_self), const_cast<char*>(flag), nullptr};
    pid_t pid = 0;
    if (posix_spawn(&pid, g_self, nullptr, nullptr, args, environ) != 0)
        return "cannot start the child process";
    int status = 0;
    const auto deadline = start + std::chrono::seconds(20);
    while (waitpid(pid, &status, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() > deadline) {
            kill(pid, SIGKILL);
            waitpid(pid, &status, 0);
            return "the child showed no window within 20 s";
        }
        std::this_thread::sleep_for(std::chrono::microseconds(500));
    }
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return "the child process failed";
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void BM_ProcessStartToShownWindow(benchmark::State& state) {
    for (auto _ : state) {
        const auto taken = TimeChild(kChildFlag);
        if (const char* const* error = std::get_if<const char*>(&taken)) {
            state.SkipWithError(*error);
            return;
        }
    }
}
BENCHMARK(BM_ProcessStartToShownWindow)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(5);

// The program's start against the floor, side by side: each iteration starts the program and
// the minimal window in turn; the counters give each one's median and their ratio.
void BM_StartupAgainstMinimalWindow(benchmark::State& state) {
    std::vector<double> program, minimal;
    for (auto _ : state) {
        for (const auto& [flag, times] :
             {std::pair{kChildFlag, &program}, std::pair{kMinimalFlag, &minimal}}) {
            const auto taken = TimeChild(flag);
            if (const char* const* error = std::get_if<const char*>(&taken)) {
                state.SkipWithError(*error);
                return;
            }
            times->push_back(std::get<double>(taken));
        }
    }
    const auto median = [](std::vector<double> v) {
        std::sort(v.begin(), v.end());
        return v[v.size() / 2];
    };
    state.counters["program_ms"] = 1000 * median(program);
    state.counters["minimal_ms"] = 1000 * median(minimal);
    state.counters["ratio"] = median(program) / median(minimal);
}
BENCHMARK(BM_StartupAgainstMinimalWindow)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(11);

void BM_MainWindowBuildShowDestroy(benchmark::State& state) {
    for (auto _ : state) {
        TFrmIndex window;
        window.show();
        WaitUntilExposed(window);
    }
}
BENCHMARK(BM_MainWindowBuildShowDestroy)->Unit(benchmark::kMillisecond)->UseRealTime();

// The same with the user's database holding 100,000 kept names, restored into the list.
void BM_MainWindowWith100kKeptNames(benchmark::State& state) {
    const std::filesystem::path file = std::filesystem::temp_directory_path() /
                                       ("qinghe-bench-kept-" + std::to_string(::getpid())) /
                                       "user.db";
    {
        qinghe::UserDb db(file);
        std::vector<std::string> names;
        for (int n = 0; n < 100'000; ++n) names.push_back("张名" + std::to_string(n) + "(80分)");
        db.ChangeKept("TabSheet1", names, {}, std::chrono::sys_seconds{});
    }
    for (auto _ : state) {
        TFrmIndex window;
        window.KeepBetweenRuns(file, {});
        window.show();
        WaitUntilExposed(window);
    }
    std::filesystem::remove_all(file.parent_path());
}
BENCHMARK(BM_MainWindowWith100kKeptNames)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
    g_self = argv[0];
    // The reference files the build wrote (build/bin), for this process and its children,
    // unless the caller names others.
    setenv("QINGHE_DATA_DIR", QINGHE_BIN_DIR, 0);
    if (argc > 1 && std::strcmp(argv[1], kChildFlag) == 0) ShowMainWindowAndEnd(argc, argv);
    if (argc > 1 && std::strcmp(argv[1], kMinimalFlag) == 0) ShowMinimalWindowAndEnd(argc, argv);
    QApplication app(argc, argv);
    qinghe::SetUpApplication();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
