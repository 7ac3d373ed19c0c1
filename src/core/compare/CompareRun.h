#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>

#include "core/compare/Difference.h"

namespace tavix {
// What a compare hands on and how it ended, for both of its modes.

// Takes the differences a compare finds, in batches, first to last, on the
// thread that called the compare.
class CompareSink {
public:
    virtual ~CompareSink() = default;
    // `count` more differences; every difference before `doneA` in A (and
    // `doneB` in B) has now been found. False stops the compare.
    virtual bool Found(const Difference* batch, std::size_t count, std::int64_t doneA, std::int64_t doneB)
        = 0;
};

enum class CompareEnd {
    Done,
    Stopped, // the sink or the cancel flag stopped it
    ReadFailed, // a byte could not be read: see failedAt
    NoMemory,
};

struct CompareOutcome {
    CompareEnd end = CompareEnd::Done;
    // For ReadFailed: the offset of the run that could not be read, in the
    // version `failedInB` names.
    std::int64_t failedAt = 0;
    bool failedInB = false;
};
} // namespace tavix
