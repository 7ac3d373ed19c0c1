/*
 * Runs the registered ratio cases in two passes over the same list. The first pass hands both
 * functions of each wanted timed case to Google Benchmark, which runs them together and feeds the
 * reporter. The second pass prints one line per wanted case in registration order, dividing the
 * collected times or calling the case's own measure function at that point.
 */
#include "BenchRatio.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <map>
#include <vector>

using namespace tavix;

namespace {
// The function-local static is built on first use, so static initialisers of other source files
// can register cases before main, in whatever order they run.
std::vector<RatioCase>& Cases()
{
    static std::vector<RatioCase> cases;
    return cases;
}

// Keeps the fastest time per iteration of every run; prints nothing.
class FastestReporter : public benchmark::BenchmarkReporter {
public:
    bool ReportContext(const Context&) override { return true; }
    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& run : runs) {
            // Aggregate rows such as mean and median are not single runs, and zero iterations
            // would divide by zero.
            if (run.run_type != Run::RT_Iteration || run.iterations == 0)
                continue;
            const double t = run.real_accumulated_time / static_cast<double>(run.iterations);
            auto [it, inserted] = fastest.emplace(run.benchmark_name(), t);
            if (!inserted)
                it->second = std::min(it->second, t);
        }
    }
    // Matches by prefix because the library appends its settings to the registered name, as in
    // "x/ours/repeats:5/real_time". Without a match the NaN carries through to the printed ratio.
    double Fastest(const std::string& prefix) const
    {
        for (const auto& [name, t] : fastest)
            if (name.rfind(prefix, 0) == 0)
                return t;
        return std::numeric_limits<double>::quiet_NaN();
    }

private:
    std::map<std::string, double> fastest;
};

bool Wanted(const std::string& name, int argc, char** argv)
{
    if (argc <= 1)
        return true;
    for (int i = 1; i < argc; ++i)
        if (name == argv[i])
            return true;
    return false;
}
} // namespace

namespace tavix {
bool RegisterRatioCase(RatioCase c)
{
    Cases().push_back(std::move(c));
    return true;
}
} // namespace tavix

// Usage: <bench> [CASE...]; prints "CASE ratio=R target=T" for each case run.
int main(int argc, char** argv)
{
    // The library is shown only the program name, so it does not take the case names for flags.
    int benchArgc = 1;
    benchmark::Initialize(&benchArgc, argv);
    FastestReporter reporter;
    std::vector<const RatioCase*> timed;
    for (const RatioCase& c : Cases()) {
        if (!Wanted(c.name, argc, argv) || c.measure)
            continue;
        timed.push_back(&c);
        for (auto [suffix, fn] : { std::pair{ "/ours", &c.ours }, std::pair{ "/baseline", &c.baseline } })
            benchmark::RegisterBenchmark((c.name + suffix).c_str(), *fn)
                ->Repetitions(5)
                ->ReportAggregatesOnly(false)
                ->Unit(benchmark::kMillisecond)
                ->UseRealTime();
    }
    if (!timed.empty())
        benchmark::RunSpecifiedBenchmarks(&reporter);
    for (const RatioCase& c : Cases()) {
        if (!Wanted(c.name, argc, argv))
            continue;
        // With 0.2 s for ours and 0.4 s for the baseline the ratio is 0.5, so lower means faster.
        double ratio = c.measure
            ? c.measure()
            : reporter.Fastest(c.name + "/ours") / reporter.Fastest(c.name + "/baseline");
        std::printf("%s ratio=%.3f target=%s\n", c.name.c_str(), ratio, c.target.c_str());
        // The two times behind a ratio, for looking into a noisy case.
        if (!c.measure && std::getenv("TAVIX_BENCH_TIMES"))
            std::fprintf(stderr, "%s ours=%.6fs baseline=%.6fs\n", c.name.c_str(),
                reporter.Fastest(c.name + "/ours"), reporter.Fastest(c.name + "/baseline"));
    }
    benchmark::Shutdown();
    return 0;
}
