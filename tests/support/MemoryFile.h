#pragma once

#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "core/doc/ByteStore.h"
#include "core/platform/FileReader.h"

namespace tavix {
// Stores that read their bytes on demand from a file, for running the
// tests of stores and documents on both kinds of source: the file lives in
// memory (memfd), so the tests touch no disk.

// Whether the tests run on files read on demand (TAVIX_TEST_SOURCE=file).
inline bool TestOnFileSource()
{
    const char* source = std::getenv("TAVIX_TEST_SOURCE");
    return source && std::strcmp(source, "file") == 0;
}

// A new file holding `bytes`: its descriptor, or -1. Its pages of zeros
// are holes, as in a sparse file, so that the tests read holes too.
inline int MemoryFile(const std::uint8_t* bytes, std::size_t count)
{
    constexpr std::size_t kPage = 4096;
    const int fd = ::memfd_create("tavix-test", MFD_CLOEXEC);
    if (fd >= 0 && ::ftruncate(fd, static_cast<off_t>(count)) != 0) {
        ::close(fd);
        return -1;
    }
    for (std::size_t done = 0; fd >= 0 && done < count;) {
        const std::size_t n = std::min(kPage, count - done);
        if (!std::all_of(bytes + done, bytes + done + n, [](std::uint8_t b) { return b == 0; })
            && ::pwrite(fd, bytes + done, n, static_cast<off_t>(done)) != static_cast<ssize_t>(n)) {
            ::close(fd);
            return -1;
        }
        done += n;
    }
    return fd;
}

// `out` becomes a store reading `bytes` from such a file; with `cutTo`
// (0 <= cutTo < count) the file is then cut to that many bytes, as if
// another program had cut it while it was open. Without it, the second half
// of the bytes is a second file inserted after the first, as Insert file
// makes it, so that the tests read from several files.
inline bool StoreOnFile(const std::uint8_t* bytes, std::size_t count, ByteStore& out, std::int64_t cutTo = -1)
{
    const std::size_t first = cutTo < 0 && count > 1 ? count / 2 : count;
    const int fd = MemoryFile(bytes, first);
    if (fd < 0)
        return false;
    const int kept = ::dup(fd);
    bool made = kept >= 0 && ByteStore::FromFile(FileReader::Create(kept, "memory file"), out);
    const bool cut = cutTo < 0 || ::ftruncate(fd, cutTo) == 0;
    ::close(fd);
    if (made && first < count) {
        const int second = MemoryFile(bytes + first, count - first);
        made = second >= 0 && out.InsertFile(out.Size(), FileReader::Create(second, "inserted memory file"));
    }
    return made && cut;
}
} // namespace tavix
