#pragma once

#include <cstdint>

#include "core/base/Progress.h"

namespace tavix {
class ByteStore;

// The byte work of Paste and Paste Special: `times` copies of `count` bytes
// written from `position`, with `skip` existing bytes left between two
// copies.
//
// Overwrite: the copies replace bytes in place; the span needed is
// (count + skip) x times, the gap after the last copy included, and must lie
// inside the data.
// Insert: each copy goes in after the previous copy and the `skip` existing
// bytes behind it; where the skipped bytes run past the end of the data they
// are zero bytes.
//
// On failure the store is unchanged.
enum class PasteMode : std::int32_t { Overwrite = 0, Insert = 1 };

enum class PasteOutcome {
    Pasted,
    NotEnoughSpace, // overwrite: the span runs past the end of the data
    NotEnoughMemory, // the store cannot grow to the result
    Nothing, // no bytes, no copies, or a position outside 0 .. size
    Cancelled, // the progress stopped the paste
};

struct PasteRequest {
    const std::uint8_t* data = nullptr;
    std::int32_t count = 0;
    std::int32_t times = 1;
    std::int32_t skip = 0;
    std::int64_t position = 0;
    PasteMode mode = PasteMode::Insert;
};

// The paste runs in time linear in the copies; the store changes only when
// it succeeds. An overwrite may fail for lack of memory too, and an insert
// whose result would be larger than the largest document counts as lack of
// memory. `progress`, when given, counts the bytes pasted.
[[nodiscard]] PasteOutcome PasteCopies(
    ByteStore& data, const PasteRequest& request, Progress* progress = nullptr);
} // namespace tavix
