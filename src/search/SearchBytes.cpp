/*
 * Finds one match from a starting offset in either direction. It settles where the scan begins,
 * taking care not to start inside a two-byte character, and leaves the comparing to ByteMatcher.
 */
#include "search/SearchBytes.h"

#include <algorithm>
#include <cstring>

#include "search/ByteMatcher.h"
#include "search/SearchStart.h"

std::int32_t SearchBytes(const std::uint8_t* data, std::int32_t size, std::int32_t lo, const char* text,
    bool down, bool matchCase, bool wholeWord, const LeadByteTable& leads)
{
    const std::size_t textLength = text ? std::strlen(text) : 0;
    if (textLength == 0 || size < 1 || textLength > static_cast<std::size_t>(size))
        return -1;
    const auto length = static_cast<std::int32_t>(textLength);
    const ByteMatcher matcher(
        reinterpret_cast<const std::uint8_t*>(text), length, matchCase, wholeWord, leads);
    lo = std::clamp(lo, 0, size);

    if (down) {
        // A lead byte at lo takes its second byte along: from lo 4 the search starts at 6, since 5
        // is inside that character.
        const std::int32_t step = lo < size && matcher.MultiByte() && leads.IsLeadByte(data[lo]) ? 2 : 1;
        return matcher.FindForward(data, size, lo + step);
    }
    if (lo == 0)
        return -1;
    // Counts the unbroken run of lead bytes just before end, stopping at limit or at the start of
    // the data.
    auto leadRun = [&](std::int64_t end, std::int64_t limit) {
        std::int64_t run = 0;
        for (std::int64_t i = end - 1; i >= 0 && run != limit && leads.IsLeadByte(data[i]); --i)
            ++run;
        return run;
    };
    const std::int64_t p = BackwardStart(lo, size, length, matcher.MultiByte(),
        [&](std::int64_t pos) { return CharStartBefore(pos, leadRun); });
    return matcher.FindBackward(data, size, static_cast<std::int32_t>(p));
}
