#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

#include "doc/ByteBuffer.h"
#include "doc/Progress.h"

class ByteStore;

// Whole-file reading and writing with the low-level file calls.

// The largest file the editor loads: every offset, and the end-of-file
// position after the last byte, must fit a signed 32-bit number.
constexpr std::int64_t kMaxFileSize = 0x7FFFFFFF - 1;

enum class LoadResult {
    Ok,
    CannotOpen, // the first open of LoadWholeFile failed (error set)
    OpenFailed, // the file could not be opened, or is a folder (error set)
    SizeFailed, // its size could not be taken (error set)
    TooLarge, // too large for the editor's offsets
    NoMemory, // no block of the file's size
    ReadFailed, // a read reported an error (error set)
};

// Proves that `path` can be opened for reading: 0, or the errno of the
// failure. A folder gives EISDIR.
[[nodiscard]] int ProbeOpen(const char* path);

// The one reader of every command that reads a file. Opens `path` without
// waiting (a named pipe or a device never blocks), takes one block of
// exactly the file's size and reads into it, looping over short reads; the
// block then replaces the old contents of `data`. A folder is refused with
// EISDIR; anything else that is not a regular file (a pipe, a socket, a
// device) reads as empty. A file that shrinks meanwhile keeps the bytes that
// were there. On any failure `data` is untouched. `progress`, when given,
// counts the bytes read; its stop is a ReadFailed with the error ECANCELED.
LoadResult ReadWholeFile(const char* path, ByteBuffer& data, int& error, Progress* progress = nullptr);

// Opening a document: proves with ProbeOpen that the file can be opened
// (CannotOpen), then reads it with ReadWholeFile.
LoadResult LoadWholeFile(const char* path, ByteBuffer& data, int& error);
// The same into a store: the block read becomes its one piece, without a
// copy. On any failure `store` is untouched.
LoadResult LoadWholeFile(const char* path, ByteStore& store, int& error);

// Writes the bytes of `store`, or bytes [pos, pos + count) of it (EINVAL
// when that range is not within the data), as the whole new content of
// `path`, atomically: into a temporary file in the same folder, flushed to
// disk, then renamed over the target, which keeps its permissions. The
// store's chunks are written from where they lie, without a copy. A symbolic
// link is followed, so the file it names is replaced. Returns 0, or the errno
// of the failure, in which case the file on disk is as it was and no
// temporary file is left. `progress`, when given, counts the bytes written;
// when it stops the save, that is the failure ECANCELED.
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
// contents back.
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
