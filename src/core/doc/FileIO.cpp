#include "core/doc/FileIO.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <string>
#include <utility>

#include "core/doc/ByteStore.h"
#include "core/doc/FileCalls.h"
#include "core/doc/InPlaceSave.h"
#include "core/doc/Piece.h"
#include "core/platform/FileReader.h"

namespace tavix {
namespace {
std::function<void()> betweenOpens;
std::int64_t onDemandThreshold = kOnDemandThreshold;

// Without O_NONBLOCK, opening a named pipe would wait for a writer.
int OpenForReading(const char* path)
{
    return ::open(path, O_RDONLY | O_CLOEXEC | O_NONBLOCK);
}

// The file open as `fd`, whose status is `st`, is read into a block of its
// own, which replaces the present bytes only when the whole read succeeded:
// a failed load (a revert short of memory, a read error) leaves the document
// as it was.
LoadResult ReadOpenFile(int fd, const struct stat& st, ByteBuffer& data, int& error, Progress* progress)
{
    if (S_ISDIR(st.st_mode)) {
        error = EISDIR;
        return LoadResult::OpenFailed;
    }
    // A pipe or a device has no size to read up to, and reading it could
    // wait for ever.
    const std::int64_t length = S_ISREG(st.st_mode) ? st.st_size : 0;
    if (length < 0 || length > kMaxWholeRead)
        return LoadResult::TooLarge;
    const auto size = static_cast<std::int32_t>(length);
    ByteBuffer fresh(data.GrowBy());
    if (size > 0) {
        if (!fresh.SetCapacity(size))
            return LoadResult::NoMemory;
        fresh.SetSize(size);
        if (progress)
            progress->Begin(size);
        const std::int64_t got = ReadAll(fd, fresh.Data(), static_cast<std::size_t>(size), progress);
        if (got < 0) {
            error = errno;
            return LoadResult::ReadFailed;
        }
        fresh.SetSize(static_cast<std::int32_t>(got));
    }
    data = std::move(fresh);
    return LoadResult::Ok;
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

// Gives a new file the space for `size` bytes at once, which makes writing
// it much faster on file systems that otherwise find the space block by
// block. Only a help: where it fails the writes find the space.
void Preallocate(int fd, std::int64_t size)
{
#ifdef FALLOC_FL_KEEP_SIZE
    if (size > 0)
        (void)::fallocate(fd, FALLOC_FL_KEEP_SIZE, 0, static_cast<off_t>(size));
#else
    (void)fd;
    (void)size;
#endif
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

namespace {
// Opens `path` for reading and hands the descriptor and its status to
// read(fd, st), closing it afterwards.
template <class Read> LoadResult WithOpenFile(const char* path, int& error, Read&& read)
{
    const int fd = OpenForReading(path);
    if (fd < 0) {
        error = errno;
        return LoadResult::OpenFailed;
    }
    struct stat st { };
    LoadResult result = LoadResult::SizeFailed;
    if (StepFails(FileStep::Stat) || ::fstat(fd, &st) != 0)
        error = errno;
    else
        result = read(fd, st);
    ::close(fd);
    return result;
}

// A regular file above the threshold, opened as `fd`, becomes a store that
// reads it on demand; nothing of it is read now. Anything else is read whole.
LoadResult LoadOpenFile(int fd, const struct stat& st, const char* path, ByteStore& store, int& error)
{
    if (S_ISREG(st.st_mode) && st.st_size > onDemandThreshold) {
        if (st.st_size >= Piece::kMaxFileSize)
            return LoadResult::TooLarge;
        // Reads from the open descriptor wait for nothing: O_NONBLOCK is
        // ignored for regular files.
        FileReader* reader = FileReader::Create(::dup(fd), path);
        return reader && ByteStore::FromFile(reader, store) ? LoadResult::Ok : LoadResult::NoMemory;
    }
    ByteBuffer block(1);
    const LoadResult result = ReadOpenFile(fd, st, block, error, nullptr);
    if (result != LoadResult::Ok)
        return result;
    return ByteStore::FromLoaded(block, store) ? LoadResult::Ok : LoadResult::NoMemory;
}
} // namespace

LoadResult ReadWholeFile(const char* path, ByteBuffer& data, int& error, Progress* progress)
{
    return WithOpenFile(path, error,
        [&](int fd, const struct stat& st) { return ReadOpenFile(fd, st, data, error, progress); });
}

LoadResult LoadWholeFile(const char* path, ByteStore& store, int& error)
{
    error = ProbeOpen(path);
    if (error != 0)
        return LoadResult::CannotOpen;
    if (betweenOpens)
        betweenOpens();
    return WithOpenFile(
        path, error, [&](int fd, const struct stat& st) { return LoadOpenFile(fd, st, path, store, error); });
}

std::int64_t OnDemandThreshold()
{
    return onDemandThreshold;
}

OnDemandThresholdScope::OnDemandThresholdScope(std::int64_t threshold)
    : before(std::exchange(onDemandThreshold, threshold))
{
}

OnDemandThresholdScope::~OnDemandThresholdScope()
{
    onDemandThreshold = before;
}

namespace {
// Writes what `produce` makes into a temporary file beside `target` and
// renames it over the target. `folderRefused`, when given: the temporary
// file could not be made because of the folder. 0 or errno.
int SaveThroughTemporary(
    const std::string& target, const Content& content, bool flushToDisk, bool* folderRefused = nullptr)
{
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
    const int fd = StepFails(FileStep::CreateTemp) ? -1 : ::mkostemp(temp.data(), O_CLOEXEC);
    if (fd < 0) {
        const int error = errno;
        if (folderRefused)
            *folderRefused = error == EACCES || error == EPERM || error == EROFS;
        return error;
    }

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
        Preallocate(fd, content.size);
        error = WriteContent(fd, content);
    }
    if (error == 0 && flushToDisk && (StepFails(FileStep::Sync) || ::fsync(fd) != 0))
        error = errno;
    if (::close(fd) != 0 && error == 0)
        error = errno;
    if (error == 0 && (StepFails(FileStep::Rename) || ::rename(temp.c_str(), target.c_str()) != 0))
        error = errno;
    if (error != 0) {
        ::unlink(temp.c_str());
        return error;
    }
    SyncFolder(folder);
    return 0;
}

// The chunks of bytes [pos, pos + count) of a store, which lie within it.
// The stretches of a file read on demand go over unread, for the kernel to
// copy.
Content StoreContent(const ByteStore& store, std::int64_t pos, std::int64_t count, Progress* progress)
{
    return { .produce = nullptr,
        .size = count,
        .produceRanges =
            [&store, pos, count](const ContentSink& sink, const FileRangeSink& ranges) {
                return store.ForEachChunkOrFileRange(
                    pos, count,
                    [&sink](const std::uint8_t* bytes, std::size_t n) {
                        return sink(reinterpret_cast<const char*>(bytes), n);
                    },
                    ranges);
            },
        .progress = progress };
}

int SaveAtomically(const char* path, const Content& content)
{
    return SaveThroughTemporary(SaveTarget(path), content, true);
}

SaveResult SaveOrInPlace(const char* path, const Content& content, const char* copyFolder)
{
    const std::string target = SaveTarget(path);
    bool folderRefused = false;
    const int error = SaveThroughTemporary(target, content, true, &folderRefused);
    // Only the folder stands in the way (a file the user may not write was
    // refused before): an existing file is written in place.
    struct stat st { };
    if (folderRefused && *copyFolder != '\0' && ::stat(target.c_str(), &st) == 0 && S_ISREG(st.st_mode))
        return SaveInPlace(target, content, copyFolder);
    return { .error = error };
}
} // namespace

bool SourceChangedInPlace(const ByteStore& store)
{
    return store.File() && store.File()->ChangedInPlace();
}

int SaveWholeFile(const char* path, const ByteStore& store, Progress* progress)
{
    return SaveWholeFile(path, store, 0, store.Size(), progress);
}

int SaveWholeFile(
    const char* path, const ByteStore& store, std::int64_t pos, std::int64_t count, Progress* progress)
{
    if (pos < 0 || count < 0 || pos > store.Size() || count > store.Size() - pos)
        return EINVAL;
    if (SourceChangedInPlace(store))
        return ESTALE;
    return SaveAtomically(path, StoreContent(store, pos, count, progress));
}

SaveResult SaveWholeFileOrInPlace(
    const char* path, const ByteStore& store, const char* copyFolder, Progress* progress)
{
    if (SourceChangedInPlace(store))
        return { .error = ESTALE, .sourceChanged = true };
    return SaveOrInPlace(path, StoreContent(store, 0, store.Size(), progress), copyFolder);
}

int SaveStreamedFile(
    const char* path, const Producer& produce, std::int64_t size, bool flushToDisk, Progress* progress)
{
    return SaveThroughTemporary(
        SaveTarget(path), { .produce = produce, .size = size, .progress = progress }, flushToDisk);
}

BetweenOpensScope::BetweenOpensScope(std::function<void()> hook)
{
    betweenOpens = std::move(hook);
}

BetweenOpensScope::~BetweenOpensScope()
{
    betweenOpens = nullptr;
}
} // namespace tavix
