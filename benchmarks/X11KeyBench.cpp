#include <X11/keysym.h>

#include <cstdio>
#include <cstdlib>
#include <vector>

#include "BenchRatio.h"
#include "X11Session.h"

// The editor as a user meets it: the real program under a virtual X server,
// keys queued through the X test extension, and the CPU time the editor's
// process spends on them, against the same number of presses of a key it
// ignores.
namespace tavix {
namespace {
constexpr int kPresses = 200;
constexpr int kRounds = 5;

double MeasurePageDown()
{
    const std::string dir = RandomFileFolder("data.bin", 16 << 20);
    if (dir.empty())
        return -1;
    double ratio = -1;
    {
        VirtualScreen screen;
        const pid_t editor = StartEditor(screen, dir, dir + "/data.bin", {});
        if (editor > 0) {
            std::vector<double> ours, ignored;
            for (int round = 0; round < kRounds; ++round) {
                ours.push_back(static_cast<double>(Burst(screen.display, editor, XK_Next, kPresses)));
                ignored.push_back(static_cast<double>(Burst(screen.display, editor, XK_Shift_L, kPresses)));
            }
            if (std::getenv("TAVIX_BENCH_TIMES"))
                std::fprintf(stderr, "pagedown-x11 ours=%.1fms ignored=%.1fms\n", Median(ours) / 1e6,
                    Median(ignored) / 1e6);
            ratio = Median(ignored) > 0 ? Median(ours) / Median(ignored) : -1;
        }
        Stop(editor);
    }
    (void)std::system(("rm -rf '" + dir + "'").c_str());
    return ratio;
}

[[maybe_unused]] const bool registered
    = RegisterRatioCase({ "pagedown-x11", "2.0", {}, {}, MeasurePageDown });
} // namespace
} // namespace tavix
