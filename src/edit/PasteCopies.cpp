#include "edit/PasteCopies.h"

#include <algorithm>
#include <cstring>
#include <limits>

#include "doc/ByteBuffer.h"

namespace {
// Writes `times` adjacent copies of `count` bytes: the first few by doubling
// what is already written, up to a pattern of about 64 KiB that stays in the
// cache, then that pattern over and over.
void FillCopies(std::uint8_t* out, const std::uint8_t* data, std::int64_t count, std::int64_t times)
{
    const std::int64_t total = count * times;
    const std::int64_t pattern = std::min(total, count * std::max<std::int64_t>(1, 65536 / count));
    std::memcpy(out, data, static_cast<std::size_t>(count));
    std::int64_t filled = count;
    while (filled < total) {
        const std::int64_t more = std::min(filled < pattern ? filled : pattern, total - filled);
        std::memcpy(out + filled, out, static_cast<std::size_t>(more));
        filled += more;
    }
}

PasteOutcome Overwrite(ByteBuffer& buffer, const PasteRequest& r)
{
    const std::int64_t stride = std::int64_t{ r.count } + r.skip;
    const std::int64_t span = stride * r.times;
    if (buffer.Size() - std::int64_t{ r.position } < span)
        return PasteOutcome::NotEnoughSpace;
    if (r.skip == 0) {
        FillCopies(buffer.data + r.position, r.data, r.count, r.times);
        return PasteOutcome::Pasted;
    }
    for (std::int64_t i = 0; i < r.times; ++i)
        std::memcpy(buffer.data + r.position + i * stride, r.data, static_cast<std::size_t>(r.count));
    return PasteOutcome::Pasted;
}

// The result is: the bytes before the position; then each copy followed by
// the next `skip` old bytes (zeros once the old bytes run out), except that
// the last copy is followed by all old bytes left. Every piece only moves
// towards the end, so the pieces are placed in the grown block from the last
// to the first.
PasteOutcome Insert(ByteBuffer& buffer, const PasteRequest& r)
{
    const std::int64_t size = buffer.Size();
    const std::int64_t c = r.position;
    const std::int64_t n = r.count;
    const std::int64_t s = r.skip;
    const std::int64_t k = r.times;
    const std::int64_t gaps = (k - 1) * s;
    const std::int64_t consumed = std::min(gaps, size - c);
    const std::int64_t tail = size - c - consumed;
    const std::int64_t newSize = c + k * n + gaps + tail;
    if (newSize > std::numeric_limits<std::int32_t>::max())
        return PasteOutcome::NotEnoughMemory;
    if (newSize > buffer.capacity
        && !buffer.ReserveMore(static_cast<std::int32_t>(newSize - buffer.capacity)))
        return PasteOutcome::NotEnoughMemory;

    std::uint8_t* d = buffer.data;
    std::memmove(d + newSize - tail, d + c + consumed, static_cast<std::size_t>(tail));
    if (s == 0) {
        FillCopies(d + c, r.data, n, k);
        buffer.SetSize(static_cast<std::int32_t>(newSize));
        return PasteOutcome::Pasted;
    }
    for (std::int64_t j = k - 1; j >= 0; --j) {
        const std::int64_t copyAt = c + j * (n + s);
        if (j < k - 1) {
            const std::int64_t from = c + j * s;
            const std::int64_t old = std::clamp<std::int64_t>(size - from, 0, s);
            std::memmove(d + copyAt + n, d + from, static_cast<std::size_t>(old));
            std::memset(d + copyAt + n + old, 0, static_cast<std::size_t>(s - old));
        }
        std::memcpy(d + copyAt, r.data, static_cast<std::size_t>(n));
    }
    buffer.SetSize(static_cast<std::int32_t>(newSize));
    return PasteOutcome::Pasted;
}
} // namespace

PasteOutcome PasteCopies(ByteBuffer& buffer, const PasteRequest& r)
{
    if (!r.data || r.count < 1 || r.times < 1 || r.skip < 0 || r.position < 0 || r.position > buffer.Size())
        return PasteOutcome::Nothing;
    return r.mode == PasteMode::Overwrite ? Overwrite(buffer, r) : Insert(buffer, r);
}
