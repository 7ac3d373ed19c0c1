#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "SoakModel.h"
#include "core/view/ViewState.h"

// The soak's checks after a step: each returns "" when all is well, else
// what is wrong, for the report.
class CBynexDoc;
class CBynexView;

namespace tavix {
struct BookmarkList;

// The bytes in hexadecimal, the first 64 of them, for the reports.
std::string Hex(const Bytes& b);

// "" when the view state fits a document of `size` bytes, else what is wrong.
// A selection left behind by a change in another view may reach past the
// data until it is next used (commands cut it to the data first); `placed`
// says that the step has just set it, so that it must fit.
std::string CheckViewState(const ViewState& v, std::int64_t size, bool placed);

// "" when a view that just took Shift with a navigation key selects the
// bytes between its anchor and its caret (nothing when they meet), with the
// caret on a high digit; else what is wrong.
std::string CheckKeySelection(const ViewState& v, std::int64_t size);

// "" when the bookmarks are within their count and each on an offset of its own.
std::string CheckBookmarks(const BookmarkList& list);

// "" when an accepted Go To with the entry `lineValues` (its one field) put
// the caret where the entry says, without a selection: `before` is the view
// before the step, `after` after it.
std::string CheckGoTo(const ViewState& before, const ViewState& after,
    const std::vector<std::string>& lineValues, std::int64_t size);

// Every check of a view of `doc` after a step: its state (CheckViewState),
// its bookmarks, and the modified mark in its window text. The view is
// painted first, so that a paint that reads outside the data is caught.
std::string CheckView(CBynexView& view, const CBynexDoc& doc, bool placed);
} // namespace tavix
