#pragma once

#include <cstdint>
#include <string>

#include "core/doc/ByteStore.h"
#include "core/platform/CodePage.h"
#include "core/search/SearchPattern.h"
#include "core/view/ViewState.h"

namespace tavix {
// The range a search or a selection operation works on: the selection in
// ascending order, or the caret's byte when no selection is active. A
// selection that reaches past the data is cut to it, a caret past the end
// is brought back to the end position.
struct WorkingRange {
    std::int64_t lo = 0;
    std::int64_t hi = 0;
};
WorkingRange GetWorkingRange(const SelectionState& selection, std::int64_t caretOffset, std::int64_t size);

// The active selection equals `text` (zero-terminated) by the case rule.
bool SelectedBytesMatch(const ByteStore& data, const SelectionState& selection, const char* text,
    bool matchCase, const LeadByteTable& leads = AnsiLeadBytes());

// The active selection is a match of the pattern.
bool SelectedBytesMatch(const ByteStore& data, const SelectionState& selection, const SearchPattern& pattern);

// Replaces the bytes lo .. hi by `text`; false (data unchanged) when the
// store's edit fails.
[[nodiscard]] bool ReplaceRangeBytes(ByteStore& data, WorkingRange range, const char* text);
// The same with `count` bytes, zero bytes included.
[[nodiscard]] bool ReplaceRangeBytes(
    ByteStore& data, WorkingRange range, const std::uint8_t* bytes, std::int64_t count);

// The search text a find dialog opens with: the selected bytes up to the
// first zero byte, at most `maxLength` of them. False when no selection is
// active or that part holds a line break (byte 10 or 13).
bool SelectionFindText(
    const ByteStore& data, const SelectionState& selection, std::size_t maxLength, std::string* text);

// The same in hexadecimal: every selected byte as a pair of digits, pairs
// separated by spaces. False when no selection is active or the text would
// be longer than `maxLength`.
bool SelectionHexText(
    const ByteStore& data, const SelectionState& selection, std::size_t maxLength, std::string* text);
} // namespace tavix
