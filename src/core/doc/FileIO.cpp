#include "core/doc/FileIO.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <string>
#include <utility>

#include "core/doc/ByteStore.h"
#include "core/doc/DiskSave.h"
#include "core/doc/FileCalls.h"
#include "core/doc/FileKeeping.h"
#include "core/doc/InPlaceSave.h"
#include "core/doc/Piece.h"
#include "core/doc/StaleTemporaries.h"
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

// A regular file that tells no size, open as `fd`, is read into a block
// that grows until the file ends. The system's files of this kind are small.
LoadResult ReadToEnd(int fd, ByteBuffer& data, int& error, Progress* progress)
{
    ByteBuffer fresh(data.GrowBy());
    std::int32_t size = 0;
    for (std::int32_t capacity = 64 * 1024;;
         capacity = capacity > kMaxWholeRead / 2 ? static_cast<std::int32_t>(kMaxWholeRead) : 2 * capacity) {
        if (!fresh.SetCapacity(capacity))
            return LoadResult::NoMemory;
        fresh.SetSize(capacity);
        const std::int64_t got
            = ReadAll(fd, fresh.Data() + size, static_cast<std::size_t>(capacity - size), progress);
        if (got < 0) {
            error = errno;
            return LoadResult::ReadFailed;
        }
        size += static_cast<std::int32_t>(got);
        if (size < capacity)
            break;
        if (capacity == kMaxWholeRead)
            return LoadResult::TooLarge;
    }
    // An empty file gives no block, as one that tells its size does.
    if (size == 0)
        fresh = ByteBuffer(data.GrowBy());
    else
        fresh.SetSize(size);
    data = std::move(fresh);
    return LoadResult::Ok;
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
    if (length == 0 && S_ISREG(st.st_mode))
        return ReadToEnd(fd, data, error, progress);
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

// The file a save replaces (the target of a symbolic link, else the path)
// and what is there now, looked at once for the whole save.
struct SaveTarget {
    std::string path;
    bool exists = false;
    struct stat st { };

    explicit SaveTarget(const char* given)
        : path(given)
    {
        if (char* resolved = ::realpath(given, nullptr)) {
            path = resolved;
            std::free(resolved);
        }
        exists = ::stat(path.c_str(), &st) == 0;
    }
    bool IsDisk() const { return exists && S_ISBLK(st.st_mode); }
    bool IsRegular() const { return exists && S_ISREG(st.st_mode); }
    // Neither a regular file, a folder nor a disk: it is not replaced by a file.
    SpecialFile Special() const { return exists ? SpecialFileOf(st.st_mode) : SpecialFile::None; }
};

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

SpecialFile SpecialFileOf(unsigned mode)
{
    if (S_ISREG(mode) || S_ISDIR(mode) || S_ISBLK(mode))
        return SpecialFile::None;
    if (S_ISCHR(mode))
        return SpecialFile::CharacterDevice;
    if (S_ISFIFO(mode))
        return SpecialFile::Pipe;
    if (S_ISSOCK(mode))
        return SpecialFile::Socket;
    return SpecialFile::Other;
}

SpecialFile SpecialFileAt(const char* path)
{
    struct stat st { };
    return ::stat(path, &st) == 0 ? SpecialFileOf(st.st_mode) : SpecialFile::None;
}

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
    if (SpecialFileOf(st.st_mode) != SpecialFile::None)
        return LoadResult::NotAFile;
    if (S_ISBLK(st.st_mode) || (S_ISREG(st.st_mode) && st.st_size > onDemandThreshold)) {
        if (st.st_size >= Piece::kMaxFileSize)
            return LoadResult::TooLarge;
        // Reads from the open descriptor wait for nothing: O_NONBLOCK is
        // ignored for regular files.
        FileReader* reader = FileReader::Create(::dup(fd), path);
        if (reader && reader->Size() >= Piece::kMaxFileSize) {
            delete reader;
            return LoadResult::TooLarge;
        }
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

LoadResult OpenInsertedFile(
    const char* path, ByteBuffer& data, std::unique_ptr<FileReader>& reader, int& error, Progress* progress)
{
    return WithOpenFile(path, error, [&](int fd, const struct stat& st) {
        if (!S_ISREG(st.st_mode) || st.st_size <= onDemandThreshold)
            return ReadOpenFile(fd, st, data, error, progress);
        if (st.st_size >= Piece::kMaxFileSize)
            return LoadResult::TooLarge;
        std::unique_ptr<FileReader> made(FileReader::Create(::dup(fd), path));
        if (!made)
            return LoadResult::NoMemory;
        reader = std::move(made);
        return LoadResult::Ok;
    });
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
// Why a save is to write an existing file in place instead.
enum class InPlaceWhy {
    No,
    Folder, // the folder takes no new files
    Keep, // a new file cannot keep what the file is, or the folder refuses to rename over it
};

// Writes what `produce` makes into a temporary file beside `target` and
// renames it over the target, keeping the owner, group, permissions and
// attributes of a file it replaces. `inPlace`, when given: set, with the
// target untouched, when an existing regular file is to be written in place
// instead. Without it, a replaced file keeps what the temporary file could
// keep. 0 or errno.
int SaveThroughTemporary(
    const SaveTarget& to, const Content& content, bool flushToDisk, InPlaceWhy* inPlace = nullptr)
{
    const std::string& target = to.path;
    const std::size_t slash = target.rfind('/');
    const std::string folder = slash == std::string::npos ? std::string() : FolderOf(target);
    const std::string name = slash == std::string::npos ? target : target.substr(slash + 1);

    const struct stat& old = to.st;
    const bool replaces = to.exists;
    // A file the user may not write stays as it is, although the rename
    // would replace it.
    if (replaces && ::access(target.c_str(), W_OK) != 0)
        return errno;
    InPlaceWhy* const fallBack = replaces && S_ISREG(old.st_mode) ? inPlace : nullptr;
    auto writeInPlace = [fallBack](int error, InPlaceWhy why = InPlaceWhy::Keep) {
        *fallBack = why;
        return error;
    };

    // Temporary files that a killed save left behind go first.
    RemoveStaleTemporaries(folder, name);
    std::string temp = TemporaryPattern(folder, name);
    const int fd = StepFails(FileStep::CreateTemp) ? -1 : ::mkostemp(temp.data(), O_CLOEXEC);
    if (fd < 0) {
        const int error = errno;
        if (fallBack && (error == EACCES || error == EPERM || error == EROFS))
            return writeInPlace(error, InPlaceWhy::Folder);
        return error;
    }

    int error = 0;
    if (replaces) {
        // The owner first: changing it clears the setuid and setgid bits.
        const bool owner = KeepOwner(fd, old);
        const bool kept = CopyAttributes(target, fd) && owner;
        if (!kept && fallBack)
            error = writeInPlace(EPERM);
    } else if (::fchmod(fd, NewFileMode()) != 0) {
        error = errno;
    }
    if (error == 0)
        error = WriteContent(fd, content);
    // The permissions last: an ordinary user's write clears the setuid bit.
    if (error == 0 && replaces && !KeepMode(fd, old) && fallBack)
        error = writeInPlace(EPERM);
    // Bytes of a file that changed meanwhile may be a mix of old and new.
    if (error == 0 && content.store && content.store->FileChangedInPlace())
        error = ESTALE;
    if (error == 0 && flushToDisk)
        error = SyncToDisk(fd, content.size, content.progress);
    if (::close(fd) != 0 && error == 0)
        error = errno;
    if (error == 0 && (StepFails(FileStep::Rename) || ::rename(temp.c_str(), target.c_str()) != 0)) {
        error = errno;
        // A sticky folder lets no one but the owner replace a file.
        if (fallBack && (error == EPERM || error == EACCES || error == EBUSY))
            (void)writeInPlace(error);
    }
    if (error != 0) {
        ::unlink(temp.c_str());
        return error;
    }
    SyncFolder(folder.empty() ? "." : folder);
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
            [&store, pos, count](
                const ContentSink& sink, const FileRangeSink& ranges, const ZerosSink& zeros) {
                return store.ForEachChunkOrFileRange(
                    pos, count,
                    [&sink](const std::uint8_t* bytes, std::size_t n) {
                        return sink(reinterpret_cast<const char*>(bytes), n);
                    },
                    ranges, zeros);
            },
        .progress = progress,
        .store = &store };
}

// Saves that always replace the file: a special file or a disk is refused.
int SaveAtomically(const char* path, const Content& content, bool flushToDisk)
{
    const SaveTarget target(path);
    if (target.Special() != SpecialFile::None || target.IsDisk())
        return EINVAL;
    return SaveThroughTemporary(target, content, flushToDisk);
}

SaveResult SaveOrInPlace(const char* path, const ByteStore& store, const char* copyFolder, Progress* progress)
{
    const SaveTarget target(path);
    if (const SpecialFile kind = target.Special(); kind != SpecialFile::None)
        return { .error = EINVAL, .special = kind };
    if (target.IsDisk())
        return SaveToDisk(target.path, store, progress);
    const Content content = StoreContent(store, 0, store.Size(), progress);
    const bool inPlaceAllowed = *copyFolder != '\0';
    // Every name of a file with hard links sees the new bytes only when it
    // is written in place.
    if (inPlaceAllowed && target.IsRegular() && target.st.st_nlink > 1) {
        SaveResult result = SaveInPlace(target.path, content, copyFolder);
        result.keepsFile = true;
        return result;
    }
    InPlaceWhy inPlace = InPlaceWhy::No;
    const int error = SaveThroughTemporary(target, content, true, inPlaceAllowed ? &inPlace : nullptr);
    if (inPlace != InPlaceWhy::No) {
        SaveResult result = SaveInPlace(target.path, content, copyFolder);
        result.keepsFile = inPlace == InPlaceWhy::Keep;
        return result;
    }
    const bool changed = error == ESTALE && store.ReadsFiles();
    return { .error = error,
        .sourceChanged = changed,
        .changedInserted = changed ? ChangedInsertedFile(store) : std::string() };
}
} // namespace

bool SourceChangedInPlace(const ByteStore& store)
{
    return store.FileChangedInPlace() != nullptr;
}

std::string ChangedInsertedFile(const ByteStore& store)
{
    const FileReader* changed = store.FileChangedInPlace();
    return changed && changed != store.File() ? changed->Path() : std::string();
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
    return SaveAtomically(path, StoreContent(store, pos, count, progress), true);
}

SaveResult SaveWholeFileOrInPlace(
    const char* path, const ByteStore& store, const char* copyFolder, Progress* progress)
{
    if (SourceChangedInPlace(store))
        return { .error = ESTALE, .sourceChanged = true, .changedInserted = ChangedInsertedFile(store) };
    return SaveOrInPlace(path, store, copyFolder, progress);
}

int SaveStreamedFile(
    const char* path, const Producer& produce, std::int64_t size, bool flushToDisk, Progress* progress)
{
    return SaveAtomically(path, { .produce = produce, .size = size, .progress = progress }, flushToDisk);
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
