/*
 * Lays a document out on printed pages by running the view's own layout arithmetic on the page's
 * measurements. The page count and each page's first line both follow from the lines per page
 * stored here.
 */
#include "core/view/PrintLayout.h"

#include <algorithm>

namespace tavix {
std::int32_t LayOutForPrinting(
    LayoutState& layout, const PageMetrics& page, const LayoutSettings& settings, std::int64_t size)
{
    layout.charWidth = page.charWidth;
    layout.lineHeight = page.lineHeight;
    layout.clientWidth = page.pageWidth;
    layout.clientHeight = page.pageHeight;
    FitTextArea(layout, settings);
    const std::int32_t bpl = layout.bytesPerLine;
    layout.lineLength = LineLengthFor(settings.offsetLength, layout.offsetGap, layout.hexCharGap, bpl);
    layout.lineCount = LineCountFor(size, bpl);
    layout.vScrollMax = static_cast<std::int32_t>(std::min<std::int64_t>(layout.lineCount - 1, 65535));
    // Rounds up, so 100 lines at 60 a page give (100 + 59) / 60 = 2 pages. FitTextArea keeps
    // visibleLines at least 1.
    const std::int64_t pages = (layout.lineCount + layout.visibleLines - 1) / layout.visibleLines;
    return static_cast<std::int32_t>(std::min<std::int64_t>(pages, INT32_MAX));
}

std::int64_t PageTopLine(const LayoutState& layout, std::int32_t page)
{
    return std::max<std::int64_t>(0, std::int64_t{ layout.visibleLines } * (std::int64_t{ page } - 1));
}
} // namespace tavix
