/*
 * Wraps one read-only descriptor over the POSIX or the Windows C library, whose differences end at
 * the macros below. A descriptor of -1 means closed.
 */
#include "platform/RawFile.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>

#ifdef _WIN32
#include <io.h>
#define TAVIX_OPEN ::_open
#define TAVIX_READ ::_read
#define TAVIX_CLOSE ::_close
#define TAVIX_FSTAT ::_fstat64
using StatRecord = struct _stat64;
constexpr int kBinary = _O_BINARY;
#else
#include <unistd.h>
#define TAVIX_OPEN ::open
#define TAVIX_READ ::read
#define TAVIX_CLOSE ::close
#define TAVIX_FSTAT ::fstat
using StatRecord = struct stat;
constexpr int kBinary = 0;
#endif

namespace {
// Largest count handed to one read call.
constexpr std::size_t kMaxCall = 1 << 30;
} // namespace

RawFile::~RawFile()
{
    Close();
}

bool RawFile::OpenRead(const std::string& path)
{
    // An object may be opened again; the earlier descriptor is released first.
    Close();
    fd = TAVIX_OPEN(path.c_str(), O_RDONLY | kBinary);
    return fd >= 0;
}

bool RawFile::Length(std::int64_t& length) const
{
    StatRecord st;
    if (fd < 0 || TAVIX_FSTAT(fd, &st) != 0)
        return false;
    length = st.st_size;
    return true;
}

bool RawFile::ReadAll(void* buffer, std::size_t count)
{
    auto* p = static_cast<char*>(buffer);
    while (count > 0) {
        // The cap keeps the count within unsigned and the result within int; 3 GiB takes at least
        // three calls.
        const auto n = TAVIX_READ(fd, p, static_cast<unsigned>(count < kMaxCall ? count : kMaxCall));
        if (n < 0 && errno == EINTR)
            continue;
        // Zero is the end of the file. The buffer may be partly filled by then.
        if (n <= 0)
            return false;
        p += n;
        count -= static_cast<std::size_t>(n);
    }
    return true;
}

bool RawFile::Close()
{
    if (fd < 0)
        return true;
    const int result = TAVIX_CLOSE(fd);
    // Forgotten even when closing failed, so the destructor does not close the number again.
    fd = -1;
    return result == 0;
}
