#pragma once

#include <cstdint>

#include "core/view/ViewLayout.h"
#include "core/view/ViewState.h"

namespace tavix {
// The few settings the editing rules read: the column geometry of a display
// line. Callers pass the values of the moment (bytesPerLine may change with
// every layout).
struct EditGeometry {
    std::int32_t bytesPerLine = 16;
    std::int32_t offsetLength = 6;

    std::int32_t HexStart(const LayoutState& l) const { return offsetLength + l.offsetGap; }
    std::int32_t CharStart(const LayoutState& l) const
    {
        return HexStart(l) + 3 * bytesPerLine + l.hexCharGap;
    }
    std::int32_t LineLength(const LayoutState& l) const { return CharStart(l) + bytesPerLine; }

    std::int64_t CaretLine(const LayoutState& l) const { return l.caretOffset / bytesPerLine; }
    // Character column of the caret in the given edit column (0 hex, 1 char).
    std::int32_t CaretColumn(const LayoutState& l, std::int32_t editColumn) const
    {
        const auto inLine = static_cast<std::int32_t>(l.caretOffset % bytesPerLine);
        return editColumn == 0 ? HexStart(l) + 3 * inLine + l.caretNibble : CharStart(l) + inLine;
    }
};
} // namespace tavix
