/*
 * Manages one heap block in which `capacity` counts the allocated bytes and `upperBound` marks the
 * last one in use. Resizing to a nonzero capacity goes through Reallocate, which changes the
 * members only once it has the new block, so the editing methods call it before they move any
 * byte. Storing, inserting or replacing past the end fills the gap with zeros. The text methods
 * build on the same insertion and keep a terminating zero as the last byte.
 */
#include "core/base/ByteBuffer.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <utility>

#include "core/base/Allocation.h"

using namespace tavix;

namespace {
// A size and the end-of-file position after it must both fit in signed 32
// bits, so no buffer holds more than INT32_MAX - 1 bytes.
constexpr std::int64_t kMaxCapacity = std::numeric_limits<std::int32_t>::max() - 1;
} // namespace

// The step is a divisor in the growth arithmetic, so a value below 1 becomes 1.
ByteBuffer::ByteBuffer(std::int32_t growBy)
    : growBy(growBy < 1 ? 1 : growBy)
{
}

ByteBuffer::~ByteBuffer()
{
    FreeBlock(data);
}

// The source is left empty but keeps its step, so it can grow again.
ByteBuffer::ByteBuffer(ByteBuffer&& other) noexcept
    : data(std::exchange(other.data, nullptr))
    , capacity(std::exchange(other.capacity, 0))
    , upperBound(std::exchange(other.upperBound, -1))
    , growBy(other.growBy)
{
}

// Swapping hands the old block to `other`, which frees it when it is cleared or destroyed.
ByteBuffer& ByteBuffer::operator=(ByteBuffer&& other) noexcept
{
    if (this != &other) {
        std::swap(data, other.data);
        std::swap(capacity, other.capacity);
        std::swap(upperBound, other.upperBound);
        std::swap(growBy, other.growBy);
    }
    return *this;
}

void ByteBuffer::Clear()
{
    FreeBlock(data);
    data = nullptr;
    capacity = 0;
    upperBound = -1;
}

std::uint8_t* ByteBuffer::ReleaseData()
{
    capacity = 0;
    upperBound = -1;
    return std::exchange(data, nullptr);
}

bool ByteBuffer::Reallocate(std::int64_t newCapacity)
{
    // Callers compute sizes in 64 bits, so one too large arrives here intact and is refused before
    // the narrowing cast below.
    if (newCapacity < 1 || newCapacity > kMaxCapacity)
        return false;
    auto* block = static_cast<std::uint8_t*>(ReallocateBlock(data, static_cast<std::size_t>(newCapacity)));
    if (!block)
        return false;
    data = block;
    capacity = static_cast<std::int32_t>(newCapacity);
    return true;
}

std::int64_t ByteBuffer::CapacityToHold(std::int64_t last) const
{
    if (last < capacity)
        return capacity;
    // With capacity 10, step 4 and `last` 17 this gives 10 + 4 * (7 / 4 + 1) = 18, so index 17
    // just fits.
    return capacity + std::int64_t{ growBy } * ((last - capacity) / growBy + 1);
}

bool ByteBuffer::ReserveMore(std::int32_t n)
{
    if (n < 1)
        return false;
    // Rounds `n` up to whole steps on top of the capacity, not the size: 5 more bytes with step 4
    // add 8.
    return Reallocate(capacity + std::int64_t{ growBy } * ((n - 1) / growBy + 1));
}

bool ByteBuffer::SetCapacity(std::int32_t n)
{
    if (n < 0)
        return false;
    if (n == capacity)
        return true;
    if (n == 0) {
        Clear();
        return true;
    }
    if (!Reallocate(n))
        return false;
    // Shrinking below the size cuts the data to the first `n` bytes.
    if (upperBound >= n)
        upperBound = n - 1;
    return true;
}

bool ByteBuffer::SetSize(std::int32_t n)
{
    if (n < 0 || n > capacity)
        return false;
    upperBound = n - 1;
    return true;
}

bool ByteBuffer::SetAtGrow(std::int32_t pos, std::uint8_t b)
{
    if (pos < 0)
        return false;
    if (pos >= capacity && !Reallocate(CapacityToHold(pos)))
        return false;
    // The skipped bytes may hold remains of earlier data, so they are zeroed before they count as
    // valid.
    if (pos > upperBound + 1)
        std::memset(data + upperBound + 1, 0, static_cast<std::size_t>(pos - upperBound - 1));
    data[pos] = b;
    upperBound = std::max(upperBound, pos);
    return true;
}

bool ByteBuffer::InsertAt(
    std::int32_t pos, const std::uint8_t* src, std::int32_t srcOffset, std::int32_t count)
{
    if (pos < 0 || count < 1 || srcOffset < 0)
        return false;
    const std::int32_t size = Size();
    if (pos < size) {
        // Checked in 64 bits first, so that `size + count` below cannot overflow.
        if (std::int64_t{ size } + count > kMaxCapacity)
            return false;
        if (capacity < size + count && !ReserveMore(count))
            return false;
        std::memmove(data + pos + count, data + pos, static_cast<std::size_t>(size - pos));
        std::memcpy(data + pos, src + srcOffset, static_cast<std::size_t>(count));
        upperBound += count;
        return true;
    }
    // At or beyond the end: the block grows in whole steps until the last new
    // byte fits, as storing the bytes one at a time would, but in one
    // reallocation so that a failure leaves the buffer untouched.
    const std::int64_t last = std::int64_t{ pos } + count - 1;
    if (last >= kMaxCapacity)
        return false;
    if (last >= capacity && !Reallocate(CapacityToHold(last)))
        return false;
    std::memset(data + size, 0, static_cast<std::size_t>(pos - size));
    std::memcpy(data + pos, src + srcOffset, static_cast<std::size_t>(count));
    upperBound = static_cast<std::int32_t>(last);
    return true;
}

bool ByteBuffer::RemoveAt(std::int32_t pos, std::int32_t count)
{
    if (pos < 0 || pos > upperBound || count < 1)
        return false;
    // The range reaches the last byte or beyond, so only the end moves: with 10 bytes, removing 3
    // at 7 tests 2 < 3 and leaves 7. Subtracting also avoids an overflow of `pos + count`.
    if (upperBound - pos < count) {
        upperBound = pos - 1;
        return true;
    }
    std::memmove(data + pos, data + pos + count, static_cast<std::size_t>(upperBound + 1 - pos - count));
    upperBound -= count;
    return true;
}

bool ByteBuffer::Replace(
    std::int32_t pos, std::int32_t oldCount, const std::uint8_t* src, std::int32_t newCount)
{
    if (pos < 0 || oldCount < 0 || newCount < 0)
        return false;
    const std::int32_t size = Size();
    // Only the part of the old range that lies in the data is replaced; a
    // position past the end is reached through zero bytes, as insertion does.
    const std::int32_t oldInData = pos < size ? std::min(oldCount, size - pos) : 0;
    const std::int64_t tailStart = std::int64_t{ pos } + oldInData;
    // With 10 bytes, replacing 5 at 8 by 4 finds only 2 old bytes in the data, so the new size is
    // 10 - 2 + 4 = 12.
    const std::int64_t newSize = std::max<std::int64_t>(pos, size) - oldInData + newCount;
    if (newSize > kMaxCapacity)
        return false;
    if (newSize > capacity) {
        std::int64_t wanted;
        if (pos < size) {
            const std::int32_t grow = std::max(newCount - oldCount, 1);
            wanted = capacity + std::int64_t{ growBy } * ((grow - 1) / growBy + 1);
            // The first estimate uses the full `oldCount` and falls short when that range ran past
            // the end. In the example above, with capacity 10 and step 1, it gives 11, and this
            // line corrects it to 12.
            if (wanted < newSize)
                wanted = capacity + std::int64_t{ growBy } * ((newSize - capacity - 1) / growBy + 1);
        } else {
            wanted = CapacityToHold(newSize - 1);
        }
        if (!Reallocate(wanted))
            return false;
    }
    if (pos > size)
        std::memset(data + size, 0, static_cast<std::size_t>(pos - size));
    // The tail moves before the new bytes are copied, which would overwrite its start when the
    // range gets longer.
    if (tailStart < size)
        std::memmove(data + pos + newCount, data + tailStart, static_cast<std::size_t>(size - tailStart));
    if (newCount > 0)
        std::memcpy(data + pos, src, static_cast<std::size_t>(newCount));
    upperBound = static_cast<std::int32_t>(newSize - 1);
    return true;
}

bool ByteBuffer::AssignText(const char* s)
{
    Clear();
    if (!Reallocate(growBy))
        return false;
    data[0] = 0;
    upperBound = 0;
    const std::size_t length = s ? std::strlen(s) : 0;
    if (length == 0)
        return true;
    if (length >= static_cast<std::size_t>(kMaxCapacity))
        return false;
    // Inserting before the zero stored above pushes it along, so it ends up behind the text.
    return InsertAt(0, reinterpret_cast<const std::uint8_t*>(s), 0, static_cast<std::int32_t>(length));
}

const char* ByteBuffer::Text() const
{
    return data && upperBound >= 0 ? reinterpret_cast<const char*>(data) : "";
}
