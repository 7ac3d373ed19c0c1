#pragma once

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string.h>
#include <string>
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

// Writes `size` such bytes to a new file at `path` and flushes it to disk.
inline void WriteRandomFile(const std::string& path, std::int64_t size, std::mt19937_64& generator)
{
    const int fd = ::open(path.c_str(), O_CREAT | O_WRONLY | O_TRUNC, 0644);
    std::vector<std::uint8_t> chunk(std::size_t{ 64 } << 20);
    for (std::int64_t done = 0; fd >= 0 && done < size;) {
        FillRandomWithoutAbsent(chunk.data(), chunk.size(), generator);
        const auto n = static_cast<std::size_t>(std::min<std::int64_t>(size - done, chunk.size()));
        if (::write(fd, chunk.data(), n) != static_cast<ssize_t>(n))
            std::abort();
        done += static_cast<std::int64_t>(n);
    }
    if (fd < 0 || ::fsync(fd) != 0)
        std::abort();
    ::close(fd);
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
