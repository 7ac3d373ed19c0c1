#include "core/doc/DiskSave.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

#include "core/doc/ByteStore.h"
#include "core/doc/FileCalls.h"
#include "core/platform/FileIdentity.h"
#include "core/platform/FileReader.h"

namespace tavix {
namespace {
// Whether every stretch `store` reads from the disk `disk` lies at its own
// offset.
bool DiskBytesInPlace(const ByteStore& store, const FileReader& disk)
{
    std::int64_t at = 0;
    return store.ForEachChunkOrFileRange(
        0, store.Size(),
        [&at](const std::uint8_t*, std::size_t n) {
            at += static_cast<std::int64_t>(n);
            return true;
        },
        [&at, &disk](int fd, std::int64_t offset, std::int64_t length) {
            if (fd != disk.Descriptor() || offset != at)
                return false;
            at += length;
            return true;
        });
}

// Writes the bytes of `store` that it does not read from the disk to `fd`,
// each at its offset. 0 or errno.
int WriteChanged(int fd, const ByteStore& store, Progress* progress)
{
    if (progress)
        progress->Begin(store.Size());
    std::int64_t at = 0;
    int error = 0;
    const bool done = store.ForEachChunkOrFileRange(
        0, store.Size(),
        [&](const std::uint8_t* bytes, std::size_t n) {
            if (::lseek(fd, static_cast<off_t>(at), SEEK_SET) != static_cast<off_t>(at))
                error = errno;
            else
                error = WriteAll(fd, bytes, n, FileStep::Write);
            at += static_cast<std::int64_t>(n);
            if (error == 0 && !Advance(progress, static_cast<std::int64_t>(n)))
                error = ECANCELED;
            return error == 0;
        },
        [&](int, std::int64_t, std::int64_t length) {
            at += length;
            if (!Advance(progress, length))
                error = ECANCELED;
            return error == 0;
        });
    return done ? 0 : error != 0 ? error : EIO;
}
} // namespace

SaveResult SaveToDisk(const std::string& target, const ByteStore& store, Progress* progress)
{
    const FileReader* disk = store.File();
    // Exclusive: a disk that is mounted, or that another program has open
    // the same way, is not written.
    const int fd = ::open(target.c_str(), O_WRONLY | O_EXCL | O_CLOEXEC);
    if (fd < 0)
        return { .error = errno, .disk = true };
    SaveResult result{ .disk = true };
    const std::optional<FileIdentity> opened = IdentityOfOpen(fd);
    const std::optional<FileIdentity> read = disk ? IdentityOfOpen(disk->Descriptor()) : std::nullopt;
    if (!opened || !read || opened->device != read->device || opened->inode != read->inode
        || store.Size() != disk->Size()) {
        // Another disk, or a document of another size.
        result.error = EINVAL;
        result.diskSize = true;
    } else if (!DiskBytesInPlace(store, *disk)) {
        result.error = EINVAL;
        result.diskMoved = true;
    } else {
        result.error = WriteChanged(fd, store, progress);
        if (result.error == 0)
            result.error = SyncToDisk(fd, 0, nullptr);
    }
    if (::close(fd) != 0 && result.error == 0)
        result.error = errno;
    return result;
}
} // namespace tavix
