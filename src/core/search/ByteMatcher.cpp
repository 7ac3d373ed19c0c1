/*
 * Finds a byte text in a block of data, either forward with each match handed to a sink or
 * backward to the nearest one. The constructor picks the text's first and last fixed byte, each
 * with its other-case form; the block scans use them as a cheap filter, and IsMatch settles the
 * survivors by comparing the whole window and then the word boundaries. ScanMatches and
 * FindBackward check the range, on which the scans rely, and choose between a walk by characters
 * for multi-byte text and a block scan with or without a wildcard mask.
 */
#include "core/search/ByteMatcher.h"

#include <algorithm>
#include <array>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace tavix {
namespace {
struct CaseTables {
    std::array<std::uint8_t, 256> fold{};
    std::array<std::uint8_t, 256> otherCase{}; // the other byte of the same folded letter, or itself
};

const CaseTables& Tables()
{
    static const CaseTables tables = [] {
        CaseTables t;
        for (int b = 0; b < 256; ++b) {
            t.fold[b] = FoldCase(static_cast<std::uint8_t>(b));
            t.otherCase[b] = static_cast<std::uint8_t>(b);
        }
        // Needs the finished fold table, hence a second loop. The filter has room for two forms of
        // a byte, so FoldCase may join at most two bytes: of three that fold alike, each would
        // keep just the highest of the others.
        for (int b = 0; b < 256; ++b)
            for (int o = 0; o < 256; ++o)
                if (o != b && t.fold[o] == t.fold[b])
                    t.otherCase[b] = static_cast<std::uint8_t>(o);
        return t;
    }();
    return tables;
}

// A word continues across the boundary between two bytes.
bool JoinsWord(std::int32_t before, std::uint8_t after)
{
    // A negative value stands for no byte, so the start of the data counts as a word boundary.
    return before >= 0 && IsWordByte(static_cast<std::uint8_t>(before)) && IsWordByte(after);
}

#if defined(__SSE2__)
// Bit i set when a[i] is one of x, y.
inline unsigned EitherMask(__m128i a, __m128i x, __m128i y)
{
    return static_cast<unsigned>(_mm_movemask_epi8(_mm_or_si128(_mm_cmpeq_epi8(a, x), _mm_cmpeq_epi8(a, y))));
}

inline __m128i Load(const std::uint8_t* p)
{
    return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
}

inline __m128i Splat(std::uint8_t b)
{
    return _mm_set1_epi8(static_cast<char>(b));
}
#endif
} // namespace

ByteMatcher::ByteMatcher(const std::uint8_t* text, std::int32_t length, bool matchCase, bool wholeWord,
    const LeadByteTable& leads, const std::uint8_t* mask)
    : text(text)
    , mask(mask)
    , length(length)
    , matchCase(matchCase)
    , wholeWord(wholeWord)
    , multiByte(leads.IsMultiByte())
    , leads(leads)
{
    const CaseTables& t = Tables();
    fold = t.fold.data();
    // These become the outermost positions the mask does not ignore: with a mask of 0, FF, 0, FF,
    // 0 they are 1 and 3. If every mask byte is 0, lastAt falls to -1 and firstAt is set to -1,
    // the mark for wildcards only.
    firstAt = length > 0 ? 0 : -1;
    lastAt = length - 1;
    if (mask) {
        while (firstAt >= 0 && firstAt < length && mask[firstAt] == 0)
            ++firstAt;
        while (lastAt >= 0 && mask[lastAt] == 0)
            --lastAt;
        if (lastAt < 0)
            firstAt = -1;
    }
    const std::uint8_t f = firstAt >= 0 ? text[firstAt] : 0;
    const std::uint8_t l = firstAt >= 0 ? text[lastAt] : 0;
    first[0] = f;
    // The filter compares these bytes whole, so under a mask their mask bytes must be FF for no
    // window to be lost. The other case merely lets more candidates through there, as MaskedEquals
    // still decides.
    first[1] = matchCase ? f : t.otherCase[f];
    last[0] = l;
    last[1] = matchCase ? l : t.otherCase[l];
}

bool ByteMatcher::MaskedEquals(const std::uint8_t* bytes) const
{
    for (std::int32_t i = 0; i < length; ++i)
        if ((bytes[i] ^ text[i]) & mask[i])
            return false;
    return true;
}

// Inlined into the scans: with dense matches (Replace All) a call per
// candidate costs some 10%.
[[gnu::always_inline]] inline bool ByteMatcher::TextEquals(const std::uint8_t* bytes) const
{
    if (matchCase) {
        for (std::int32_t i = 0; i < length; ++i)
            if (bytes[i] != text[i])
                return false;
        return true;
    }
    for (std::int32_t i = 0; i < length; ++i) {
        // A trail byte can have the value of a letter, and folding it would make two different
        // characters equal.
        if (multiByte && leads.IsLeadByte(text[i]) && i + 1 < length) {
            // Both bytes of a two-byte character compare as they stand.
            if (bytes[i] != text[i] || bytes[i + 1] != text[i + 1])
                return false;
            ++i;
            continue;
        }
        if (fold[bytes[i]] != fold[text[i]]
            || (multiByte && leads.IsLeadByte(bytes[i]) != leads.IsLeadByte(text[i])))
            return false;
    }
    return true;
}

bool ByteMatcher::Equals(const std::uint8_t* bytes) const
{
    return mask ? MaskedEquals(bytes) : TextEquals(bytes);
}

template <bool kMasked>
[[gnu::always_inline]] inline bool ByteMatcher::IsMatch(
    const std::uint8_t* data, std::int32_t size, std::int32_t q, std::int32_t before) const
{
    if (!(kMasked ? MaskedEquals(data + q) : TextEquals(data + q)))
        return false;
    if (kMasked || !wholeWord)
        return true;
    if (before == kByteFromData)
        before = q > 0 ? data[q - 1] : kNoByte;
    const std::int32_t end = q + length;
    // A window that ends at size has no byte after it, so the word ends there. "cat" in "cats" is
    // refused when t and s are both word bytes.
    return !JoinsWord(before, data[q]) && !(end < size && JoinsWord(data[end - 1], data[end]));
}

void ByteMatcher::ScanMatches(const std::uint8_t* data, std::int32_t size, std::int32_t from,
    std::int32_t before, const MatchSink& sink) const
{
    // Tested in this order, size - length is never negative when from is compared with it.
    if (length < 1 || from < 0 || size < length || from > size - length)
        return;
    if (multiByte)
        MultiByteForward(data, size, from, before, sink);
    else if (mask)
        ScanForward<true>(data, size, from, before, sink);
    else
        ScanForward<false>(data, size, from, before, sink);
}

std::int32_t ByteMatcher::FindBackward(const std::uint8_t* data, std::int32_t size, std::int32_t from) const
{
    if (length < 1 || from < 0 || size < length)
        return -1;
    if (from > size - length)
        from = size - length;
    if (multiByte)
        return MultiByteBackward(data, size, from);
    return mask ? ScanBackward<true>(data, size, from) : ScanBackward<false>(data, size, from);
}

// Single-byte mode: the first and the last byte of every window are tested
// 32 windows at a time; only windows that pass both are compared whole. The
// scan goes on through the same blocks after each match.
template <bool kMasked>
void ByteMatcher::ScanForward(const std::uint8_t* data, std::int32_t size, std::int32_t from,
    std::int32_t before, const MatchSink& sink) const
{
    const std::int32_t lastStart = size - length;
    std::int32_t allowed = from; // the lowest start the next match may have
    // Tests one candidate; true when the scan is over.
    auto candidate = [&](std::int32_t c) {
        // The sink's before byte belongs to the start it allowed next; any later start has its
        // preceding byte in data. Starts below allowed are skipped, so matches do not overlap if
        // the sink returns the end of each.
        if (c < allowed || !IsMatch<kMasked>(data, size, c, c == allowed ? before : kByteFromData))
            return false;
        before = kByteFromData;
        allowed = sink(c, &before);
        // With size 10 and length 3 the last start is 7: a sink result of 5 goes on, while 8 or a
        // negative value ends the scan.
        return allowed < 0 || allowed > lastStart;
    };
    std::int32_t q = from;
    if (kMasked && firstAt < 0) {
        // Only wildcards: every window matches.
        for (; q <= lastStart; q = std::max(q + 1, allowed))
            if (candidate(q))
                return;
        return;
    }
    // Texts have no wildcards: their first and last bytes are tested.
    const std::uint8_t* head = kMasked ? data + firstAt : data;
    const std::uint8_t* tail = data + (kMasked ? lastAt : length - 1);
#if defined(__SSE2__)
    const __m128i f0 = Splat(first[0]), f1 = Splat(first[1]);
    const __m128i l0 = Splat(last[0]), l1 = Splat(last[1]);
    // All 32 starts from q to q + 31 must be valid, which also keeps the loads inside data: the
    // highest index read is q + 31 + lastAt, at most size - 1. With size 100, length 4 and from 0,
    // blocks begin at 0, 32 and 64 if no match moves q, and start 96 is left to the loop below.
    while (q <= lastStart - 31) {
        const unsigned m0 = EitherMask(Load(head + q), f0, f1) & EitherMask(Load(tail + q), l0, l1);
        const unsigned m1 = EitherMask(Load(head + q + 16), f0, f1) & EitherMask(Load(tail + q + 16), l0, l1);
        // Clearing the lowest set bit each time yields the candidates in rising order, as the
        // sink's results require.
        for (std::uint32_t bits = m0 | (m1 << 16); bits != 0; bits &= bits - 1)
            if (candidate(q + __builtin_ctz(bits)))
                return;
        q = std::max(q + 32, allowed);
    }
#endif
    for (; q <= lastStart; q = std::max(q + 1, allowed))
        if ((head[q] == first[0] || head[q] == first[1]) && candidate(q))
            return;
}

template <bool kMasked>
std::int32_t ByteMatcher::ScanBackward(const std::uint8_t* data, std::int32_t size, std::int32_t from) const
{
    std::int32_t q = from;
    if (kMasked && firstAt < 0)
        return q; // only wildcards: every window matches
    const std::uint8_t* head = kMasked ? data + firstAt : data;
    const std::uint8_t* tail = data + (kMasked ? lastAt : length - 1);
#if defined(__SSE2__)
    const __m128i f0 = Splat(first[0]), f1 = Splat(first[1]);
    const __m128i l0 = Splat(last[0]), l1 = Splat(last[1]);
    // Windows q - 31 .. q per step, tested from the highest down.
    while (q >= 31) {
        const std::int32_t base = q - 31;
        unsigned m0 = EitherMask(Load(head + base), f0, f1) & EitherMask(Load(tail + base), l0, l1);
        unsigned m1 = EitherMask(Load(head + base + 16), f0, f1) & EitherMask(Load(tail + base + 16), l0, l1);
        if ((m0 | m1) != 0) {
            std::uint32_t bits = m0 | (m1 << 16);
            while (bits != 0) {
                // The highest set bit is the start closest to from, so the first full match is the
                // answer. bits is not 0 here, which __builtin_clz requires.
                const int bit = 31 - __builtin_clz(bits);
                if (IsMatch<kMasked>(data, size, base + bit, kByteFromData))
                    return base + bit;
                bits &= ~(std::uint32_t{ 1 } << bit);
            }
        }
        q -= 32;
    }
#endif
    for (; q >= 0; --q)
        if ((head[q] == first[0] || head[q] == first[1]) && IsMatch<kMasked>(data, size, q, kByteFromData))
            return q;
    return -1;
}

// Multi-byte mode: candidates are character starts.
void ByteMatcher::MultiByteForward(const std::uint8_t* data, std::int32_t size, std::int32_t from,
    std::int32_t before, const MatchSink& sink) const
{
    const std::int32_t lastStart = size - length;
    for (std::int32_t q = from; q <= lastStart;) {
        if (IsMatch<false>(data, size, q, q == from ? before : kByteFromData)) {
            before = kByteFromData;
            from = sink(q, &before);
            if (from < 0)
                return;
            // The sink must return more than q here, or the same match would be reported again.
            q = from;
        } else {
            // Steps over the trail byte too, so no match begins inside a character, provided that
            // from was a character start.
            q += leads.IsLeadByte(data[q]) ? 2 : 1;
        }
    }
}

// Character boundaries are only known from the start of the data, so the
// scan runs up from 0 and keeps the last match.
std::int32_t ByteMatcher::MultiByteBackward(
    const std::uint8_t* data, std::int32_t size, std::int32_t from) const
{
    std::int32_t found = -1;
    // If 81 is a lead byte and data is 81 41 41, a search for 41 visits 0 and 2 and passes over
    // the 41 at 1, a trail byte. For this, data must begin at a character start.
    for (std::int32_t q = 0; q <= from; q += leads.IsLeadByte(data[q]) ? 2 : 1)
        if (IsMatch<false>(data, size, q, kByteFromData))
            found = q;
    return found;
}
} // namespace tavix
