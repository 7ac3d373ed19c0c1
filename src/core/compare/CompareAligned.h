#pragma once

#include <atomic>
#include <cstdint>

#include "core/compare/CompareRun.h"

namespace tavix {
class ByteStore;

// Compares `a` and `b` aligned, from the offsets `fromA` and `fromB` on
// (two offsets that line up: 0 and 0, or the ends of an equal stretch):
// inserted and removed blocks are found, and the bytes after them are
// lined up again.
//
// Both versions are read side by side while they agree. At the first byte
// that differs each is cut into content-defined chunks from there, in a
// window that grows by half (by 16 MiB at most) until a chunk of one is found in
// the other; the nearest such pair lines them up again. The gap before it
// is trimmed of the bytes both sides end with and then diffed exactly
// (DiffWholeGap) when it holds at most kMaxGapBytes bytes on both sides
// together, else reported as one replaced range. Time and memory are
// linear in the bytes: a window grows only until it holds a matching
// chunk, so the bytes cut for a gap are about twice the gap, and each
// chunk is looked up once.
constexpr std::int64_t kMaxGapBytes = std::int64_t{ 256 } << 10;
CompareOutcome CompareAligned(const ByteStore& a, const ByteStore& b, std::int64_t fromA, std::int64_t fromB,
    CompareSink& sink, const std::atomic<bool>* cancel = nullptr);
} // namespace tavix
