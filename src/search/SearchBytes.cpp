#include "search/SearchBytes.h"

#include <algorithm>
#include <cstring>

#include "search/ByteMatcher.h"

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
        const std::int32_t step = lo < size && matcher.MultiByte() && leads.IsLeadByte(data[lo]) ? 2 : 1;
        return matcher.FindForward(data, size, lo + step);
    }
    if (lo == 0)
        return -1;
    std::int32_t p = matcher.MultiByte() ? PreviousCharStart(data, lo, leads) : lo - 1;
    if (p > size - length) {
        // No room for the text: start where it just fits, counted in characters.
        if (matcher.MultiByte()) {
            p = size;
            for (std::int32_t i = 0; i < length && p > 0; ++i)
                p = PreviousCharStart(data, p, leads);
        } else {
            p = size - length;
        }
    }
    return matcher.FindBackward(data, size, p);
}
