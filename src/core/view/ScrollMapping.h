#pragma once

#include <cstdint>

namespace tavix {
// The vertical scroll bar holds an int, the lines of a document an int64:
// the lines 0 .. lineCount - 1 map onto thumb positions 0 .. barMax, with
// barMax = lineCount - 1 (the identity) while that fits kScrollBarLimit and
// kScrollBarLimit above it. Both directions round down, so the first and the
// last line meet the ends of the bar. The arrows and page steps move the top
// line itself, a line or a page at a time, whatever the scale.
constexpr std::int32_t kScrollBarLimit = 1 << 30;

// The bar's maximum for a document of `lineCount` lines (at least 1).
std::int32_t ScrollBarMaxFor(std::int64_t lineCount);

// The thumb position of `line`: barMax * line / (lineCount - 1), 0 when
// there is one line. A range capped lower (printing) scales the same way.
std::int32_t ThumbForLine(std::int64_t line, std::int32_t barMax, std::int64_t lineCount);

// The line at thumb position `thumb`: (lineCount - 1) * thumb / barMax, 0
// for an empty range.
std::int64_t LineForThumb(std::int32_t thumb, std::int32_t barMax, std::int64_t lineCount);

// The bar's page step for `visibleLines` lines: the thumb positions a page
// spans, at least 1.
std::int32_t ThumbPageStep(std::int32_t visibleLines, std::int32_t barMax, std::int64_t lineCount);
} // namespace tavix
