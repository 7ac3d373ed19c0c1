#pragma once

#include <cstdint>

// Where a piece's bytes come from. A source is named by its kind and an index
// within that kind: the loaded block is index 0, each chunk of the add buffer
// has its own index, zero bytes need no storage at all.
enum class SourceKind : std::uint8_t {
    Zeros = 0,
    Loaded = 1,
    Added = 2,
};

// A run of bytes of one source: 16 bytes, the source and the offset packed
// into one word (kind in the top 2 bits, index in the next 22, offset in the
// low 40), and the length.
struct Piece {
    std::uint64_t where;
    std::int64_t length;

    static constexpr int kOffsetBits = 40;
    static constexpr int kIndexBits = 22;
    // A source holds less than this many bytes, so an offset and an end fit.
    static constexpr std::int64_t kMaxSourceSize = std::int64_t{ 1 } << kOffsetBits;
    static constexpr std::uint32_t kMaxIndex = (std::uint32_t{ 1 } << kIndexBits) - 1;

    static constexpr Piece Make(
        SourceKind kind, std::uint32_t index, std::int64_t offset, std::int64_t length)
    {
        return { static_cast<std::uint64_t>(kind) << (kOffsetBits + kIndexBits)
                | static_cast<std::uint64_t>(index) << kOffsetBits | static_cast<std::uint64_t>(offset),
            length };
    }

    constexpr SourceKind Kind() const { return static_cast<SourceKind>(where >> (kOffsetBits + kIndexBits)); }
    constexpr std::uint32_t Index() const
    {
        return static_cast<std::uint32_t>(where >> kOffsetBits) & kMaxIndex;
    }
    constexpr std::int64_t Offset() const
    {
        return static_cast<std::int64_t>(where & ((std::uint64_t{ 1 } << kOffsetBits) - 1));
    }

    // The `count` bytes from `skip` on.
    constexpr Piece Part(std::int64_t skip, std::int64_t count) const
    {
        return { Kind() == SourceKind::Zeros ? where : where + static_cast<std::uint64_t>(skip), count };
    }

    // Whether `next` begins where this piece ends, so that the two can be one.
    constexpr bool ContinuesWith(const Piece& next) const
    {
        if (Kind() != next.Kind())
            return false;
        return Kind() == SourceKind::Zeros || (Index() == next.Index() && Offset() + length == next.Offset());
    }
};
static_assert(sizeof(Piece) == 16);
