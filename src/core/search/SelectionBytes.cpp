/*
 * Turns a selection into a clipped, inclusive byte range and compares, replaces or extracts the
 * bytes in it. Comparing and extracting first pass one check for an active selection that starts
 * inside the data, so their range holds at least one byte. Replacement takes a ready range from
 * its caller and leaves the edit to the store. Find text is gathered chunk by chunk, while the
 * pattern test and the hexadecimal text copy the whole range into a buffer first.
 */
#include "core/search/SelectionBytes.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include "core/search/PatternParse.h"
#include "core/search/SearchPattern.h"

namespace tavix {
namespace {
// The selected range of data of `size` bytes; false without an active
// selection or when it starts past the data.
bool SelectedRange(const SelectionState& selection, std::int64_t size, WorkingRange* range)
{
    if (!selection.selectionActive)
        return false;
    *range = GetWorkingRange(selection, 0, size);
    // A start past the end is clamped to size, so this also refuses every selection in empty data.
    return range->lo < size;
}

std::int64_t Length(WorkingRange r)
{
    // hi is inclusive: 4 to 6 is 3 bytes, and equal ends are 1.
    return r.hi - r.lo + 1;
}

// Takes the selected bytes run by run and gathers the find text from them.
class FindText {
public:
    explicit FindText(std::size_t maxLength)
        : maxLength(maxLength)
    {
    }
    // False once the rest does not matter: after a zero byte or a line break.
    bool operator()(const std::uint8_t* bytes, std::size_t length)
    {
        const std::uint8_t* end = bytes + length;
        const std::uint8_t* zero = std::find(bytes, end, 0);
        // The search stops at the zero byte, so a line break behind it does not refuse the text.
        if (std::find_if(bytes, zero, [](std::uint8_t b) { return b == 10 || b == 13; }) != zero) {
            lineBreak = true;
            return false;
        }
        // Once maxLength is reached this is 0, yet later runs are still examined, so a line break
        // beyond the cut refuses the text too.
        const auto take = std::min(static_cast<std::size_t>(zero - bytes), maxLength - text.size());
        text.append(reinterpret_cast<const char*>(bytes), take);
        return zero == end;
    }
    // Gives the text unless the part before the first zero byte holds a line break.
    bool Take(std::string* out)
    {
        if (lineBreak)
            return false;
        *out = std::move(text);
        return true;
    }

private:
    std::size_t maxLength;
    std::string text;
    bool lineBreak = false;
};
} // namespace

WorkingRange GetWorkingRange(const SelectionState& selection, std::int64_t caretOffset, std::int64_t size)
{
    if (!selection.selectionActive) {
        const std::int64_t at = std::clamp<std::int64_t>(caretOffset, 0, size);
        return { at, at };
    }
    const std::int64_t lo = std::clamp<std::int64_t>(std::min(selection.selStart, selection.selEnd), 0, size);
    // The upper bound is never below lo, as std::clamp requires: with size 10, a selection from 15
    // to 12 gives 10 to 10, and one from 7 to 3 gives 3 to 7.
    const std::int64_t hi
        = std::clamp(std::max(selection.selStart, selection.selEnd), lo, std::max(size - 1, lo));
    return { lo, hi };
}

bool SelectedBytesMatch(const ByteStore& data, const SelectionState& selection, const char* text,
    bool matchCase, const LeadByteTable& leads)
{
    SearchPattern pattern = TextPattern(text, matchCase, false);
    pattern.leads = &leads;
    return SelectedBytesMatch(data, selection, pattern);
}

bool SelectedBytesMatch(const ByteStore& data, const SelectionState& selection, const SearchPattern& pattern)
{
    WorkingRange r;
    // Equals is given only a pointer, so the lengths must agree before it runs.
    if (!SelectedRange(selection, data.Size(), &r) || pattern.bytes.empty()
        || static_cast<std::uint64_t>(Length(r)) != pattern.bytes.size())
        return false;
    std::string bytes(static_cast<std::size_t>(Length(r)), '\0');
    auto* at = reinterpret_cast<std::uint8_t*>(bytes.data());
    return data.Read(r.lo, Length(r), at) && pattern.Matcher().Equals(at);
}

bool ReplaceRangeBytes(ByteStore& data, WorkingRange range, const char* text)
{
    return ReplaceRangeBytes(data, range, reinterpret_cast<const std::uint8_t*>(text),
        static_cast<std::int64_t>(std::strlen(text)));
}

bool ReplaceRangeBytes(ByteStore& data, WorkingRange range, const std::uint8_t* bytes, std::int64_t count)
{
    return data.Replace(range.lo, Length(range), bytes, count);
}

bool SelectionFindText(
    const ByteStore& data, const SelectionState& selection, std::size_t maxLength, std::string* text)
{
    WorkingRange r;
    if (!SelectedRange(selection, data.Size(), &r))
        return false;
    FindText find(maxLength);
    data.ForEachChunk(r.lo, Length(r), find);
    return find.Take(text);
}

bool SelectionHexText(
    const ByteStore& data, const SelectionState& selection, std::size_t maxLength, std::string* text)
{
    WorkingRange r;
    // n bytes take n pairs and n - 1 spaces, so 4 bytes need 11 characters. Testing this before
    // the allocation keeps the buffer within maxLength.
    if (!SelectedRange(selection, data.Size(), &r)
        || static_cast<std::uint64_t>(Length(r)) * 3 - 1 > maxLength)
        return false;
    std::string bytes(static_cast<std::size_t>(Length(r)), '\0');
    auto* at = reinterpret_cast<std::uint8_t*>(bytes.data());
    if (!data.Read(r.lo, Length(r), at))
        return false;
    *text = HexPatternText(at, bytes.size());
    return true;
}
} // namespace tavix
