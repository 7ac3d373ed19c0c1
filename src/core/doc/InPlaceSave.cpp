#include "core/doc/InPlaceSave.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "core/doc/FileCalls.h"
#include "core/platform/FileReader.h"

namespace tavix {
namespace {
// The piece the copy and the putting back move at a time.
constexpr std::size_t kPiece = std::size_t{ 1 } << 16;

// The copy of a file's old contents, open for reading it back.
struct OldContents {
    int fd = -1;
    std::string path;
    std::int64_t size = 0;
};

// Makes `folder` and the folders above it that are missing. 0 or errno.
int MakeFolders(const std::string& folder)
{
    for (std::size_t end = folder.find('/', 1);; end = folder.find('/', end + 1)) {
        if (::mkdir(folder.substr(0, end).c_str(), 0700) != 0 && errno != EEXIST)
            return errno;
        if (end == std::string::npos)
            return 0;
    }
}

// Copies `from`, from its current offset to its end, to `to`; `copied`
// counts the bytes, and so does `progress` when given. 0 or errno
// (ECANCELED when the progress stopped the copy).
int CopyRest(int from, int to, FileStep step, std::int64_t& copied, Progress* progress)
{
    std::uint8_t piece[kPiece];
    copied = 0;
    for (;;) {
        const std::int64_t n = ReadAll(from, piece, sizeof piece);
        if (n < 0)
            return errno;
        if (n == 0)
            return 0;
        if (const int error = WriteAll(to, piece, static_cast<std::size_t>(n), step))
            return error;
        copied += n;
        if (!Advance(progress, n))
            return ECANCELED;
    }
}

// Copies the file's contents into a new file of the copy folder, readable
// by the user alone, and flushes it. 0 or errno; on failure no copy is left.
int CopyOldContents(
    int fd, const std::string& target, const std::string& folder, OldContents& old, Progress* progress)
{
    if (const int error = MakeFolders(folder))
        return error;
    // The copy's name starts with the file's, cut so that it stays a valid
    // name however long the file's is.
    old.path = folder + "/" + target.substr(target.rfind('/') + 1).substr(0, 200) + ".tavix-XXXXXX";
    old.fd = ::mkostemp(old.path.data(), O_CLOEXEC);
    if (old.fd < 0)
        return errno;
    if (progress)
        progress->Begin(-1);
    int error = CopyRest(fd, old.fd, FileStep::Copy, old.size, progress);
    if (error == 0 && ::fsync(old.fd) != 0)
        error = errno;
    if (error != 0) {
        ::close(old.fd);
        ::unlink(old.path.c_str());
    }
    return error;
}

// Writes the new contents over the old. A longer file first gets its space,
// so that a full disk fails before a byte is overwritten; that failure sets
// `untouched` when the file is as it was. A shorter file is cut only once
// the new bytes are in. 0 or errno.
int Overwrite(int fd, const Content& content, std::int64_t oldSize, bool& untouched)
{
    const auto newSize = static_cast<off_t>(content.size);
    if (newSize > oldSize) {
        const int error = StepFails(FileStep::Resize) ? errno : ::posix_fallocate(fd, 0, newSize);
        if (error != 0) {
            // The allocation may have grown the file; its old bytes are intact.
            untouched = ::ftruncate(fd, static_cast<off_t>(oldSize)) == 0;
            return error;
        }
    }
    if (::lseek(fd, 0, SEEK_SET) != 0)
        return errno;
    if (const int error = WriteContent(fd, content))
        return error;
    if (newSize < oldSize && (StepFails(FileStep::Resize) || ::ftruncate(fd, newSize) != 0))
        return errno;
    return SyncToDisk(fd, content.size, content.progress);
}

// Writes the old contents back from their copy. 0 or errno.
int PutBack(int fd, const OldContents& old)
{
    if (::lseek(old.fd, 0, SEEK_SET) != 0 || ::lseek(fd, 0, SEEK_SET) != 0)
        return errno;
    std::int64_t copied = 0;
    if (const int error = CopyRest(old.fd, fd, FileStep::Restore, copied, nullptr))
        return error;
    if (copied != old.size)
        return EIO; // the copy changed under us
    if (::ftruncate(fd, static_cast<off_t>(old.size)) != 0 || ::fsync(fd) != 0)
        return errno;
    return 0;
}
} // namespace

SaveResult SaveInPlace(const std::string& target, const Content& content, const std::string& copyFolder)
{
    // Read and write: the old contents are read for their copy. Opened
    // without waiting, as every file is read, should it have been swapped for
    // a device meanwhile.
    const int fd = ::open(target.c_str(), O_RDWR | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0)
        return { .error = errno };
    // Writing over a file that a store reads on demand would change the
    // bytes of its document, and of the save's own content, under it.
    struct stat st { };
    if (::fstat(fd, &st) != 0) {
        const int error = errno;
        ::close(fd);
        return { .error = error };
    }
    if (FileReader::IsOpen(st.st_dev, st.st_ino)) {
        ::close(fd);
        return { .error = ETXTBSY, .readOnDemand = true };
    }
    OldContents old;
    if (const int error = CopyOldContents(fd, target, copyFolder, old, content.progress)) {
        ::close(fd);
        return { .error = error, .noCopy = true };
    }
    bool untouched = false;
    SaveResult result{ .error = Overwrite(fd, content, old.size, untouched) };
    if (result.error != 0 && !untouched && PutBack(fd, old) != 0)
        result.keptCopy = old.path;
    // Both files are flushed: closing them has nothing left to report.
    ::close(fd);
    ::close(old.fd);
    if (result.keptCopy.empty())
        ::unlink(old.path.c_str());
    return result;
}
} // namespace tavix
