#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "core/base/ByteBuffer.h"
#include "core/doc/ByteStore.h"
#include "support/MemoryFile.h"

namespace tavix {
// Small helpers for the byte store's tests: a store loaded from given bytes
// (read on demand from a file when the tests run on that source), the same
// bytes in many pieces, and a store's whole contents read back.

inline std::vector<std::uint8_t> BytesOf(const std::string& text)
{
    return { text.begin(), text.end() };
}

inline ByteStore LoadedStore(const std::vector<std::uint8_t>& bytes)
{
    ByteBuffer buffer(100);
    ByteStore store;
    if (bytes.empty())
        return store;
    if (TestOnFileSource()) {
        EXPECT_TRUE(StoreOnFile(bytes.data(), bytes.size(), store));
        return store;
    }
    EXPECT_TRUE(buffer.SetCapacity(static_cast<std::int32_t>(bytes.size())));
    buffer.SetSize(static_cast<std::int32_t>(bytes.size()));
    std::memcpy(buffer.Data(), bytes.data(), bytes.size());
    EXPECT_TRUE(ByteStore::FromLoaded(buffer, store));
    return store;
}

// The bytes of `bytes` in some 2 * edits pieces of every source: short runs
// at random are replaced by the same bytes from the add buffer, or by a
// piece of zeros where they are zeros.
inline ByteStore FragmentedStore(const std::vector<std::uint8_t>& bytes, int edits, unsigned seed = 1)
{
    ByteStore store = LoadedStore(bytes);
    std::mt19937 random(seed);
    const std::uint8_t zero = 0;
    for (int i = 0; i < edits && !bytes.empty(); ++i) {
        const auto pos = static_cast<std::int64_t>(random() % bytes.size());
        const std::int64_t count = std::min<std::int64_t>(1 + random() % 8, store.Size() - pos);
        const std::uint8_t* run = bytes.data() + pos;
        const bool zeros = std::all_of(run, run + count, [](std::uint8_t b) { return b == 0; });
        EXPECT_TRUE(zeros ? store.Remove(pos, count) && store.InsertRepeated(pos, &zero, 1, count)
                          : store.Replace(pos, count, run, count));
    }
    return store;
}

// The same bytes with every other one written again, so that each byte is
// a piece of its own: loaded bytes alternate with added ones, or with zero
// pieces where the byte is 0.
inline ByteStore OneBytePieces(const std::vector<std::uint8_t>& bytes)
{
    ByteStore store = LoadedStore(bytes);
    const std::uint8_t zero = 0;
    for (std::size_t i = 1; i < bytes.size(); i += 2) {
        const auto pos = static_cast<std::int64_t>(i);
        EXPECT_TRUE(bytes[i] == 0 ? store.Remove(pos, 1) && store.InsertRepeated(pos, &zero, 1, 1)
                                  : store.Replace(pos, 1, &bytes[i], 1));
    }
    return store;
}

inline std::vector<std::uint8_t> Contents(const ByteStore& store)
{
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(store.Size()));
    EXPECT_TRUE(store.Read(0, store.Size(), bytes.data()));
    return bytes;
}

inline std::string Text(const ByteStore& store)
{
    const std::vector<std::uint8_t> bytes = Contents(store);
    return { bytes.begin(), bytes.end() };
}

// A store of `bytes` whose chunks end at the offsets `cuts` (ascending,
// inside the data): the loaded block with every second stretch between the
// cuts replaced by the same bytes from the add buffer, or by a zero piece
// when they are all zero. Neighbouring pieces never continue each other.
inline ByteStore StoreInPieces(const std::vector<std::uint8_t>& bytes, const std::vector<std::int64_t>& cuts)
{
    ByteStore store = LoadedStore(bytes);
    std::vector<std::int64_t> ends = cuts;
    ends.push_back(static_cast<std::int64_t>(bytes.size()));
    std::int64_t start = 0;
    for (std::size_t i = 0; i < ends.size(); start = ends[i++]) {
        const std::int64_t count = ends[i] - start;
        if (i % 2 == 0 || count <= 0)
            continue;
        const std::uint8_t* at = bytes.data() + start;
        if (std::all_of(at, at + count, [](std::uint8_t b) { return b == 0; })) {
            const std::uint8_t zero = 0;
            EXPECT_TRUE(store.Remove(start, count) && store.InsertRepeated(start, &zero, 1, count));
        } else {
            EXPECT_TRUE(store.Replace(start, count, at, count));
        }
    }
    EXPECT_EQ(Contents(store), bytes);
    return store;
}

// `bytes` cut at random offsets, into pieces of about `meanLength` bytes.
inline ByteStore RandomPieces(const std::vector<std::uint8_t>& bytes, std::mt19937& random, int meanLength)
{
    std::vector<std::int64_t> cuts;
    for (std::size_t i = 1; i < bytes.size(); ++i)
        if (std::uniform_int_distribution<int>(1, meanLength)(random) == 1)
            cuts.push_back(static_cast<std::int64_t>(i));
    return StoreInPieces(bytes, cuts);
}

// Stores of `bytes` in several shapes: one piece, a piece per byte, pieces
// of 3 and of 32 bytes, and for short data every single cut.
inline std::vector<ByteStore> StoreShapes(const std::vector<std::uint8_t>& bytes)
{
    const auto size = static_cast<std::int64_t>(bytes.size());
    auto every = [&](std::int64_t step) {
        std::vector<std::int64_t> cuts;
        for (std::int64_t c = step; c < size; c += step)
            cuts.push_back(c);
        return StoreInPieces(bytes, cuts);
    };
    std::vector<ByteStore> shapes = { LoadedStore(bytes), every(1), every(3), every(32) };
    for (std::int64_t c = 1; size <= 20 && c < size; ++c)
        shapes.push_back(StoreInPieces(bytes, { c }));
    return shapes;
}
} // namespace tavix
