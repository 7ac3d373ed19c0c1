/*
 * Runs programs as child processes on a private X server and measures the CPU time they use. A
 * screen must be up before an editor is started on it, and the editor's process id and the
 * screen's connection then go to Burst, which queues key presses and reads the CPU time before and
 * after. Launch does the forking for both ways of starting a program, and WaitIdle, built on
 * CpuTime, decides when a process has finished reacting.
 */
#include "X11Session.h"

#include <X11/extensions/XTest.h>
#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <random>
#include <thread>

#include "BenchStores.h"

namespace tavix {
std::int64_t CpuTime(pid_t pid)
{
    const std::string tasks = "/proc/" + std::to_string(pid) + "/task";
    DIR* dir = ::opendir(tasks.c_str());
    if (!dir)
        return -1;
    // The first number in a thread's schedstat is its time on a CPU in nanoseconds. A thread that
    // ends before its file is read adds nothing.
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

void SleepMs(int ms)
{
    std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

void WaitIdle(pid_t pid)
{
    std::int64_t before = CpuTime(pid);
    // Idle means three 50 ms samples in a row below 2 ms of CPU time each; one busy sample starts
    // the count again. A process that has vanished reads as -1 each time, so it counts as quiet
    // too.
    for (int quiet = 0, i = 0; quiet < 3 && i < 200; ++i) {
        SleepMs(50);
        const std::int64_t now = CpuTime(pid);
        quiet = now - before < 2'000'000 ? quiet + 1 : 0;
        before = now;
    }
}

namespace {
pid_t Launch(const std::vector<std::string>& words, const std::vector<std::string>& environment, int keepFd)
{
    const pid_t pid = ::fork();
    if (pid != 0)
        return pid;
    // Only the child gets here. putenv keeps the pointer rather than a copy, so the strings must
    // live until execvp.
    for (const std::string& e : environment)
        ::putenv(const_cast<char*>(e.c_str()));
    std::vector<char*> argv;
    for (const std::string& w : words)
        argv.push_back(const_cast<char*>(w.c_str()));
    argv.push_back(nullptr);
    const int null = ::open("/dev/null", O_WRONLY);
    // Descriptor 1 stays open when it is the pipe the caller reads from; other inherited
    // descriptors are untouched either way.
    if (keepFd != 1)
        ::dup2(null, 1);
    ::dup2(null, 2);
    ::execvp(argv[0], argv.data());
    ::_exit(127);
}
} // namespace

pid_t Start(const std::vector<std::string>& words, const std::vector<std::string>& environment)
{
    return Launch(words, environment, -1);
}

void Stop(pid_t pid)
{
    if (pid <= 0)
        return;
    ::kill(pid, SIGKILL);
    ::waitpid(pid, nullptr, 0);
}

std::string StartAndRead(const std::vector<std::string>& words, pid_t& pid)
{
    int fds[2];
    if (::pipe(fds) != 0)
        return {};
    std::vector<std::string> given = words;
    for (std::string& w : given)
        if (const auto at = w.find("{fd}"); at != std::string::npos)
            w.replace(at, 4, std::to_string(fds[1]));
    // The parent gives up its write end at once, otherwise the read below would never see end of
    // file if the child exits without writing a line.
    pid = Launch(given, {}, fds[1]);
    ::close(fds[1]);
    std::string line;
    char c = 0;
    while (::read(fds[0], &c, 1) == 1 && c != '\n')
        line += c;
    ::close(fds[0]);
    return line;
}

Window MainWindow(Display* display)
{
    Window root = DefaultRootWindow(display), parent = 0, *children = nullptr, best = 0;
    unsigned count = 0;
    long bestArea = 0;
    if (!XQueryTree(display, root, &root, &parent, &children, &count))
        return 0;
    // Only viewable direct children of the root compete. The area is computed as long so that
    // large sizes cannot overflow int, and 0 is returned when none qualifies.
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

std::int64_t Burst(Display* display, pid_t process, KeySym key, int presses)
{
    const KeyCode code = XKeysymToKeycode(display, key);
    const std::int64_t before = CpuTime(process);
    for (int i = 0; i < presses; ++i) {
        XTestFakeKeyEvent(display, code, True, CurrentTime);
        XTestFakeKeyEvent(display, code, False, CurrentTime);
    }
    // Xlib buffers the key events, so they must be flushed before waiting for the process to
    // handle them.
    XFlush(display);
    WaitIdle(process);
    return CpuTime(process) - before;
}

// Needs at least one value. An even count gives the upper middle one: 1, 2, 3, 4 yields 3.
double Median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

std::string RandomFileFolder(const std::string& name, std::size_t bytes)
{
    char folder[] = "/tmp/tavix-bench-x11-XXXXXX";
    if (!::mkdtemp(folder))
        return {};
    // The fixed seed makes the generator start from the same state on every run.
    std::mt19937_64 random(7);
    WriteRandomFile(std::string(folder) + "/" + name, static_cast<std::int64_t>(bytes), random);
    return folder;
}

VirtualScreen::VirtualScreen()
{
    const std::string number = StartAndRead(
        { "Xvfb", "-displayfd", "{fd}", "-screen", "0", "1280x1024x24", "-nolisten", "tcp" }, server);
    if (number.empty())
        return;
    name = ":" + number;
    display = XOpenDisplay(name.c_str());
}

VirtualScreen::~VirtualScreen()
{
    // The connection goes first, because Xlib's default handler ends the whole program when it
    // finds its server gone.
    if (display)
        XCloseDisplay(display);
    Stop(server);
}

pid_t StartEditor(VirtualScreen& screen, const std::string& folder, const std::string& file,
    std::vector<std::string> environment)
{
    if (!screen.display)
        return 0;
    // Appended last, so these settings win over entries of the same name from the caller.
    environment.insert(environment.end(),
        { "DISPLAY=" + screen.name, "HOME=" + folder, "XDG_CONFIG_HOME=" + folder + "/config",
            "XDG_CACHE_HOME=" + folder + "/cache", "QT_QPA_PLATFORM=xcb" });
    const pid_t editor = Start({ TAVIX_EDITOR, file }, environment);
    Window window = 0;
    for (int i = 0; i < 200 && !(window = MainWindow(screen.display)); ++i)
        SleepMs(50);
    WaitIdle(editor);
    if (!window) {
        Stop(editor);
        return 0;
    }
    // Focus can only be given to a viewable window, which MainWindow ensures. XSync then waits
    // until the server has processed the request, so the final wait covers the editor's reaction
    // to it.
    XSetInputFocus(screen.display, window, RevertToParent, CurrentTime);
    XSync(screen.display, False);
    WaitIdle(editor);
    return editor;
}
} // namespace tavix
