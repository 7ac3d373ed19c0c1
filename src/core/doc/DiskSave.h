#pragma once

#include <string>

#include "core/doc/FileIO.h"

namespace tavix {
class ByteStore;

// Saving a document read from a disk (a block device) back to it. A disk
// is never replaced and cannot change its size, so it is written in place,
// and only where the document differs: the document must be the disk's
// size (`diskSize`), and every byte it still reads from the disk must lie
// where it lies on the disk (`diskMoved`), so that writing the other bytes
// overwrites nothing it still reads. Only the disk this document reads is
// written, opened for it alone (a mounted disk is refused, EBUSY). The bytes
// are written and flushed; a failure midway may leave some of them
// written, which the message says. 0 in `error`, or the errno.
[[nodiscard]] SaveResult SaveToDisk(const std::string& target, const ByteStore& store, Progress* progress);
} // namespace tavix
