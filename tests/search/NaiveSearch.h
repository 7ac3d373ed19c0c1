/*
 * Answers text and byte-pattern searches over a plain byte vector by trying offsets in turn.
 * NaiveSearch picks the candidates and asks NaiveMatches about each; NaivePatternSearch and
 * NaivePatternCount do the same through NaivePatternMatches, which knows nothing of characters,
 * case or words. Both searches look strictly beyond the start offset in the chosen direction and
 * return -1 when nothing is found. No state is kept between calls.
 */
#pragma once

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "core/platform/CodePage.h"

namespace tavix {
// Plain transcriptions of the search rules, one candidate at a time, for
// comparison with the fast scan.

inline bool NaiveMatches(const std::vector<std::uint8_t>& d, std::int32_t q, const std::string& text,
    bool matchCase, bool wholeWord, const LeadByteTable& leads)
{
    const auto size = static_cast<std::int32_t>(d.size());
    const auto length = static_cast<std::int32_t>(text.size());
    const bool multi = leads.IsMultiByte();
    if (q < 0 || q + length > size)
        return false;
    for (std::int32_t i = 0; i < length; ++i) {
        const auto t = static_cast<std::uint8_t>(text[i]);
        const std::uint8_t b = d[q + i];
        // A zero data byte met here fails the match, even against a zero in the text.
        if (b == 0)
            return false;
        // A lead byte in the text is compared together with its trail byte as an exact pair, even
        // when case is ignored, because folding a trail byte would change the character. A lead
        // byte that ends the text has no partner and takes the single-byte test below.
        if (multi && leads.IsLeadByte(t) && i + 1 < length) {
            if (b != t || d[q + i + 1] != static_cast<std::uint8_t>(text[i + 1]))
                return false;
            ++i;
        } else if (matchCase
                ? b != t
                : FoldCase(b) != FoldCase(t) || (multi && leads.IsLeadByte(b) != leads.IsLeadByte(t))) {
            return false;
        }
    }
    auto word = [&](std::int32_t i) { return i >= 0 && i < size && IsWordByte(d[i]); };
    // A whole-word match fails where word bytes touch across either edge: "cat" inside "concat"
    // has n before it and c as its first byte. Offsets outside the data count as non-word.
    return !(wholeWord && ((word(q - 1) && word(q)) || (word(q + length - 1) && word(q + length))));
}

inline std::int32_t NaiveSearch(const std::vector<std::uint8_t>& d, std::int32_t lo, const std::string& text,
    bool down, bool matchCase, bool wholeWord, const LeadByteTable& leads)
{
    const auto size = static_cast<std::int32_t>(d.size());
    const auto length = static_cast<std::int32_t>(text.size());
    const bool multi = leads.IsMultiByte();
    if (length == 0)
        return -1;
    lo = std::clamp(lo, 0, size);
    auto lead = [&](std::int32_t i) { return multi && leads.IsLeadByte(d[i]); };
    auto previous = [&](std::int32_t pos) {
        if (!multi)
            return std::max(pos - 1, 0);
        if (pos <= 1)
            return 0;
        if (lead(pos - 1))
            return pos - 2;
        int run = 0;
        // The parity of the run of lead bytes tells whether the byte at pos - 1 is a trail byte.
        // For 81 81 81 41 with 81 a lead byte and pos 4, the run is 3, so the last 81 pairs with
        // 41 and the result is 2.
        for (int i = pos - 2; i >= 0 && lead(i); --i)
            ++run;
        return run % 2 ? pos - 2 : pos - 1;
    };
    auto matches = [&](std::int32_t q) { return NaiveMatches(d, q, text, matchCase, wholeWord, leads); };
    std::int32_t p;
    if (down) {
        // Steps over the whole character at lo; the lo < size test keeps lead from reading past
        // the end.
        p = lo + (lo < size && lead(lo) ? 2 : 1);
    } else {
        if (lo == 0)
            return -1;
        p = previous(lo);
    }
    if (p + length - 1 >= size) {
        if (down || size < length)
            return -1;
        // Going up, a start too near the end is replaced by the offset length characters before
        // the end. With single bytes, size 10 and length 3 give 7.
        p = size;
        for (int i = 0; i < length && p > 0; ++i)
            p = previous(p);
    }
    std::int32_t found = -1;
    if (!multi) {
        if (down) {
            for (std::int32_t q = p; q <= size - length; ++q)
                if (matches(q))
                    return q;
        } else {
            for (std::int32_t q = p; q >= 0; --q)
                if (matches(q))
                    return q;
        }
    } else if (down) {
        for (std::int32_t q = p; q <= size - length; q += lead(q) ? 2 : 1)
            if (matches(q))
                return q;
    } else {
        // Character boundaries are certain only when counted from the start, so the upward search
        // walks forward and keeps the last match not beyond p.
        for (std::int32_t q = 0; q <= p; q += lead(q) ? 2 : 1)
            if (matches(q))
                found = q;
    }
    return found;
}

// A byte pattern at q: every byte equal where the mask (empty: all 0xFF) says so.
inline bool NaivePatternMatches(const std::vector<std::uint8_t>& d, std::int32_t q,
    const std::vector<std::uint8_t>& bytes, const std::vector<std::uint8_t>& mask)
{
    if (q < 0 || q + static_cast<std::int32_t>(bytes.size()) > static_cast<std::int32_t>(d.size()))
        return false;
    // The mask is a flag per byte, not a bit mask: any nonzero value demands full equality. A mask
    // that is not empty must be at least as long as bytes.
    for (std::size_t i = 0; i < bytes.size(); ++i)
        if ((mask.empty() || mask[i] != 0) && d[q + i] != bytes[i])
            return false;
    return true;
}

inline std::int32_t NaivePatternSearch(const std::vector<std::uint8_t>& d, std::int32_t lo,
    const std::vector<std::uint8_t>& bytes, const std::vector<std::uint8_t>& mask, bool down)
{
    const auto size = static_cast<std::int32_t>(d.size());
    const auto length = static_cast<std::int32_t>(bytes.size());
    if (length == 0 || length > size)
        return -1;
    lo = std::clamp(lo, 0, size);
    if (down) {
        for (std::int32_t q = lo + 1; q <= size - length; ++q)
            if (NaivePatternMatches(d, q, bytes, mask))
                return q;
        return -1;
    }
    if (lo == 0)
        return -1;
    // The match must start before lo but may run across it: size 10, length 4 and lo 9 start at
    // min(8, 6) = 6.
    for (std::int32_t q = std::min(lo - 1, size - length); q >= 0; --q)
        if (NaivePatternMatches(d, q, bytes, mask))
            return q;
    return -1;
}

// Matches counted from the start, each after the end of the one before.
inline std::int64_t NaivePatternCount(const std::vector<std::uint8_t>& d,
    const std::vector<std::uint8_t>& bytes, const std::vector<std::uint8_t>& mask)
{
    std::int64_t count = 0;
    const auto length = static_cast<std::int32_t>(bytes.size());
    // Without the length > 0 test an empty pattern would match at 0 and advance by nothing
    // forever.
    for (std::int32_t q = 0; length > 0 && q + length <= static_cast<std::int32_t>(d.size());)
        if (NaivePatternMatches(d, q, bytes, mask)) {
            ++count;
            q += length;
        } else {
            ++q;
        }
    return count;
}
} // namespace tavix
