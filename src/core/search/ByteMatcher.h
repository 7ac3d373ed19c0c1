#pragma once

#include <cstdint>

#include "core/platform/CodePage.h"

namespace tavix {
// Finds one search text in a block of bytes. Equality is byte equality with
// `matchCase`, else equality after folding letter case; a window holding a
// zero byte never matches, since the text holds none. With `wholeWord` a
// match must not cut a word at either end. Under a multi-byte code page only
// character starts are candidates and the bytes of two-byte characters are
// compared as they stand. With a mask (byte patterns: matchCase set, no
// word test, no lead bytes) the text may hold zero bytes, and a text byte
// whose mask byte is 0 matches any byte.
class ByteMatcher {
public:
    // `text` holds `length` bytes, none of them zero without a mask; it, and
    // `mask` (one byte per text byte, 0xFF or 0) must outlive the matcher.
    ByteMatcher(const std::uint8_t* text, std::int32_t length, bool matchCase, bool wholeWord,
        const LeadByteTable& leads, const std::uint8_t* mask = nullptr);

    std::int32_t Length() const { return length; }
    bool MultiByte() const { return multiByte; }
    const LeadByteTable& Leads() const { return leads; }
    std::uint8_t FirstByte() const { return text[0]; }

    // Called for each match q; returns the lowest start the next match may
    // have (above q; the scan goes on from there), or -1 to stop. It may set
    // `before` for that start: the byte that precedes it for the word test
    // when it differs from data[start - 1], that is kByteFromData, kNoByte or
    // a byte value.
    class MatchSink {
    public:
        template <class F>
        MatchSink(F& f)
            : object(&f)
            , call([](void* o, std::int32_t q, std::int32_t* before) {
                return static_cast<std::int32_t>((*static_cast<F*>(o))(q, before));
            })
        {
        }
        std::int32_t operator()(std::int32_t q, std::int32_t* before) const
        {
            return call(object, q, before);
        }

    private:
        void* object;
        std::int32_t (*call)(void*, std::int32_t, std::int32_t*);
    };
    // Every match from `from` on, in one pass through the data; `before` is
    // for `from` what the sink may set for a later start.
    void ScanMatches(const std::uint8_t* data, std::int32_t size, std::int32_t from, std::int32_t before,
        const MatchSink& sink) const;
    // The match at the highest q <= from, or -1.
    std::int32_t FindBackward(const std::uint8_t* data, std::int32_t size, std::int32_t from) const;

    // The text equals the `length` bytes at `bytes`.
    bool Equals(const std::uint8_t* bytes) const;

    static constexpr std::int32_t kByteFromData = -2;
    static constexpr std::int32_t kNoByte = -1;

private:
    // The scans are made twice: for texts (kMasked false: no mask, the
    // first and the last byte tested first) and for patterns with a mask.
    bool TextEquals(const std::uint8_t* bytes) const;
    bool MaskedEquals(const std::uint8_t* bytes) const;
    template <bool kMasked>
    bool IsMatch(const std::uint8_t* data, std::int32_t size, std::int32_t q, std::int32_t before) const;
    template <bool kMasked>
    void ScanForward(const std::uint8_t* data, std::int32_t size, std::int32_t from, std::int32_t before,
        const MatchSink& sink) const;
    template <bool kMasked>
    std::int32_t ScanBackward(const std::uint8_t* data, std::int32_t size, std::int32_t from) const;
    void MultiByteForward(const std::uint8_t* data, std::int32_t size, std::int32_t from, std::int32_t before,
        const MatchSink& sink) const;
    std::int32_t MultiByteBackward(const std::uint8_t* data, std::int32_t size, std::int32_t from) const;

    const std::uint8_t* text;
    const std::uint8_t* mask;
    std::int32_t length;
    bool matchCase;
    bool wholeWord;
    bool multiByte;
    const LeadByteTable& leads;
    const std::uint8_t* fold; // FoldCase of every byte
    // The scan tests two bytes of every window first: the first and the
    // last byte that are no wildcard, at these offsets in the window; -1
    // when every byte is a wildcard and every window matches.
    std::int32_t firstAt;
    std::int32_t lastAt;
    // The two forms of those bytes that a window may hold (the same byte
    // twice when case matters or has no other form).
    std::uint8_t first[2];
    std::uint8_t last[2];
};
} // namespace tavix
