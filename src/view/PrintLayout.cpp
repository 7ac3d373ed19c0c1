/*
 * Fits the view's layout to a printed page and counts the pages; PageTopLine then gives the line
 * each page starts at, from the visibleLines set here.
 */
#include "view/PrintLayout.h"

#include <algorithm>

std::int32_t LayOutForPrinting(
    LayoutState& layout, const PageMetrics& page, LayoutSettings& settings, std::int32_t size)
{
    layout.charWidth = page.charWidth;
    layout.lineHeight = page.lineHeight;
    layout.clientWidth = page.pageWidth;
    layout.clientHeight = page.pageHeight;
    const std::int32_t bpl = FitTextArea(layout, settings);
    layout.lineLength = LineLengthFor(settings.offsetLength, layout.offsetGap, layout.hexCharGap, bpl);
    layout.lineCount = LineCountFor(size, bpl);
    layout.vScrollMax = std::min(layout.lineCount - 1, 65535);
    // Rounds up so that a part-filled page counts: 100 lines at 60 a page give 159 / 60 = 2.
    const std::int64_t pages
        = (std::int64_t{ layout.lineCount } + layout.visibleLines - 1) / layout.visibleLines;
    return static_cast<std::int32_t>(pages);
}

std::int32_t PageTopLine(const LayoutState& layout, std::int32_t page)
{
    const std::int64_t top = std::int64_t{ layout.visibleLines } * (std::int64_t{ page } - 1);
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(top, 0, INT32_MAX));
}
