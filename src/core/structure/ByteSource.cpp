/*
 * Serves byte ranges from a vector or an open file descriptor. Both readers first check the range
 * against their size, which for a file is the one taken when it was opened. The file object owns
 * its descriptor and closes it when destroyed.
 */
#include "core/structure/ByteSource.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tavix {
namespace {
bool InRange(std::int64_t pos, std::int64_t count, std::int64_t size)
{
    // Subtracting avoids the overflow that pos + count could cause. With size 10 and pos 8, a
    // count of 2 passes and 3 fails.
    return pos >= 0 && count >= 0 && pos <= size && count <= size - pos;
}
} // namespace

bool MemorySource::Read(std::int64_t pos, std::int64_t count, std::uint8_t* out) const
{
    if (!InRange(pos, count, Size()))
        return false;
    if (count > 0)
        std::memcpy(out, bytes_.data() + pos, static_cast<std::size_t>(count));
    return true;
}

std::shared_ptr<FileSource> FileSource::Open(const std::string& path, std::string& error)
{
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        error = path + ": " + std::strerror(errno);
        return nullptr;
    }
    struct stat st { };
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        error = path + ": " + (S_ISREG(st.st_mode) ? std::strerror(errno) : "not a regular file");
        ::close(fd);
        return nullptr;
    }
    return std::shared_ptr<FileSource>(new FileSource(fd, static_cast<std::int64_t>(st.st_size)));
}

FileSource::~FileSource()
{
    ::close(fd_);
}

bool FileSource::Read(std::int64_t pos, std::int64_t count, std::uint8_t* out) const
{
    if (!InRange(pos, count, size_))
        return false;
    while (count > 0) {
        // pread takes its own offset, so concurrent reads share no file position.
        const ssize_t got = ::pread(fd_, out, static_cast<std::size_t>(count), static_cast<off_t>(pos));
        if (got < 0 && errno == EINTR)
            continue;
        // Zero means the file now ends earlier than `size_`; `out` may already be partly filled.
        if (got <= 0)
            return false;
        out += got;
        pos += got;
        count -= got;
    }
    return true;
}
} // namespace tavix
