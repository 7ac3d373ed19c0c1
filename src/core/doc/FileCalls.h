#pragma once

#include <cstddef>
#include <cstdint>

#include "core/doc/FileIO.h"

namespace tavix {
class FileReader;
// The low-level calls of the file layer, each with its test seam
// (FileFailureScope).

// True, with errno set to the injected error, when `step` is to fail now.
[[nodiscard]] bool StepFails(FileStep step);

// Reads up to `size` bytes, looping over short reads; stops at end of file.
// Returns the bytes read, or -1 with errno set (ECANCELED when `progress`,
// which counts the bytes read, stopped the reading).
std::int64_t ReadAll(int fd, std::uint8_t* to, std::size_t size, Progress* progress = nullptr);

// Writes all `size` bytes, looping over short writes; `step` names the
// writes for the test seam. 0 or errno.
[[nodiscard]] int WriteAll(int fd, const std::uint8_t* from, std::size_t size, FileStep step);

// Flushes `fd`, whose first `size` bytes were just written, to disk: a
// slice at a time, asking `progress` (when given) between slices so that
// the windows keep painting through a long flush, then the whole file
// (FileStep::Sync). 0 or errno; ECANCELED when the progress stopped it.
[[nodiscard]] int SyncToDisk(int fd, std::int64_t size, Progress* progress);

// A stretch of bytes of another file: its descriptor, offset and length.
using FileRangeSink = std::function<bool(int fd, std::int64_t offset, std::int64_t length)>;
// A run of `length` zero bytes stored nowhere.
using ZerosSink = std::function<bool(std::int64_t length)>;

// What a save writes: `produce` hands it to a sink piece by piece, written
// as it comes, `size` bytes in all when known (else -1). `produceRanges`,
// when set, is used instead: its pieces stay valid until the save ends (a
// store's chunks), so they are gathered into few writes and a store of many
// small pieces does not cost a write each; it also hands stretches of other
// files over unread, which the kernel copies, and runs of zeros, which
// become holes of the file written where its file system keeps holes.
// `progress`, when given, counts the bytes written and may stop the writing.
struct Content {
    Producer produce;
    std::int64_t size = -1;
    std::function<bool(const ContentSink&, const FileRangeSink&, const ZerosSink&)> produceRanges = {};
    Progress* progress = nullptr;
    // The store the bytes come from, when they are: a save fails (ESTALE)
    // when another program wrote into a file it reads on demand meanwhile.
    const ByteStore* store = nullptr;
};

// Writes `content` to `fd` (FileStep::Write). 0 or errno; ENOMEM when the
// producer failed on its own, ECANCELED when the progress stopped it.
[[nodiscard]] int WriteContent(int fd, const Content& content);

// Copies `length` bytes of `from` at `offset` to `to` at its file offset:
// with copy_file_range (FileStep::KernelCopy), or with reads and writes
// where the kernel cannot copy between the two (EXDEV, ENOSYS, EINVAL,
// EOPNOTSUPP), which turns `kernelCopies` false so that the next copies of
// the same save read and write at once. The bytes count as writes
// (FileStep::Write) and advance `progress` when given. 0 or errno; EIO when
// `from` holds fewer bytes, ECANCELED when the progress stopped it.
[[nodiscard]] int CopyFileRange(
    int from, std::int64_t offset, std::int64_t length, int to, Progress* progress, bool& kernelCopies);
} // namespace tavix
