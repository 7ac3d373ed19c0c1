#pragma once

#include <cstdint>

#include "core/view/ViewState.h"

namespace tavix {
// The range of a hexdump: the offsets of its first and last line, both
// included.
struct HexdumpRange {
    std::int64_t startOffset = 0;
    std::int64_t endOffset = 0;
};

// The lines proposed for export: those the selection touches, or every line
// of the data. An active selection is put in ascending order on the way.
HexdumpRange ProposeHexdumpRange(SelectionState& selection, std::int64_t size, std::int32_t bytesPerLine);

// 0 when the dialog's offsets can be taken, else the message to show: a
// negative offset, or a last line before the first.
[[nodiscard]] int CheckHexdumpOffsets(const HexdumpRange& range);
// 0 when both offsets start lines, else the message to show.
[[nodiscard]] int CheckHexdumpLineStarts(const HexdumpRange& range, std::int32_t bytesPerLine);
} // namespace tavix
