// Start-up of the window program: from starting a process to its main window being shown
// (exposed), and the main window's own part (build, show, destroy) within a running
// application. The child process starts the window exactly as the program's entry does.
// Run under Xvfb for the X11 path, or with QT_QPA_PLATFORM=offscreen.
#include <benchmark/benchmark.h>
#include <spawn.h>
#include <sys/wait.h>

#include <QApplication>
#include <QWindow>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <thread>

#include "app/ProgramStart.h"
#include "app/TFrmIndex.h"
#include "refdata/UserDb.h"

extern char** environ;

namespace {

const char kChildFlag[] = "--show-main-window";
const char* g_self = nullptr;

void WaitUntilExposed(QWidget& w) {
    while (w.windowHandle() == nullptr || !w.windowHandle()->isExposed())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 20);
}

// The child: what main() does up to the first shown window, then gone at once.
[[noreturn]] void ShowMainWindowAndEnd(int argc, char** argv) {
    QApplication app(argc, argv);
    qinghe::SetUpApplication();
    TFrmIndex window;
    window.show();
    WaitUntilExposed(window);
    std::_Exit(0);
}

void BM_ProcessStartToShownWindow(benchmark::State& state) {
    for (auto _ : state) {
        char* args[] = {const_cast<char*>(g_self), const_cast<char*>(kChildFlag), nullptr};
        pid_t pid = 0;
        if (posix_spawn(&pid, g_self, nullptr, nullptr, args, environ) != 0) {
            state.SkipWithError("cannot start the child process");
            return;
        }
        // A child that waits on a dialog (a message box nobody clicks) ends the run with an
        // error instead of hanging it.
        int status = 0;
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (waitpid(pid, &status, WNOHANG) == 0) {
            if (std::chrono::steady_clock::now() > deadline) {
                kill(pid, SIGKILL);
                waitpid(pid, &status, 0);
                state.SkipWithError("the child showed no window within 20 s");
                return;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
            state.SkipWithError("the child process failed");
            return;
        }
    }
}
BENCHMARK(BM_ProcessStartToShownWindow)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(5);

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
    QApplication app(argc, argv);
    qinghe::SetUpApplication();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
