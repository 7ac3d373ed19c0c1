/*
 * Walks a range of the store piece by piece, while three callbacks, for bytes in memory, file
 * ranges and zeros, fill one output buffer. They share the position `at`, which each moves on by
 * what it wrote, so the pieces must come in order and without gaps.
 */
#include "core/compare/DirectRead.h"

#include <cstring>

#include "core/doc/ByteStore.h"
#include "core/platform/FileReader.h"

namespace tavix {
bool ReadDirect(
    const ByteStore& store, std::int64_t pos, std::int64_t count, std::uint8_t* out, std::int64_t& failedAt)
{
    std::int64_t at = pos;
    const bool read = store.ForEachChunkOrFileRange(
        pos, count,
        [&](const std::uint8_t* bytes, std::size_t length) {
            std::memcpy(out + (at - pos), bytes, length);
            at += static_cast<std::int64_t>(length);
            return true;
        },
        [&](int fd, std::int64_t offset, std::int64_t length) {
            // A file written into by another program is read no more.
            if (store.FileChangedInPlace())
                return false;
            std::int64_t done = 0;
            const int error = FileReader::ReadAt(fd, out + (at - pos), length, offset, done);
            // Moved on before the error is looked at, so that after a partial read `failedAt` lies
            // past the bytes that did arrive.
            at += done;
            return error == 0;
        },
        [&](std::int64_t length) {
            // Zeros stored nowhere, the holes of sparse files among them.
            std::memset(out + (at - pos), 0, static_cast<std::size_t>(length));
            at += length;
            return true;
        });
    if (!read)
        failedAt = at;
    return read;
}
} // namespace tavix
