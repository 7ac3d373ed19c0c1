#pragma once

#include <cstdint>

// The one growable byte array of the editor: the document's bytes, a view's
// scratch line and the text of a setting. It records the index of the last
// valid byte (-1 when empty) and grows in fixed steps of `growBy` bytes.
// Operations report success as true; on failure the buffer is unchanged.
class ByteBuffer {
public:
    explicit ByteBuffer(std::int32_t growBy);
    ~ByteBuffer();
    ByteBuffer(const ByteBuffer&) = delete;
    ByteBuffer& operator=(const ByteBuffer&) = delete;
    ByteBuffer(ByteBuffer&& other) noexcept;
    ByteBuffer& operator=(ByteBuffer&& other) noexcept;

    void Clear();
    std::int32_t Size() const { return upperBound + 1; }
    [[nodiscard]] bool ReserveMore(std::int32_t n);
    [[nodiscard]] bool SetCapacity(std::int32_t n);
    // Sets the size within the present capacity; bytes it uncovers keep
    // what the block held. Returns false (and changes nothing) otherwise.
    bool SetSize(std::int32_t n);
    [[nodiscard]] bool SetAtGrow(std::int32_t pos, std::uint8_t b);
    [[nodiscard]] bool InsertAt(
        std::int32_t pos, const std::uint8_t* src, std::int32_t srcOffset, std::int32_t count);
    [[nodiscard]] bool RemoveAt(std::int32_t pos, std::int32_t count);
    [[nodiscard]] bool Replace(
        std::int32_t pos, std::int32_t oldCount, const std::uint8_t* src, std::int32_t newCount);

    // Text use: the buffer holds a zero-terminated string whose terminating
    // zero is the last valid byte.
    bool AssignText(const char* s);
    const char* Text() const;

    // The bytes at 0 to Size() - 1; null while the buffer holds no block.
    std::uint8_t* Data() { return data; }
    const std::uint8_t* Data() const { return data; }
    std::int32_t Capacity() const { return capacity; }
    // Index of the last valid byte, -1 when empty.
    std::int32_t UpperBound() const { return upperBound; }
    std::int32_t GrowBy() const { return growBy; }
    // Hands the block to the caller, who frees it with FreeBlock; the buffer
    // is left empty.
    [[nodiscard]] std::uint8_t* ReleaseData();

private:
    std::uint8_t* data = nullptr;
    std::int32_t capacity = 0;
    std::int32_t upperBound = -1;
    std::int32_t growBy;

    bool Reallocate(std::int64_t newCapacity);
    // Capacity after growing in whole steps until index `last` fits.
    std::int64_t CapacityToHold(std::int64_t last) const;
};
