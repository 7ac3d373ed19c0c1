/*
 * Builds the replaced data in a separate block and moves it into the buffer as the last step. The
 * matcher scans the original bytes and calls back for each match; the callback copies the
 * untouched gap, then the replacement, and returns the offset to scan on from. Sizes are worked
 * out in 64 bits, and the narrowing casts at the end rely on Reserve refusing anything above
 * kMaxSize.
 */
#include "search/ReplaceAllBytes.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <utility>

#include "doc/Allocation.h"
#include "search/ByteMatcher.h"

namespace {
constexpr std::int64_t kMaxSize = std::numeric_limits<std::int32_t>::max();

// The block the new bytes are written to; it grows by doubling.
struct Output {
    // Covers the early returns; on success the result has already taken the block over.
    ~Output() { FreeBlock(block); }

    bool Reserve(std::int64_t need, std::int64_t bound)
    {
        if (need <= capacity)
            return true;
        if (need > kMaxSize)
            return false;
        // Doubling is capped by the largest possible result, but never falls below the need:
        // capacity 100, bound 150 and need 120 give 150.
        const std::int64_t wanted = std::max(need, std::min({ capacity * 2, bound, kMaxSize }));
        auto* grown = static_cast<std::uint8_t*>(ReallocateBlock(block, static_cast<std::size_t>(wanted)));
        if (!grown)
            return false;
        block = grown;
        capacity = wanted;
        return true;
    }
    void Append(const std::uint8_t* src, std::int64_t count)
    {
        if (count > 0)
            std::memcpy(block + size, src, static_cast<std::size_t>(count));
        size += count;
    }

    std::uint8_t* block = nullptr;
    std::int64_t capacity = 0;
    std::int64_t size = 0;
};
} // namespace

bool ReplaceAllBytes(ByteBuffer& data, std::int32_t firstMatch, const char* text, const char* replacement,
    bool matchCase, bool wholeWord, std::int32_t* lastStart, const LeadByteTable& leads)
{
    const std::int64_t textLength = std::strlen(text);
    const std::int64_t replacementLength = std::strlen(replacement);
    const std::int32_t size = data.Size();
    // Equals reads a full text length at firstMatch, so the offset must leave room for it.
    if (textLength < 1 || textLength > size || firstMatch < 0 || firstMatch > size - textLength)
        return false;
    const auto length = static_cast<std::int32_t>(textLength);
    const ByteMatcher matcher(
        reinterpret_cast<const std::uint8_t*>(text), length, matchCase, wholeWord, leads);
    const auto* with = reinterpret_cast<const std::uint8_t*>(replacement);
    if (!matcher.Equals(data.data + firstMatch))
        return false;

    // At most one match per `length` bytes from the first on.
    const std::int64_t growth = std::max<std::int64_t>(replacementLength - length, 0);
    // Size 10, first match at 2, length 2 and a replacement of 5 bytes: at most 4 matches grow by
    // 3 each, so the bound is 22.
    const std::int64_t bound = size + ((size - firstMatch) / length) * growth;
    Output out;
    // Starts at about one and a half times the size, or at the bound if that is lower, so that a
    // few matches do not claim the worst case: size 10 with bound 22 starts at 15.
    if (!out.Reserve(std::min<std::int64_t>(bound, std::max<std::int64_t>(size, 1) + size / 2), bound))
        return false;

    std::int32_t copied = 0; // original bytes before this offset are in the output
    std::int64_t last = 0;
    bool failed = false;
    auto replace = [&](std::int32_t m, std::int32_t* before) {
        if (!out.Reserve(out.size + (m - copied) + replacementLength, bound)) {
            failed = true;
            return std::int32_t{ -1 };
        }
        out.Append(data.data + copied, m - copied);
        // An offset in the output, which differs from m once an earlier replacement has changed
        // the length.
        last = out.size;
        out.Append(with, replacementLength);
        copied = m + length;
        // The next match starts after the inserted text, which is what precedes it now.
        *before = out.size > 0 ? out.block[out.size - 1] : ByteMatcher::kNoByte;
        return copied;
    };
    std::int32_t firstBefore = ByteMatcher::kByteFromData;
    // The first match is already verified, so it is replaced directly; this also sets copied and
    // firstBefore, from which the scan goes on.
    replace(firstMatch, &firstBefore);
    if (!failed)
        matcher.ScanMatches(data.data, size, copied, firstBefore, replace);
    if (failed)
        return false;
    if (!out.Reserve(out.size + (size - copied), bound))
        return false;
    out.Append(data.data + copied, size - copied);

    // Give back what the growth reserved beyond need; keep it if that fails.
    if (out.capacity - out.size > out.size / 8) {
        // Asks for one byte even when the replacements removed everything.
        const std::int64_t fit = std::max<std::int64_t>(out.size, 1);
        if (auto* block
            = static_cast<std::uint8_t*>(ReallocateBlock(out.block, static_cast<std::size_t>(fit)))) {
            out.block = block;
            out.capacity = fit;
        }
    }

    ByteBuffer result(data.growBy);
    // Ownership passes to result here; a pointer left in out would be freed by its destructor
    // while the buffer still used it.
    result.data = std::exchange(out.block, nullptr);
    result.capacity = static_cast<std::int32_t>(out.capacity);
    // upperBound is the last valid index, so an empty result stores -1.
    result.upperBound = static_cast<std::int32_t>(out.size - 1);
    data = std::move(result);
    *lastStart = static_cast<std::int32_t>(last);
    return true;
}
