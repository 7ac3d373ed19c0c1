#pragma once

#include <atomic>
#include <cstdint>

#include "core/compare/CompareRun.h"

namespace tavix {
class ByteStore;

// Compares `a` and `b` byte for byte from offset `from` on: offset i of one
// against offset i of the other. Each difference is a longest run of
// differing offsets; the tail only the longer version has is one more.
// Stretches where both versions hold the same piece of the same source are
// passed over unread; the rest is read in slices on worker threads, one per
// processor up to eight, with large direct reads. The sink gets the differences in
// order as soon as each slice is done. `cancel`, when given and set, stops
// the compare from any thread. With `until`, only offsets before it are
// compared, and the tail only when it reaches the longer version's end.
CompareOutcome CompareBytes(const ByteStore& a, const ByteStore& b, std::int64_t from, CompareSink& sink,
    const std::atomic<bool>* cancel = nullptr, std::int64_t until = INT64_MAX);
} // namespace tavix
