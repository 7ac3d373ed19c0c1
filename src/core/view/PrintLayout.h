#pragma once

#include <cstdint>

#include "core/view/ViewLayout.h"
#include "core/view/ViewState.h"

namespace tavix {
// The printed page in device pixels, measured with the printer font.
struct PageMetrics {
    std::int32_t charWidth;
    std::int32_t lineHeight;
    std::int32_t pageWidth; // printable area
    std::int32_t pageHeight;
};

// Replaces the layout values by the page's for a print job: metrics, columns
// and lines per page, bytes per line (those that fill the page when
// automatic), line length and count, and the scroll range, at most 65535. `size` is the document size.
// Returns the number of pages, at most the largest page number a print job holds.
std::int32_t LayOutForPrinting(
    LayoutState& layout, const PageMetrics& page, const LayoutSettings& settings, std::int64_t size);

// The first line printed on page n, counted from 1.
std::int64_t PageTopLine(const LayoutState& layout, std::int32_t page);
} // namespace tavix
