#pragma once

#include <cstdint>

#include "core/doc/DocChange.h"
#include "core/edit/EditGeometry.h"
#include "core/edit/ViewRefresh.h"
#include "core/view/ViewState.h"

namespace tavix {
// Selects every byte of a document of `size` bytes and brings the last one
// into view; an empty document is left alone.
ViewRefresh SelectAll(ViewState& view, const EditGeometry& geometry, std::int64_t size);

// Makes start .. end (inclusive, either order) the selection of a document of
// `size` bytes, cut to the data, and brings the line of its moving end into
// view. A range wholly outside the data changes nothing.
ViewRefresh SelectBytes(
    ViewState& view, const EditGeometry& geometry, std::int64_t size, std::int64_t start, std::int64_t end);
// After undo or redo made `change` to a document of `size` bytes: the caret
// on the high digit of its start, the bytes it brought selected (none when
// it only removed bytes), shown from their start.
ViewRefresh ShowHistoryStep(
    ViewState& view, const EditGeometry& geometry, std::int64_t size, const DocChange& change);
// The view after its document was loaded again: scrolled to the top left,
// caret on the first digit of offset 0, no selection. The column, the mode
// and the bookmarks stay.
void ResetViewAfterRevert(ViewState& view);

// Brings a view of a document that shrank to `size` bytes back inside it:
// caret at most on the end-of-file position, selection cut to the last byte
// (dropped when nothing is left), top line on an existing line.
void KeepViewInside(ViewState& view, const EditGeometry& geometry, std::int64_t size);
} // namespace tavix
