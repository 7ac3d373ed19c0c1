#pragma once

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string.h>
#include <vector>

#include "core/base/ByteBuffer.h"
#include "core/doc/ByteStore.h"

namespace tavix {
// The documents the store benchmarks work on: kLoadedSize bytes loaded as
// one piece, random ones without kAbsent among them when asked for, and the
// same after random inserts.
constexpr std::int32_t kLoadedSize = 256 << 20;
inline constexpr char kAbsent[] = "qZ7#kW2x";

// `size` random bytes (a multiple of 8) from `generator`, without kAbsent.
inline void FillRandomWithoutAbsent(std::uint8_t* bytes, std::size_t size, std::mt19937_64& generator)
{
    for (std::size_t i = 0; i < size; i += 8) {
        const std::uint64_t r = generator();
        std::memcpy(bytes + i, &r, 8);
    }
    for (void* at; (at = memmem(bytes, size, kAbsent, 8)) != nullptr;)
        *static_cast<std::uint8_t*>(at) ^= 1;
}

inline ByteStore LoadedStore(bool random)
{
    ByteBuffer buffer(100);
    if (!buffer.SetCapacity(kLoadedSize))
        std::abort();
    buffer.SetSize(kLoadedSize);
    if (random) {
        std::mt19937_64 generator(42);
        FillRandomWithoutAbsent(buffer.Data(), kLoadedSize, generator);
    }
    ByteStore store;
    if (!ByteStore::FromLoaded(buffer, store))
        std::abort();
    return store;
}

// Inserts runs of 1 to maxLength dots (which kAbsent does not hold) at
// `inserts` random positions.
inline void InsertAtRandom(ByteStore& store, int inserts, int maxLength, unsigned seed)
{
    std::mt19937_64 random(seed);
    const std::vector<std::uint8_t> dots(static_cast<std::size_t>(maxLength), '.');
    for (int i = 0; i < inserts; ++i)
        if (!store.Insert(static_cast<std::int64_t>(random() % static_cast<std::uint64_t>(store.Size() + 1)),
                dots.data(), 1 + static_cast<std::int64_t>(random() % static_cast<std::uint64_t>(maxLength))))
            std::abort();
}

// The store's bytes in one block, for a baseline.
inline std::vector<std::uint8_t> OneBlock(const ByteStore& store)
{
    std::vector<std::uint8_t> v(static_cast<std::size_t>(store.Size()));
    if (!store.Read(0, store.Size(), v.data()))
        std::abort();
    return v;
}
} // namespace tavix
