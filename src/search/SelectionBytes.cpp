/*
 * Works on the bytes a selection covers. GetWorkingRange turns the two ends, in either order, into
 * an inclusive range clamped to the data, and the functions that read a selection start from it.
 * Since both ends are included, a length is hi - lo + 1.
 */
#include "search/SelectionBytes.h"

#include <algorithm>
#include <cstring>
#include <limits>

#include "search/ByteMatcher.h"

WorkingRange GetWorkingRange(const SelectionState& selection, std::int32_t caretOffset, std::int32_t size)
{
    if (!selection.selectionActive) {
        // The caret may stand one past the last byte, so lo can equal the size.
        const std::int32_t at = std::clamp(caretOffset, 0, size);
        return { at, at };
    }
    // With size 10, ends 12 and 7 give 7 to 9; ends 12 and 15 give 10 to 10, which holds no byte.
    const std::int32_t lo = std::clamp(std::min(selection.selStart, selection.selEnd), 0, size);
    const std::int32_t hi
        = std::clamp(std::max(selection.selStart, selection.selEnd), lo, std::max(size - 1, lo));
    return { lo, hi };
}

std::string SelectedBytes(const ByteBuffer& data, const SelectionState& selection)
{
    if (!selection.selectionActive)
        return {};
    const WorkingRange r = GetWorkingRange(selection, 0, data.Size());
    // Empty data or a selection past the end leaves lo at the size, where the length formula would
    // still say 1.
    if (r.lo >= data.Size())
        return {};
    return std::string(
        reinterpret_cast<const char*>(data.data) + r.lo, static_cast<std::size_t>(r.hi - r.lo + 1));
}

bool SelectedBytesMatch(const ByteBuffer& data, const SelectionState& selection, const char* text,
    bool matchCase, const LeadByteTable& leads)
{
    const std::size_t length = std::strlen(text);
    if (!selection.selectionActive || length == 0)
        return false;
    const WorkingRange r = GetWorkingRange(selection, 0, data.Size());
    if (r.lo >= data.Size() || static_cast<std::size_t>(r.hi - r.lo + 1) != length)
        return false;
    // Whole-word matching is off because only the selected bytes are compared, not their
    // neighbours.
    const ByteMatcher matcher(reinterpret_cast<const std::uint8_t*>(text), static_cast<std::int32_t>(length),
        matchCase, false, leads);
    return matcher.Equals(data.data + r.lo);
}

bool ReplaceRangeBytes(ByteBuffer& data, WorkingRange range, const char* text)
{
    const std::size_t length = std::strlen(text);
    if (length > static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max()))
        return false;
    // The range is inclusive, so 5 to 5 replaces one byte; an empty text passes length 0.
    return data.Replace(range.lo, range.hi - range.lo + 1, reinterpret_cast<const std::uint8_t*>(text),
        static_cast<std::int32_t>(length));
}

bool SelectionFindText(
    const ByteBuffer& data, const SelectionState& selection, std::size_t maxLength, std::string* text)
{
    if (!selection.selectionActive)
        return false;
    const WorkingRange r = GetWorkingRange(selection, 0, data.Size());
    if (r.lo >= data.Size())
        return false;
    const std::uint8_t* begin = data.data + r.lo;
    const std::uint8_t* end = begin + (r.hi - r.lo + 1);
    const std::uint8_t* zero = std::find(begin, end, 0);
    // Only line breaks before the first zero byte refuse the selection: "AB", 0, 13 gives "AB",
    // while "A", 13, "B" gives false. A selection that begins with a zero byte succeeds with an
    // empty text.
    if (std::find_if(begin, zero, [](std::uint8_t b) { return b == 10 || b == 13; }) != zero)
        return false;
    const auto length = std::min(static_cast<std::size_t>(zero - begin), maxLength);
    text->assign(reinterpret_cast<const char*>(begin), length);
    return true;
}
