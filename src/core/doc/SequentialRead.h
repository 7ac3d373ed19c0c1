#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <new>

#include "core/doc/ByteStore.h"
#include "core/platform/FileReader.h"

namespace tavix {
// The size of the runs a sequential read hands on: large enough that a
// read call costs little next to the bytes, small enough to stay in the
// processor's cache for the work that follows.
constexpr std::int64_t kSequentialRun = std::int64_t{ 256 } << 10;

// Hands bytes [pos, pos + count) of `bytes` to fn(run, length) first to
// last, in runs of at most kSequentialRun bytes; fn returns false to stop.
// The stretches of a file read on demand are read into `buffer` (made on first use, kSequentialRun
// bytes) straight
// from the file, not through the reader's cache: a pass over the whole file
// then costs one read per run and leaves the blocks the views show where
// they are. False when the range lies outside the data, a run cannot be
// read (the file was cut or changed in place), memory runs out or fn
// stopped.
template <class Fn>
bool ReadSequential(const ByteStore& bytes, std::int64_t pos, std::int64_t count,
    std::unique_ptr<std::uint8_t[]>& buffer, Fn&& fn)
{
    const auto inRuns = [&fn](const std::uint8_t* run, std::size_t n) {
        for (std::size_t at = 0; at < n;) {
            const std::size_t part = std::min(n - at, static_cast<std::size_t>(kSequentialRun));
            if (!fn(run + at, part))
                return false;
            at += part;
        }
        return true;
    };
    const auto fromFile = [&](int fd, std::int64_t offset, std::int64_t length) {
        // A file written into by another program is read no more.
        if (bytes.FileChangedInPlace())
            return false;
        if (!buffer)
            buffer.reset(new (std::nothrow) std::uint8_t[kSequentialRun]);
        if (!buffer)
            return false;
        for (std::int64_t at = 0; at < length;) {
            const std::int64_t part = std::min(length - at, kSequentialRun);
            std::int64_t done = 0;
            if (FileReader::ReadAt(fd, buffer.get(), part, offset + at, done) != 0
                || !fn(buffer.get(), static_cast<std::size_t>(part)))
                return false;
            at += part;
        }
        return true;
    };
    return bytes.ForEachChunkOrFileRange(pos, count, inRuns, fromFile);
}
} // namespace tavix
