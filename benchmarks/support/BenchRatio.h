#pragma once

#include <benchmark/benchmark.h>

#include <functional>
#include <string>

namespace tavix {
// A benchmark case compares our code with a baseline measured in the same
// run and reports the ratio of the two, ours / baseline.
struct RatioCase {
    std::string name;
    std::string target; // "T" (ratio at most T) or "A..B" (between A and B)
    std::function<void(benchmark::State&)> ours;
    std::function<void(benchmark::State&)> baseline;
    // For ratios that are not times (memory, say): computes the ratio itself
    // and replaces `ours` and `baseline`.
    std::function<double()> measure;
};

// Registers a case; call it from a static initialiser of the bench file:
//   static const bool registered = RegisterRatioCase({...});
bool RegisterRatioCase(RatioCase c);
} // namespace tavix
