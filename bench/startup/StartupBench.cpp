// Start-up of the real program against a bare main window with a menu bar, as a learner meets it:
// each run starts the process in a private virtual display (Xvfb) and times it from the start to
// the first picture it puts into a window (the X server's damage report), then reads the peak
// resident memory of the process once the start-up has settled. The two programs run in turn,
// so that both see the same state of the machine; the figures are medians over the pairs.
#include <benchmark/benchmark.h>

#include <xcb/damage.h>
#include <xcb/xcb.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include <fcntl.h>
#include <poll.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using TClock = std::chrono::steady_clock;
namespace fs = std::filesystem;

// Time a start-up is given to settle after its first picture before the memory is read: the
// queued set-up and the second paint have run by then.
constexpr auto Settle = std::chrono::milliseconds(300);
constexpr auto GiveUp = std::chrono::seconds(20);

double Median(std::vector<double> v) {
    if (v.empty())
        return 0;
    std::sort(v.begin(), v.end());
    const std::size_t n = v.size();
    return n % 2 == 1 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

// A private Xvfb for the whole run, and one connection to it that watches new windows.
class TDisplay {
public:
    TDisplay() {
        std::mt19937 random(static_cast<unsigned>(getpid()));
        for (int tries = 0; tries < 50 && Server < 0; ++tries) {
            const int n = 600 + static_cast<int>(random() % 300);
            if (fs::exists("/tmp/.X11-unix/X" + std::to_string(n)) ||
                fs::exists("/tmp/.X" + std::to_string(n) + "-lock"))
                continue;
            Name = ":" + std::to_string(n);
            Server = fork();
            if (Server == 0) {
                Quiet();
                execlp("Xvfb", "Xvfb", Name.c_str(), "-screen", "0", "1280x1024x24", "-nolisten",
                       "tcp", static_cast<char*>(nullptr));
                _exit(127);
            }
        }
        for (int k = 0; k < 100 && Server > 0; ++k) {
            usleep(50'000);
            Conn = xcb_connect(Name.c_str(), nullptr);
            if (xcb_connection_has_error(Conn) == 0)
                break;
            xcb_disconnect(Conn);
            Conn = nullptr;
        }
        if (Conn == nullptr)
            return;
        const xcb_query_extension_reply_t* damage = xcb_get_extension_data(Conn, &xcb_damage_id);
        if (damage == nullptr || damage->present == 0)
            return;
        DamageEvent = damage->first_event + XCB_DAMAGE_NOTIFY;
        free(xcb_damage_query_version_reply(
            Conn,
            xcb_damage_query_version(Conn, XCB_DAMAGE_MAJOR_VERSION, XCB_DAMAGE_MINOR_VERSION),
            nullptr));
        xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(Conn)).data;
        const std::uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
        xcb_change_window_attributes(Conn, screen->root, XCB_CW_EVENT_MASK, &mask);
        xcb_flush(Conn);
        Ready = true;
    }
    ~TDisplay() {
        if (Conn != nullptr)
            xcb_disconnect(Conn);
        if (Server > 0) {
            kill(Server, SIGTERM);
            waitpid(Server, nullptr, 0);
        }
    }

    bool Ready = false;
    std::string Name;

    static void Quiet() {
        const int null = open("/dev/null", O_RDWR);
        dup2(null, 0);
        dup2(null, 1);
        dup2(null, 2);
    }

    // Handles the events that have come; returns whether a window of the program has been drawn
    // into. New windows are watched for damage as soon as they are made.
    bool Drawn() {
        bool drawn = false;
        while (xcb_generic_event_t* e = xcb_poll_for_event(Conn)) {
            const int type = e->response_type & 0x7F;
            if (type == XCB_CREATE_NOTIFY) {
                const auto* c = reinterpret_cast<xcb_create_notify_event_t*>(e);
                xcb_damage_create(Conn, xcb_generate_id(Conn), c->window,
                                  XCB_DAMAGE_REPORT_LEVEL_NON_EMPTY);
                xcb_flush(Conn);
            } else if (type == DamageEvent) {
                drawn = true;
            }
            free(e);
        }
        return drawn;
    }
    void Wait(std::chrono::milliseconds most) {
        pollfd p{xcb_get_file_descriptor(Conn), POLLIN, 0};
        poll(&p, 1, static_cast<int>(most.count()));
    }

private:
    pid_t Server = -1;
    xcb_connection_t* Conn = nullptr;
    int DamageEvent = -1;
};

struct TStart {
    double Milliseconds = 0;
    double PeakMiB = 0;
};

// Starts program in folder, waits for its first picture, lets it settle and ends it.
std::optional<TStart> StartOnce(TDisplay& display, const std::string& program,
                                const fs::path& folder) {
    display.Drawn(); // what is left of the run before
    const TClock::time_point start = TClock::now();
    const pid_t child = fork();
    if (child == 0) {
        if (chdir(folder.c_str()) != 0)
            _exit(126);
        setenv("DISPLAY", display.Name.c_str(), 1);
        unsetenv("QT_QPA_PLATFORM");
        TDisplay::Quiet();
        execl(program.c_str(), program.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    std::optional<TStart> result;
    for (;;) {
        if (display.Drawn()) {
            result =
                TStart{std::chrono::duration<double, std::milli>(TClock::now() - start).count(), 0};
            break;
        }
        if (TClock::now() - start > GiveUp || waitpid(child, nullptr, WNOHANG) == child)
            break;
        display.Wait(std::chrono::milliseconds(5));
    }
    if (result) {
        const TClock::time_point drawn = TClock::now();
        while (TClock::now() - drawn < Settle) {
            display.Wait(std::chrono::milliseconds(20));
            display.Drawn();
        }
    }
    kill(child, SIGKILL);
    int status = 0;
    rusage usage{};
    wait4(child, &status, 0, &usage);
    if (result)
        result->PeakMiB = static_cast<double>(usage.ru_maxrss) / 1024.0; // KiB
    return result;
}

// Vostrel reads Vostrel.ini from its working folder: a fresh copy of the shipped one, as at a first
// start after installation.
void VostrelStartAgainstBareWindow(benchmark::State& state) {
    TDisplay display;
    if (!display.Ready) {
        state.SkipWithError("no virtual display (Xvfb with the damage extension)");
        return;
    }
    const fs::path folder =
        fs::temp_directory_path() / ("vostrel-start-" + std::to_string(getpid()));
    fs::create_directories(folder);
    std::vector<double> ms, bareMs, ratio, peak, barePeak, extra;
    bool vostrelFirst = true;
    for (auto _ : state) {
        fs::copy_file(VOSTREL_INI, folder / "Vostrel.ini", fs::copy_options::overwrite_existing);
        std::optional<TStart> a;
        std::optional<TStart> b;
        if (vostrelFirst) {
            a = StartOnce(display, VOSTREL_PROGRAM, folder);
            b = StartOnce(display, BARE_WINDOW_PROGRAM, folder);
        } else {
            b = StartOnce(display, BARE_WINDOW_PROGRAM, folder);
            a = StartOnce(display, VOSTREL_PROGRAM, folder);
        }
        vostrelFirst = !vostrelFirst;
        if (!a || !b) {
            state.SkipWithError("a program did not paint its window");
            break;
        }
        state.SetIterationTime(a->Milliseconds / 1000.0);
        ms.push_back(a->Milliseconds);
        bareMs.push_back(b->Milliseconds);
        ratio.push_back(a->Milliseconds / b->Milliseconds);
        peak.push_back(a->PeakMiB);
        barePeak.push_back(b->PeakMiB);
        extra.push_back(a->PeakMiB - b->PeakMiB);
    }
    fs::remove_all(folder);
    state.counters["ms"] = Median(ms);
    state.counters["bare_ms"] = Median(bareMs);
    state.counters["ratio"] = Median(ratio);
    state.counters["peak_MiB"] = Median(peak);
    state.counters["bare_peak_MiB"] = Median(barePeak);
    state.counters["extra_MiB"] = Median(extra);
}
BENCHMARK(VostrelStartAgainstBareWindow)
    ->Iterations(15)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
