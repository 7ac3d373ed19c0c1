#pragma once

#include <cstdint>

namespace tavix {
// Where a piece's bytes come from. A source is named by its kind and an index
// within that kind: the loaded block is index 0, each chunk of the add buffer
// has its own index, zero bytes need no storage at all, and each file read on
// demand has its own index: 0 for the file opened, the next ones for files
// inserted.
enum class SourceKind : std::uint8_t {
    Zeros = 0,
    Loaded = 1,
    Added = 2,
    File = 3,
};

// A run of bytes of one source: 16 bytes, the source and the offset packed
// into one word (kind in the top 2 bits, index in the next 22, offset in the
// low 40), and the length. A file piece has an index of 10 bits and an
// offset of 52: a thousand files of up to 4 PiB each.
struct Piece {
    std::uint64_t where;
    std::int64_t length;

    static constexpr int kOffsetBits = 40;
    static constexpr int kIndexBits = 22;
    static constexpr int kKindShift = kOffsetBits + kIndexBits;
    static constexpr int kFileIndexBits = 10;
    static constexpr int kFileOffsetBits = kKindShift - kFileIndexBits;
    // A source holds less than this many bytes, so an offset and an end fit.
    static constexpr std::int64_t kMaxSourceSize = std::int64_t{ 1 } << kOffsetBits;
    static constexpr std::int64_t kMaxFileSize = std::int64_t{ 1 } << kFileOffsetBits;
    static constexpr std::uint32_t kMaxIndex = (std::uint32_t{ 1 } << kIndexBits) - 1;
    static constexpr std::uint32_t kMaxFiles = std::uint32_t{ 1 } << kFileIndexBits;

    static constexpr Piece Make(
        SourceKind kind, std::uint32_t index, std::int64_t offset, std::int64_t length)
    {
        return { static_cast<std::uint64_t>(kind) << kKindShift
                | static_cast<std::uint64_t>(index)
                    << (kind == SourceKind::File ? kFileOffsetBits : kOffsetBits)
                | static_cast<std::uint64_t>(offset),
            length };
    }

    constexpr SourceKind Kind() const { return static_cast<SourceKind>(where >> kKindShift); }
    constexpr std::uint32_t Index() const
    {
        return Kind() == SourceKind::File
            ? static_cast<std::uint32_t>(where >> kFileOffsetBits) & (kMaxFiles - 1)
            : static_cast<std::uint32_t>(where >> kOffsetBits) & kMaxIndex;
    }
    constexpr std::int64_t Offset() const
    {
        const int bits = Kind() == SourceKind::File ? kFileOffsetBits : kOffsetBits;
        return static_cast<std::int64_t>(where & ((std::uint64_t{ 1 } << bits) - 1));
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
} // namespace tavix
