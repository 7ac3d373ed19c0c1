/*
 * Converts between 64-bit line numbers and 32-bit scroll bar positions by scaling with lineCount -
 * 1 and barMax, and sizes the bar and its page step on that same scale.
 */
#include "core/view/ScrollMapping.h"

#include <algorithm>

namespace tavix {
namespace {
// a * b / c rounded down, for non-negative a, b and positive c whose result
// fits an int64; the product may not.
std::int64_t MulDiv(std::int64_t a, std::int64_t b, std::int64_t c)
{
    return static_cast<std::int64_t>(static_cast<unsigned __int128>(a) * static_cast<unsigned __int128>(b)
        / static_cast<unsigned __int128>(c));
}
} // namespace

std::int32_t ScrollBarMaxFor(std::int64_t lineCount)
{
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(lineCount - 1, 0, kScrollBarLimit));
}

std::int32_t ThumbForLine(std::int64_t line, std::int32_t barMax, std::int64_t lineCount)
{
    // A single line would make the divisor lineCount - 1 zero.
    if (lineCount <= 1 || barMax <= 0)
        return 0;
    line = std::clamp<std::int64_t>(line, 0, lineCount - 1);
    return static_cast<std::int32_t>(MulDiv(line, barMax, lineCount - 1));
}

std::int64_t LineForThumb(std::int32_t thumb, std::int32_t barMax, std::int64_t lineCount)
{
    if (lineCount <= 1 || barMax <= 0)
        return 0;
    return MulDiv(std::clamp(thumb, 0, barMax), lineCount - 1, barMax);
}

std::int32_t ThumbPageStep(std::int32_t visibleLines, std::int32_t barMax, std::int64_t lineCount)
{
    if (lineCount <= 1 || barMax <= 0)
        return std::max(1, visibleLines);
    return static_cast<std::int32_t>(
        std::clamp<std::int64_t>(MulDiv(std::max(1, visibleLines), barMax, lineCount - 1), 1, INT32_MAX));
}
} // namespace tavix
