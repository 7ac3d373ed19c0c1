#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>
#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "BenchRatio.h"

// The editor as a user meets it: the real program under a virtual X server,
// keys queued through the X test extension, and the CPU time the editor's
// process spends on them, against the same number of presses of a key it
// ignores.
namespace tavix {
namespace {
constexpr int kPresses = 200;
constexpr int kRounds = 5;

// CPU time of every thread of `pid` so far, in nanoseconds.
std::int64_t CpuTime(pid_t pid)
{
    const std::string tasks = "/proc/" + std::to_string(pid) + "/task";
    DIR* dir = ::opendir(tasks.c_str());
    if (!dir)
        return -1;
    std::int64_t total = 0;
    while (const dirent* e = ::readdir(dir)) {
        if (e->d_name[0] == '.')
            continue;
        std::ifstream stat(tasks + "/" + e->d_name + "/schedstat");
        std::int64_t onCpu = 0;
        if (stat >> onCpu)
            total += onCpu;
    }
    ::closedir(dir);
    return total;
}

void Sleep(int ms)
{
    std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

// Waits until `pid` has used almost no CPU for a while (its caret still
// blinks), at most ten seconds.
void WaitIdle(pid_t pid)
{
    std::int64_t before = CpuTime(pid);
    for (int quiet = 0, i = 0; quiet < 3 && i < 200; ++i) {
        Sleep(50);
        const std::int64_t now = CpuTime(pid);
        quiet = now - before < 2'000'000 ? quiet + 1 : 0;
        before = now;
    }
}

pid_t Start(const std::vector<std::string>& words, const std::vector<std::string>& environment)
{
    const pid_t pid = ::fork();
    if (pid != 0)
        return pid;
    for (const std::string& e : environment)
        ::putenv(const_cast<char*>(e.c_str()));
    std::vector<char*> argv;
    for (const std::string& w : words)
        argv.push_back(const_cast<char*>(w.c_str()));
    argv.push_back(nullptr);
    const int null = ::open("/dev/null", O_WRONLY);
    ::dup2(null, 1);
    ::dup2(null, 2);
    ::execvp(argv[0], argv.data());
    ::_exit(127);
}

void Stop(pid_t pid)
{
    if (pid <= 0)
        return;
    ::kill(pid, SIGKILL);
    ::waitpid(pid, nullptr, 0);
}

// The largest window on the screen: the editor's main window.
Window MainWindow(Display* display)
{
    Window root = DefaultRootWindow(display), parent = 0, *children = nullptr, best = 0;
    unsigned count = 0;
    long bestArea = 0;
    if (!XQueryTree(display, root, &root, &parent, &children, &count))
        return 0;
    for (unsigned i = 0; i < count; ++i) {
        XWindowAttributes a;
        if (XGetWindowAttributes(display, children[i], &a) && a.map_state == IsViewable
            && long{ a.width } * a.height > bestArea) {
            bestArea = long{ a.width } * a.height;
            best = children[i];
        }
    }
    XFree(children);
    return best;
}

// CPU time the editor spends on `kPresses` presses of `key`, queued at once.
std::int64_t Burst(Display* display, pid_t editor, KeySym key)
{
    const KeyCode code = XKeysymToKeycode(display, key);
    const std::int64_t before = CpuTime(editor);
    for (int i = 0; i < kPresses; ++i) {
        XTestFakeKeyEvent(display, code, True, CurrentTime);
        XTestFakeKeyEvent(display, code, False, CurrentTime);
    }
    XFlush(display);
    WaitIdle(editor);
    return CpuTime(editor) - before;
}

double Median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

double MeasurePageDown()
{
    char folder[] = "/tmp/tavix-bench-x11-XXXXXX";
    if (!::mkdtemp(folder))
        return -1;
    const std::string dir = folder, file = dir + "/data.bin";
    {
        std::vector<char> bytes(16 << 20);
        std::mt19937 random(7);
        for (char& b : bytes)
            b = static_cast<char>(random());
        std::ofstream(file, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    }
    int pipeFds[2];
    if (::pipe(pipeFds) != 0)
        return -1;
    const pid_t server = Start({ "Xvfb", "-displayfd", std::to_string(pipeFds[1]), "-screen", "0",
                                   "1280x1024x24", "-nolisten", "tcp" },
        {});
    ::close(pipeFds[1]);
    char number[16] = {};
    const ssize_t got = ::read(pipeFds[0], number, sizeof number - 1);
    ::close(pipeFds[0]);
    double ratio = -1;
    pid_t editor = 0;
    Display* display = nullptr;
    if (got > 0) {
        const std::string name = ":" + std::string(number, static_cast<std::size_t>(got - 1));
        display = XOpenDisplay(name.c_str());
        editor = Start({ TAVIX_EDITOR, file },
            { "DISPLAY=" + name, "HOME=" + dir, "XDG_CONFIG_HOME=" + dir + "/config",
                "XDG_CACHE_HOME=" + dir + "/cache", "QT_QPA_PLATFORM=xcb" });
    }
    if (display && editor > 0) {
        Window window = 0;
        for (int i = 0; i < 200 && !(window = MainWindow(display)); ++i)
            Sleep(50);
        WaitIdle(editor);
        if (window) {
            XSetInputFocus(display, window, RevertToParent, CurrentTime);
            XSync(display, False);
            WaitIdle(editor);
            std::vector<double> ours, ignored;
            for (int round = 0; round < kRounds; ++round) {
                ours.push_back(static_cast<double>(Burst(display, editor, XK_Next)));
                ignored.push_back(static_cast<double>(Burst(display, editor, XK_Shift_L)));
            }
            if (std::getenv("TAVIX_BENCH_TIMES"))
                std::fprintf(stderr, "pagedown-x11 ours=%.1fms ignored=%.1fms\n", Median(ours) / 1e6,
                    Median(ignored) / 1e6);
            ratio = Median(ignored) > 0 ? Median(ours) / Median(ignored) : -1;
        }
    }
    if (display)
        XCloseDisplay(display);
    Stop(editor);
    Stop(server);
    (void)std::system(("rm -rf '" + dir + "'").c_str());
    return ratio;
}

[[maybe_unused]] const bool registered
    = RegisterRatioCase({ "pagedown-x11", "2.0", {}, {}, MeasurePageDown });
} // namespace
} // namespace tavix
