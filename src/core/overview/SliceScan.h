#pragma once

#include <atomic>
#include <cstdint>
#include <functional>

#include "core/overview/SliceLayout.h"
#include "core/overview/SliceSummary.h"

namespace tavix {
class ByteStore;

// The bytes a sample of a slice counts: this many from its middle, or the
// whole of a shorter slice. One read per slice, so that a sampled pass over
// a file of any size costs a few thousand small reads.
constexpr std::int64_t kSampleBytes = 1024;

// The stretch of `slice` its sample reads.
struct SampleRange {
    std::int64_t pos = 0;
    std::int64_t count = 0;
};
SampleRange SampleOf(const SliceLayout& layout, std::int64_t slice);

// Summarizes slices [first, last) of `layout` over `bytes`, in order, each
// from its sample or, when `exact`, from every byte, in large sequential
// reads; hands each to deliver(slice, summary). A slice some of whose bytes
// cannot be read is Unreadable, and the scan goes on. False, at once, when
// `cancel` is set.
bool ScanSlices(const ByteStore& bytes, const SliceLayout& layout, std::int64_t first, std::int64_t last,
    bool exact, const std::atomic<bool>& cancel,
    const std::function<void(std::int64_t slice, const SliceSummary& summary)>& deliver);
} // namespace tavix
