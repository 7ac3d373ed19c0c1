#include "doc/FileIO.h"

#include <utility>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <string>

namespace {
// The largest single read or write request: one Linux call moves at most
// about 2 GiB, so requests are cut into pieces of this size.
constexpr std::size_t kMaxRequest = std::size_t{ 1 } << 30;

struct Failure {
    bool armed = false;
    FileStep step = FileStep::Read;
    int error = 0;
    std::int64_t afterBytes = 0;
};
Failure failure;
std::function<void()> betweenOpens;

// How many of `wanted` bytes a read or write of `step` may move before the
// injected failure; -1 when no failure is due.
std::int64_t Allowed(FileStep step, std::int64_t done, std::size_t wanted)
{
    if (!failure.armed || failure.step != step)
        return -1;
    const std::int64_t left = failure.afterBytes - done;
    return left <= 0 ? 0 : std::min<std::int64_t>(left, static_cast<std::int64_t>(wanted));
}

bool InjectedFailure(FileStep step)
{
    if (!failure.armed || failure.step != step)
        return false;
    errno = failure.error;
    return true;
}

// Without O_NONBLOCK, opening a named pipe would wait for a writer.
int OpenForReading(const char* path)
{
    return ::open(path, O_RDONLY | O_CLOEXEC | O_NONBLOCK);
}

// Reads up to `size` bytes, looping over short reads; stops at end of file.
// Returns the bytes read, or -1 with errno set.
std::int64_t ReadAll(int fd, std::uint8_t* to, std::size_t size)
{
    std::size_t done = 0;
    while (done < size) {
        std::size_t request = std::min(size - done, kMaxRequest);
        const std::int64_t allowed = Allowed(FileStep::Read, static_cast<std::int64_t>(done), request);
        if (allowed == 0) {
            errno = failure.error;
            return -1;
        }
        if (allowed > 0)
            request = static_cast<std::size_t>(allowed);
        const ssize_t n = ::read(fd, to + done, request);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return -1;
        }
        if (n == 0)
            break;
        done += static_cast<std::size_t>(n);
    }
    return static_cast<std::int64_t>(done);
}

// Writes all `size` bytes, looping over short writes. 0 or errno.
int WriteAll(int fd, const std::uint8_t* from, std::size_t size)
{
    std::size_t done = 0;
    while (done < size) {
        std::size_t request = std::min(size - done, kMaxRequest);
        const std::int64_t allowed = Allowed(FileStep::Write, static_cast<std::int64_t>(done), request);
        if (allowed == 0)
            return failure.error;
        if (allowed > 0)
            request = static_cast<std::size_t>(allowed);
        const ssize_t n = ::write(fd, from + done, request);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return errno;
        }
        done += static_cast<std::size_t>(n);
    }
    return 0;
}

// The file a save replaces: the target of a symbolic link, else the path.
std::string SaveTarget(const char* path)
{
    if (char* resolved = ::realpath(path, nullptr)) {
        std::string target = resolved;
        std::free(resolved);
        return target;
    }
    return path;
}

std::string FolderOf(const std::string& path)
{
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

// The permissions a new file gets from the process's umask.
mode_t NewFileMode()
{
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

// Flushes the folder entry of a renamed file; a folder that cannot be
// flushed (some file systems refuse) is not an error.
void SyncFolder(const std::string& folder)
{
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        (void)::fsync(fd);
        ::close(fd);
    }
}
} // namespace

int ProbeOpen(const char* path)
{
    const int fd = OpenForReading(path);
    if (fd < 0)
        return errno;
    struct stat st { };
    int error = 0;
    if (::fstat(fd, &st) != 0)
        error = errno;
    else if (S_ISDIR(st.st_mode))
        error = EISDIR;
    ::close(fd);
    return error;
}

LoadResult LoadWholeFile(const char* path, ByteBuffer& data, int& error)
{
    error = ProbeOpen(path);
    if (error != 0)
        return LoadResult::CannotOpen;
    if (betweenOpens)
        betweenOpens();
    const int fd = OpenForReading(path);
    if (fd < 0) {
        error = errno;
        return LoadResult::OpenFailed;
    }
    struct stat st { };
    if (::fstat(fd, &st) != 0) {
        error = errno;
        ::close(fd);
        return LoadResult::OpenFailed;
    }
    // The file is read into a block of its own, which replaces the present
    // bytes only when the whole read succeeded: a failed load (a revert
    // short of memory, a read error) leaves the document as it was.
    if (st.st_size < 0 || st.st_size > kMaxFileSize) {
        ::close(fd);
        return LoadResult::TooLarge;
    }
    const auto size = static_cast<std::int32_t>(st.st_size);
    ByteBuffer fresh(data.growBy);
    if (size > 0 && !fresh.SetCapacity(size)) {
        ::close(fd);
        return LoadResult::NoMemory;
    }
    if (size > 0) {
        fresh.SetSize(size);
        const std::int64_t got = ReadAll(fd, fresh.data, static_cast<std::size_t>(size));
        if (got < 0) {
            error = errno;
            ::close(fd);
            return LoadResult::ReadFailed;
        }
        fresh.SetSize(static_cast<std::int32_t>(got));
    }
    data = std::move(fresh);
    ::close(fd);
    return LoadResult::Ok;
}

int SaveWholeFile(const char* path, const std::uint8_t* data, std::size_t size)
{
    return SaveStreamedFile(
        path,
        [data, size](const ContentSink& sink) { return sink(reinterpret_cast<const char*>(data), size); },
        true);
}

int SaveStreamedFile(const char* path, const std::function<bool(const ContentSink&)>& produce, bool flushToDisk)
{
    const std::string target = SaveTarget(path);
    const std::size_t slash = target.rfind('/');
    const std::string folder = FolderOf(target);
    // The temporary name starts with the file's, cut so that it stays a
    // valid name however long the file's is.
    const std::string base = (slash == std::string::npos ? target : target.substr(slash + 1)).substr(0, 200);
    std::string temp = "." + base + ".tavix-XXXXXX";
    if (slash != std::string::npos)
        temp = (folder == "/" ? "" : folder) + "/" + temp;

    // A file the user may not write stays as it is, although the rename
    // would replace it.
    if (::access(target.c_str(), F_OK) == 0 && ::access(target.c_str(), W_OK) != 0)
        return errno;
    const int fd = ::mkostemp(temp.data(), O_CLOEXEC);
    if (fd < 0)
        return errno;

    struct stat old { };
    int error = 0;
    if (::stat(target.c_str(), &old) == 0) {
        // Keep the replaced file's permissions and, where allowed, its owner.
        if (::fchmod(fd, old.st_mode & 07777) != 0)
            error = errno;
        else
            (void)::fchown(fd, old.st_uid, old.st_gid);
    } else if (::fchmod(fd, NewFileMode()) != 0) {
        error = errno;
    }
    if (error == 0) {
        int writeError = 0;
        const ContentSink sink = [fd, &writeError](const char* bytes, std::size_t n) {
            writeError = WriteAll(fd, reinterpret_cast<const std::uint8_t*>(bytes), n);
            return writeError == 0;
        };
        if (!produce(sink))
            error = writeError != 0 ? writeError : ENOMEM;
    }
    if (error == 0 && flushToDisk && (InjectedFailure(FileStep::Sync) || ::fsync(fd) != 0))
        error = errno;
    if (::close(fd) != 0 && error == 0)
        error = errno;
    if (error == 0 && (InjectedFailure(FileStep::Rename) || ::rename(temp.c_str(), target.c_str()) != 0))
        error = errno;
    if (error != 0) {
        ::unlink(temp.c_str());
        return error;
    }
    SyncFolder(folder);
    return 0;
}

FileFailureScope::FileFailureScope(FileStep step, int error, std::int64_t afterBytes)
{
    failure = { true, step, error, afterBytes };
}

FileFailureScope::~FileFailureScope()
{
    failure = {};
}

BetweenOpensScope::BetweenOpensScope(std::function<void()> hook)
{
    betweenOpens = std::move(hook);
}

BetweenOpensScope::~BetweenOpensScope()
{
    betweenOpens = nullptr;
}
