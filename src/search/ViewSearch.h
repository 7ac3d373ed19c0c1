#pragma once

#include <cstdint>
#include <string>

class CBynexView;

namespace tavix {
struct SearchPattern;

// The selection operations that searching and replacing are built from, on
// a view's selection and document. Texts are ANSI bytes.

// Searches from the selection towards the end (`down`) or the start and
// selects the match: the offset found, -1, or kSearchCancelled when the user
// cancelled the search.
std::int64_t FindFromSelection(
    CBynexView& view, const std::string& text, bool down, bool matchCase, bool wholeWord);
std::int64_t FindFromSelection(CBynexView& view, const SearchPattern& pattern, bool down);
// Whether the selected bytes are a match of `pattern`.
bool SelectionMatches(const CBynexView& view, const SearchPattern& pattern);
// Puts the bytes of `text`, zero bytes included, in place of the selection.
void ReplaceSelection(CBynexView& view, const std::string& text);
} // namespace tavix
