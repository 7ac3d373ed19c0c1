#pragma once

#include <X11/Xlib.h>
#include <sys/types.h>

#include <cstdint>
#include <string>
#include <vector>

namespace tavix {
// The real editor as a user meets it, for the benchmarks that time it as a
// whole process: a virtual X server, programs started in it, keys queued
// through the X test extension and the CPU time a process spends on them.

// CPU time of every thread of `pid` so far, in nanoseconds.
std::int64_t CpuTime(pid_t pid);
void SleepMs(int ms);
// Waits until `pid` has used almost no CPU for a while (its caret still
// blinks), at most ten seconds.
void WaitIdle(pid_t pid);
// Starts `words` with `environment` added, its output thrown away.
pid_t Start(const std::vector<std::string>& words, const std::vector<std::string>& environment);
void Stop(pid_t pid);
// Starts `words` and returns the first line it writes to the descriptor
// whose number it is given in place of "{fd}" (Xvfb's display number,
// dbus-daemon's address), empty when it writes none.
std::string StartAndRead(const std::vector<std::string>& words, pid_t& pid);
// The largest window on the screen: the editor's main window.
Window MainWindow(Display* display);
// CPU time `process` spends on `presses` presses of `key`, queued at once.
std::int64_t Burst(Display* display, pid_t process, KeySym key, int presses);
double Median(std::vector<double> v);
// A folder of its own under /tmp holding `name`: `bytes` random bytes.
std::string RandomFileFolder(const std::string& name, std::size_t bytes);

// A virtual X server of its own; `display` is null when it did not start.
struct VirtualScreen {
    VirtualScreen();
    ~VirtualScreen();
    VirtualScreen(const VirtualScreen&) = delete;
    VirtualScreen& operator=(const VirtualScreen&) = delete;

    pid_t server = 0;
    std::string name; // ":N"
    Display* display = nullptr;
};

// Starts the editor on `file` in `screen` with `environment` added, gives its
// main window the keyboard and waits until it is idle; 0 when it did not
// show a window.
pid_t StartEditor(VirtualScreen& screen, const std::string& folder, const std::string& file,
    std::vector<std::string> environment);
} // namespace tavix
