#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "core/base/ByteBuffer.h"
#include "core/base/Progress.h"

namespace tavix {
class ByteStore;
class FileReader;

// Whole-file reading and writing with the low-level file calls.

// The largest file read whole into one block. Larger files are opened to be
// read on demand.
constexpr std::int64_t kMaxWholeRead = 0x7FFFFFFF - 1;

// What a path names that is neither a regular file, a folder nor a disk (a
// block device): nothing a document reads or writes.
enum class SpecialFile {
    None, // a regular file, a folder, a disk, or nothing at all
    CharacterDevice,
    Pipe,
    Socket,
    Other,
};
SpecialFile SpecialFileOf(unsigned mode);
// Follows symbolic links; None when nothing can be told.
SpecialFile SpecialFileAt(const char* path);

enum class LoadResult {
    Ok,
    CannotOpen, // the first open of LoadWholeFile failed (error set)
    OpenFailed, // the file could not be opened, or is a folder (error set)
    SizeFailed, // its size could not be taken (error set)
    TooLarge, // too large to read whole, or for the platform
    NoMemory, // no block of the file's size
    ReadFailed, // a read reported an error (error set)
    NotAFile, // a special file (SpecialFileAt tells which)
};

// Proves that `path` can be opened for reading: 0, or the errno of the
// failure. A folder gives EISDIR.
[[nodiscard]] int ProbeOpen(const char* path);

// The one reader of every command that reads a file. Opens `path` without
// waiting (a named pipe or a device never blocks), takes one block of
// exactly the file's size and reads into it, looping over short reads; the
// block then replaces the old contents of `data`. A regular file that tells
// a size of 0 is read to its end, as the system's own files (under /proc)
// have bytes although they tell none. A folder is refused with EISDIR;
// anything else that is not a regular file (a pipe, a socket, a device)
// reads as empty. A file that shrinks meanwhile keeps the bytes that
// were there. On any failure `data` is untouched. `progress`, when given,
// counts the bytes read; its stop is a ReadFailed with the error ECANCELED.
LoadResult ReadWholeFile(const char* path, ByteBuffer& data, int& error, Progress* progress = nullptr);

// Opening a document: proves with ProbeOpen that the file can be opened
// (CannotOpen), then opens it again to read it. A regular file larger than
// OnDemandThreshold(), and a disk (a block device) of any size, are not
// read: the store reads them on demand, through a descriptor it keeps open.
// Another regular file is read as ReadWholeFile reads, and the block read
// becomes the store's one piece, without a copy; a special file is refused
// (NotAFile). On any failure `store` is untouched.
LoadResult LoadWholeFile(const char* path, ByteStore& store, int& error);

// Insert file: a regular file larger than OnDemandThreshold() is not read,
// `reader` is made to read it on demand instead; any other file is read
// into `data` as ReadWholeFile reads. On any failure both are untouched.
LoadResult OpenInsertedFile(
    const char* path, ByteBuffer& data, std::unique_ptr<FileReader>& reader, int& error, Progress* progress);

// Files larger than this many bytes are read on demand: 256 MiB, above which
// reading a file whole before showing it takes a noticeable time and as
// much memory again, while a smaller one is kept as a private snapshot that
// no change on disk can touch.
constexpr std::int64_t kOnDemandThreshold = std::int64_t{ 256 } << 20;
std::int64_t OnDemandThreshold();
// Test seam: files larger than `threshold` bytes are read on demand, for
// the scope's lifetime (0: every file that is not empty).
class OnDemandThresholdScope {
public:
    explicit OnDemandThresholdScope(std::int64_t threshold);
    ~OnDemandThresholdScope();
    OnDemandThresholdScope(const OnDemandThresholdScope&) = delete;
    OnDemandThresholdScope& operator=(const OnDemandThresholdScope&) = delete;

private:
    std::int64_t before;
};

// Writes the bytes of `store`, or bytes [pos, pos + count) of it (EINVAL
// when that range is not within the data), as the whole new content of
// `path`, atomically: into a temporary file in the same folder, flushed to
// disk, then renamed over the target, which keeps its permissions. The
// store's chunks are written from where they lie, without a copy, and the
// stretches of a file read on demand are copied by the kernel. A symbolic
// link is followed, so the file it names is replaced. Returns 0, or the errno
// of the failure, in which case the file on disk is as it was and no
// temporary file is left. The temporary file gets the owner and group of the
// file it replaces first, then its extended attributes (access lists among
// them), and its permissions (setuid and setgid bits included) once its
// bytes are written; where the system refuses one of them, the replaced
// file keeps what could be kept. Temporary files of this file that a killed
// save left behind are removed first. A special file or a disk is not
// replaced (EINVAL). `progress`, when given, counts the bytes written;
// when it stops the save, that is the failure ECANCELED. A store that reads
// a file on demand which another program wrote into meanwhile may hold a mix
// of old and new bytes: it is not saved (ESTALE).
[[nodiscard]] bool SourceChangedInPlace(const ByteStore& store);
// The path of a file inserted into `store` and read on demand that another
// program wrote into; empty when there is none.
std::string ChangedInsertedFile(const ByteStore& store);
[[nodiscard]] int SaveWholeFile(const char* path, const ByteStore& store, Progress* progress = nullptr);
[[nodiscard]] int SaveWholeFile(const char* path, const ByteStore& store, std::int64_t pos,
    std::int64_t count, Progress* progress = nullptr);

// What a save that may write in place reports.
struct SaveResult {
    int error = 0; // 0, or the errno of the failure
    // Written in place: no copy of the old contents could be made, so the
    // file was not touched.
    bool noCopy = false;
    // Written in place, and after the failure the old contents could not be
    // put back either: the copy that holds them, left in the copy folder.
    std::string keptCopy = {};
    // Written in place refused: the file is one the editor reads on demand,
    // which writing over would take the bytes from under it. Not touched.
    bool readOnDemand = false;
    // Refused: a file the store reads on demand was written into by
    // another program (ESTALE). Nothing touched. `changedInserted` names
    // it when it is a file inserted, not the one opened.
    bool sourceChanged = false;
    std::string changedInserted = {};
    // Refused: the target is a special file, which a file does not replace
    // (EINVAL). Nothing touched.
    SpecialFile special = SpecialFile::None;
    // Written in place (or refused, as above) to keep the file's other
    // names, owner, group or attributes, which a new file could not keep,
    // or because the folder refused to rename over it, not for the folder.
    bool keepsFile = false;
    // The target is a disk, written in place (DiskSave.h).
    bool disk = false;
    // Refused for a disk: the document is not the disk's size (EINVAL), or
    // holds bytes of the disk away from where they lie on it (EINVAL).
    bool diskSize = false;
    bool diskMoved = false;
};

// Saves like SaveWholeFile where the folder allows a temporary file. Where
// it refuses one (EACCES, EPERM, EROFS) although the file itself may be
// written, the file is written in place instead, keeping its inode, owner
// and permissions: its old contents are first copied into `copyFolder`
// (made when missing) and flushed; the file then takes its new size (a
// longer one by allocating the space, so that a full disk fails before a
// byte is overwritten), the new contents are written, a shorter file is cut,
// and everything is flushed before the copy is removed. If any of that
// fails, the old contents are put back from the copy. An empty `copyFolder`
// turns writing in place off. A stop of `progress` while the copy is made is
// a failure with `noCopy`; while the file is written, one that puts the old
// contents back. A file that a store reads on demand is never written in
// place (readOnDemand), and a store whose file changed under it is not
// saved at all (sourceChanged). A file with more than one name (hard links)
// is written in place, so that every name sees the new bytes, and so is one
// whose owner, group, attributes or permissions a new file cannot keep, or
// that the folder does not let us rename over (a sticky folder): each with
// `keepsFile`. A special file is refused (`special`); a disk is written in
// place as DiskSave.h says.
[[nodiscard]] SaveResult SaveWholeFileOrInPlace(
    const char* path, const ByteStore& store, const char* copyFolder, Progress* progress = nullptr);

// The same for content made piece by piece: `produce` hands every piece to
// the sink it is given and returns false when it fails (the sink's false, or
// a failure of its own, such as memory, which gives ENOMEM). `size` is the
// number of bytes it makes, when known up front (else -1), so that the file
// gets its space at once. With `flushToDisk` false the temporary file is
// renamed without being flushed first, for outputs whose speed matters more
// than surviving a power cut.
using ContentSink = std::function<bool(const char* bytes, std::size_t size)>;
using Producer = std::function<bool(const ContentSink&)>;
[[nodiscard]] int SaveStreamedFile(const char* path, const Producer& produce, std::int64_t size,
    bool flushToDisk, Progress* progress = nullptr);

// Test seams.
enum class FileStep {
    Read,
    Write,
    Sync,
    Rename,
    Stat, // taking the size of a file being read
    CreateTemp, // making the temporary file of an atomic save
    Copy, // writing the copy of the old contents before a save in place
    Resize, // giving a file saved in place its new size
    Restore, // writing the old contents back after a failed save in place
    KernelCopy, // copying a stretch of a file read on demand with copy_file_range
    Owner, // giving the temporary file of an atomic save the file's owner
    Attributes, // copying an extended attribute to the temporary file
};

// Makes `step` fail with `error` once `afterBytes` bytes have passed
// through it (reads and writes) or at once (the others), for its lifetime.
// Scopes of different steps may be alive at once.
class FileFailureScope {
public:
    FileFailureScope(FileStep step, int error, std::int64_t afterBytes = 0);
    ~FileFailureScope();
    FileFailureScope(const FileFailureScope&) = delete;
    FileFailureScope& operator=(const FileFailureScope&) = delete;

private:
    FileStep step;
};

// Runs `hook` between the two opens of LoadWholeFile, for its lifetime.
class BetweenOpensScope {
public:
    explicit BetweenOpensScope(std::function<void()> hook);
    ~BetweenOpensScope();
    BetweenOpensScope(const BetweenOpensScope&) = delete;
    BetweenOpensScope& operator=(const BetweenOpensScope&) = delete;
};
} // namespace tavix
