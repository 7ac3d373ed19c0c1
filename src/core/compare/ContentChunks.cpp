#include "core/compare/ContentChunks.h"

#include <xxhash.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <memory>
#include <new>

#include "core/compare/DirectRead.h"

namespace tavix {
namespace {
// A chunk is cut after a position whose hash has these bits clear: on
// average one in 4096 positions past the least length.
constexpr std::uint64_t kCutMask = std::uint64_t{ 0xFFF } << 52;
// The bytes read at a time, beside what is left of a chunk cut short.
constexpr std::int64_t kReadBlock = std::int64_t{ 1 } << 20;

// The rolling hash's value of each byte: fixed random words.
constexpr std::array<std::uint64_t, 256> MakeGear()
{
    std::array<std::uint64_t, 256> gear{};
    std::uint64_t state = 0x9E3779B97F4A7C15u;
    for (std::uint64_t& word : gear) {
        state += 0x9E3779B97F4A7C15u;
        std::uint64_t z = state;
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9u;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBu;
        word = z ^ (z >> 31);
    }
    return gear;
}
constexpr std::array<std::uint64_t, 256> kGear = MakeGear();
// Each word doubled: the share of a byte two steps before the hash's end.
constexpr std::array<std::uint64_t, 256> MakeGearTwice()
{
    std::array<std::uint64_t, 256> twice = MakeGear();
    for (std::uint64_t& word : twice)
        word <<= 1;
    return twice;
}
constexpr std::array<std::uint64_t, 256> kGearTwice = MakeGearTwice();

// The length of the chunk that begins at p[0], of the n bytes there; 0 when
// it may go on past them (and `end` is not the data's end).
std::int64_t CutLength(const std::uint8_t* p, std::int64_t n, bool atEnd)
{
    if (n <= kMinChunk)
        return atEnd ? n : 0;
    const std::int64_t stop = std::min(n, kMaxChunk);
    // The hash forgets a byte 64 positions on, so starting it 64 bytes
    // before the least length gives each cut the same hash it has anywhere.
    std::uint64_t h = 0;
    for (std::int64_t i = kMinChunk - 64; i < kMinChunk; ++i)
        h = (h << 1) + kGear[p[i]];
    // Two bytes a step: the hash after both comes from the one before them
    // alone, so the hash after the first is checked beside, not in the way.
    std::int64_t i = kMinChunk;
    for (; i + 1 < stop; i += 2) {
        if ((((h << 1) + kGear[p[i]]) & kCutMask) == 0)
            return i + 1;
        h = (h << 2) + (kGearTwice[p[i]] + kGear[p[i + 1]]);
        if ((h & kCutMask) == 0)
            return i + 2;
    }
    if (i < stop && (((h << 1) + kGear[p[i]]) & kCutMask) == 0)
        return i + 1;
    return stop == kMaxChunk || atEnd ? stop : 0;
}
} // namespace

bool CutChunks(const ByteStore& store, std::int64_t pos, std::int64_t end, bool last, std::vector<Chunk>& out,
    std::int64_t& resume, std::int64_t& failedAt, std::unique_ptr<std::uint8_t[]>& buffer)
{
    const std::int64_t capacity = kReadBlock + kMaxChunk;
    if (!buffer)
        buffer.reset(new (std::nothrow) std::uint8_t[capacity]);
    if (!buffer) {
        failedAt = -1;
        return false;
    }
    std::int64_t start = pos; // the position of buffer[0]
    std::int64_t held = 0;
    while (start + held < end || held > 0) {
        const std::int64_t more = std::min(capacity - held, end - (start + held));
        if (more > 0 && !ReadDirect(store, start + held, more, buffer.get() + held, failedAt))
            return false;
        held += more;
        const bool atEnd = last && start + held == end;
        std::int64_t at = 0;
        for (;;) {
            const std::int64_t n = CutLength(buffer.get() + at, held - at, atEnd);
            if (n == 0)
                break;
            const XXH128_hash_t hash = XXH3_128bits(buffer.get() + at, static_cast<std::size_t>(n));
            out.push_back({ start + at, n, hash.low64, hash.high64 });
            at += n;
            if (at == held)
                break;
        }
        std::memmove(buffer.get(), buffer.get() + at, static_cast<std::size_t>(held - at));
        start += at;
        held -= at;
        if (start + held == end && (at == 0 || held == 0))
            break;
    }
    resume = start;
    return true;
}
} // namespace tavix
