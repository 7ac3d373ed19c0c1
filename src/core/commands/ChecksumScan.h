#pragma once

#include <cstdint>

#include "core/view/ViewState.h"

namespace tavix {
// The bytes Checksums works on: the selection cut to the data, or the whole
// document when no selection is active.
struct ChecksumRange {
    std::int64_t pos = 0;
    std::int64_t count = 0;
    bool whole = true;
};
ChecksumRange ChecksumRangeOf(const SelectionState& selection, std::int64_t size);
} // namespace tavix
