#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "doc/ByteBuffer.h"
#include "doc/ByteStore.h"

// Small helpers for the byte store's tests: a store loaded from given bytes,
// and its whole contents read back.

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
    EXPECT_TRUE(buffer.SetCapacity(static_cast<std::int32_t>(bytes.size())));
    buffer.SetSize(static_cast<std::int32_t>(bytes.size()));
    std::memcpy(buffer.data, bytes.data(), bytes.size());
    EXPECT_TRUE(ByteStore::FromLoaded(buffer, store));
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
