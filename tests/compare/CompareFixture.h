/*
 * Provides a sink for compare tests that stores the differences it is handed, notes whether they
 * and the progress positions ever go backwards, and can ask the compare to stop.
 */
#pragma once

#include <cstdint>
#include <vector>

#include "core/compare/CompareRun.h"
#include "core/compare/Difference.h"

namespace tavix {
// A sink that keeps every difference and checks that batches come in order.
class KeptDifferences : public CompareSink {
public:
    bool Found(const Difference* batch, std::size_t count, std::int64_t doneA, std::int64_t doneB) override
    {
        for (std::size_t i = 0; i < count; ++i) {
            // Differences may touch but not overlap, judged by their A side alone.
            inOrder = inOrder && (all.empty() || batch[i].offsetA >= all.back().offsetA + all.back().lengthA);
            all.push_back(batch[i]);
        }
        inOrder = inOrder && doneA >= lastDoneA && doneB >= lastDoneB;
        lastDoneA = doneA;
        lastDoneB = doneB;
        ++batches;
        // False asks for a stop: with stopAfter at 0, the first batch already returns it.
        return batches <= stopAfter;
    }

    std::vector<Difference> all;
    bool inOrder = true;
    std::int64_t lastDoneA = 0;
    std::int64_t lastDoneB = 0;
    int batches = 0;
    int stopAfter = 1 << 30;
};
} // namespace tavix
