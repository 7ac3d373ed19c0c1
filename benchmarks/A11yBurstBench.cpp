#include <X11/keysym.h>

#include <cstdio>
#include <cstdlib>
#include <vector>

#include "BenchRatio.h"
#include "X11Session.h"

// 200 queued Page Down in the real editor while an accessibility client
// listens to every event the view sends, against the same with no
// accessibility at all: CPU time of the editor's process.
namespace tavix {
namespace {
constexpr int kPresses = 200;
constexpr int kRounds = 5;

// A client that listens to what a screen reader listens to, and nothing more.
constexpr const char* kListener = R"(
import gi
gi.require_version("Atspi", "2.0")
import pyatspi
pyatspi.Registry.registerEventListener(lambda event: None, "object:text-changed", "object:property-change",
    "object:state-changed", "object:text-caret-moved", "object:value-changed", "focus:")
pyatspi.Registry.start()
)";

// Median CPU times of the editor for a burst of Page Down and, for the
// report, of a key it ignores, which shows what the platform itself spends
// on every key (with a client listening, each key is first offered to it).
struct BurstTimes {
    double pageDown = -1;
    double ignored = -1;
};

BurstTimes PageDownTime(
    VirtualScreen& screen, const std::string& dir, const std::vector<std::string>& environment)
{
    const pid_t editor = StartEditor(screen, dir, dir + "/data.bin", environment);
    if (editor <= 0)
        return {};
    std::vector<double> pageDown, ignored;
    for (int round = 0; round < kRounds; ++round) {
        pageDown.push_back(static_cast<double>(Burst(screen.display, editor, XK_Next, kPresses)));
        // Back to the start, so that every round pages through the same bytes.
        Burst(screen.display, editor, XK_Prior, kPresses);
        ignored.push_back(static_cast<double>(Burst(screen.display, editor, XK_Shift_L, kPresses)));
    }
    Stop(editor);
    return { Median(pageDown), Median(ignored) };
}

double MeasureBurst()
{
    const std::string dir = RandomFileFolder("data.bin", 16 << 20);
    if (dir.empty())
        return -1;
    double ratio = -1;
    {
        VirtualScreen screen;
        // No bus: the view never finds an accessibility client.
        const BurstTimes none = PageDownTime(screen, dir, { "DBUS_SESSION_BUS_ADDRESS=disabled:" });
        pid_t bus = 0, listener = 0;
        const std::string address
            = StartAndRead({ "dbus-daemon", "--session", "--nofork", "--print-address={fd}" }, bus);
        BurstTimes listening;
        if (!address.empty()) {
            const std::vector<std::string> environment
                = { "DBUS_SESSION_BUS_ADDRESS=" + address, "DISPLAY=" + screen.name };
            listener = Start({ "/usr/bin/python3", "-c", kListener }, environment);
            // The client has registered its events with the bus once it is idle.
            SleepMs(500);
            WaitIdle(listener);
            std::vector<std::string> editorEnvironment = environment;
            editorEnvironment.push_back("QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1");
            listening = PageDownTime(screen, dir, editorEnvironment);
        }
        Stop(listener);
        Stop(bus);
        if (std::getenv("TAVIX_BENCH_TIMES"))
            std::fprintf(stderr, "a11y-burst listening=%.1fms none=%.1fms (ignored key: %.1fms, %.1fms)\n",
                listening.pageDown / 1e6, none.pageDown / 1e6, listening.ignored / 1e6, none.ignored / 1e6);
        if (none.pageDown > 0 && listening.pageDown > 0)
            ratio = listening.pageDown / none.pageDown;
    }
    (void)std::system(("rm -rf '" + dir + "'").c_str());
    return ratio;
}

[[maybe_unused]] const bool registered = RegisterRatioCase({ "a11y-burst", "1.5", {}, {}, MeasureBurst });
} // namespace
} // namespace tavix
