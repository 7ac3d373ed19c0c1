#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>

#include "doc/ByteBuffer.h"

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
// were there. On any failure `data` is untouched.
LoadResult ReadWholeFile(const char* path, ByteBuffer& data, int& error);

// Opening a document: proves with ProbeOpen that the file can be opened
// (CannotOpen), then reads it with ReadWholeFile.
LoadResult LoadWholeFile(const char* path, ByteBuffer& data, int& error);

// Writes `size` bytes as the whole new content of `path`, atomically: into a
// temporary file in the same folder, flushed to disk, then renamed over the
// target, which keeps its permissions. A symbolic link is followed, so the
// file it names is replaced. Returns 0, or the errno of the failure, in which
// case the file on disk is as it was and no temporary file is left.
[[nodiscard]] int SaveWholeFile(const char* path, const std::uint8_t* data, std::size_t size);

// The same for content made piece by piece: `produce` hands every piece to
// the sink it is given and returns false when it fails (the sink's false, or
// a failure of its own, such as memory, which gives ENOMEM). With
// `flushToDisk` false the temporary file is renamed without being flushed
// first, for outputs whose speed matters more than surviving a power cut.
using ContentSink = std::function<bool(const char* bytes, std::size_t size)>;
[[nodiscard]] int SaveStreamedFile(
    const char* path, const std::function<bool(const ContentSink&)>& produce, bool flushToDisk);

// Test seams.
enum class FileStep {
    Read,
    Write,
    Sync,
    Rename,
    Stat, // taking the size of a file being read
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
