#pragma once

#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "doc/ByteStore.h"
#include "platform/FileReader.h"

// Stores that read their bytes on demand from a file, for running the
// tests of stores and documents on both kinds of source: the file lives in
// memory (memfd), so the tests touch no disk.

// Whether the tests run on files read on demand (TAVIX_TEST_SOURCE=file).
inline bool TestOnFileSource()
{
    const char* source = std::getenv("TAVIX_TEST_SOURCE");
    return source && std::strcmp(source, "file") == 0;
}

// A reader of a new file holding `bytes`; null when it cannot be made.
inline FileReader* MemoryFileReader(const std::uint8_t* bytes, std::size_t count)
{
    const int fd = ::memfd_create("tavix-test", MFD_CLOEXEC);
    if (fd < 0)
        return nullptr;
    for (std::size_t done = 0; done < count;) {
        const ssize_t n = ::write(fd, bytes + done, count - done);
        if (n <= 0) {
            ::close(fd);
            return nullptr;
        }
        done += static_cast<std::size_t>(n);
    }
    return FileReader::Create(fd, static_cast<std::int64_t>(count), "memory file");
}

// `out` becomes a store reading `bytes` from such a file.
inline bool StoreOnFile(const std::uint8_t* bytes, std::size_t count, ByteStore& out)
{
    FileReader* reader = MemoryFileReader(bytes, count);
    return reader && ByteStore::FromFile(reader, out);
}
