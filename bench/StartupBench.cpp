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
#include <optional>
#include <thread>
#include <tuple>
#include <variant>
#include <vector>

#include "app/ProgramStart.h"
#include "app/TFrmIndex.h"
#include "refdata/UserDb.h"

#ifdef QINGHE_HAVE_XCB
#include <xcb/xcb.h>
#endif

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

// What a child took: to its window mapped on the X server, as another X client sees it (when
// there is one), and to its window shown, painted and the process gone.
struct ChildTimes {
    std::optional<double> mapped;
    double shown = 0;
};

// Watches the X server for top-level windows being mapped: the moment a window appears to the
// desktop, before the program paints it.
class MapWatch {
  public:
    MapWatch() {
#ifdef QINGHE_HAVE_XCB
        if (std::getenv("DISPLAY") == nullptr) return;
        m_x = xcb_connect(nullptr, nullptr);
        if (xcb_connection_has_error(m_x) != 0) {
            xcb_disconnect(m_x);
            m_x = nullptr;
            return;
        }
        const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
        xcb_change_window_attributes(m_x, xcb_setup_roots_iterator(xcb_get_setup(m_x)).data->root,
                                     XCB_CW_EVENT_MASK, &mask);
        xcb_flush(m_x);
#endif
    }
    ~MapWatch() {
#ifdef QINGHE_HAVE_XCB
        if (m_x != nullptr) xcb_disconnect(m_x);
#endif
    }
    MapWatch(const MapWatch&) = delete;
    MapWatch& operator=(const MapWatch&) = delete;

    // Whether a window was mapped since the last call.
    bool Mapped() {
        bool mapped = false;
#ifdef QINGHE_HAVE_XCB
        if (m_x == nullptr) return false;
        while (xcb_generic_event_t* event = xcb_poll_for_event(m_x)) {
            if ((event->response_type & 0x7F) == XCB_MAP_NOTIFY) mapped = true;
            std::free(event);
        }
#endif
        return mapped;
    }

  private:
#ifdef QINGHE_HAVE_XCB
    xcb_connection_t* m_x = nullptr;
#endif
};

// Starts this program as a child with `flag` and waits for it to show its window and end: the
// seconds taken, or an error message. A child that waits on a dialog (a message box nobody
// clicks) fails after 20 s instead of hanging the run.
std::variant<ChildTimes, const char*> TimeChild(const char* flag) {
    MapWatch watch;
    watch.Mapped();  // what came before the child is not the child's
    const auto start = std::chrono::steady_clock::now();
    const auto seconds = [&start] {
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    };
    char* args[] = {const_cast<char*>(g_self), const_cast<char*>(flag), nullptr};
    pid_t pid = 0;
    if (posix_spawn(&pid, g_self, nullptr, nullptr, args, environ) != 0)
        return "cannot start the child process";
    ChildTimes times;
    int status = 0;
    const auto deadline = start + std::chrono::seconds(20);
    while (waitpid(pid, &status, WNOHANG) == 0) {
        if (!times.mapped && watch.Mapped()) times.mapped = seconds();
        if (std::chrono::steady_clock::now() > deadline) {
            kill(pid, SIGKILL);
            waitpid(pid, &status, 0);
            return "the child showed no window within 20 s";
        }
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    times.shown = seconds();
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return "the child process failed";
    return times;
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
// the minimal window in turn; the counters give each one's median and their ratio, to the window
// shown (painted) and, on an X server, to the window mapped.
void BM_StartupAgainstMinimalWindow(benchmark::State& state) {
    std::vector<double> program, minimal, programMapped, minimalMapped;
    for (auto _ : state) {
        for (const auto& [flag, shown, mapped] :
             {std::tuple{kChildFlag, &program, &programMapped},
              std::tuple{kMinimalFlag, &minimal, &minimalMapped}}) {
            const auto taken = TimeChild(flag);
            if (const char* const* error = std::get_if<const char*>(&taken)) {
                state.SkipWithError(*error);
                return;
            }
            const ChildTimes& times = std::get<ChildTimes>(taken);
            shown->push_back(times.shown);
            if (times.mapped) mapped->push_back(*times.mapped);
        }
    }
    const auto median = [](std::vector<double> v) {
        std::sort(v.begin(), v.end());
        return v[v.size() / 2];
    };
    state.counters["program_ms"] = 1000 * median(program);
    state.counters["minimal_ms"] = 1000 * median(minimal);
    state.counters["ratio"] = median(program) / median(minimal);
    if (programMapped.size() == program.size() && minimalMapped.size() == minimal.size()) {
        state.counters["mapped_program_ms"] = 1000 * median(programMapped);
        state.counters["mapped_minimal_ms"] = 1000 * median(minimalMapped);
        state.counters["mapped_ratio"] = median(programMapped) / median(minimalMapped);
    }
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
        std::vector<qinghe::KeptName> names;
        for (int n = 0; n < 100'000; ++n)
            names.push_back(qinghe::KeptNameOf("张名" + std::to_string(n) + "(80分)"));
        db.ChangeShortlist("", names, {}, std::chrono::sys_seconds{});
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
