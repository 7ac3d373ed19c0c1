#pragma once

#include <cstdint>

#include "core/edit/EditGeometry.h"
#include "core/edit/ViewRefresh.h"
#include "core/view/ViewState.h"

namespace tavix {
// Selects every byte of a document of `size` bytes and brings the last one
// into view; an empty document is left alone.
ViewRefresh SelectAll(ViewState& view, const EditGeometry& geometry, std::int64_t size);

// The view after its document was loaded again: scrolled to the top left,
// caret on the first digit of offset 0, no selection. The column, the mode
// and the bookmarks stay.
void ResetViewAfterRevert(ViewState& view);

// Brings a view of a document that shrank to `size` bytes back inside it:
// caret at most on the end-of-file position, selection cut to the last byte
// (dropped when nothing is left), top line on an existing line.
void KeepViewInside(ViewState& view, const EditGeometry& geometry, std::int64_t size);
} // namespace tavix
