#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/base/Progress.h"

namespace tavix {
class ByteStore;

// Checksums of a stretch of a document's bytes: a CRC-32 at the speed the
// processor's carry-less multiply allows, and the digests of the system's
// cryptography library with the processor's instructions for them, each
// digest on a thread of its own over the same slices, in one pass over the
// store.

enum class ChecksumKind { Crc32, Md5, Sha1, Sha256, Sha512 };

// "CRC-32", "MD5", "SHA-1", "SHA-256", "SHA-512".
const char* ChecksumName(ChecksumKind kind);
const std::vector<ChecksumKind>& AllChecksumKinds();

struct ChecksumResult {
    ChecksumKind kind;
    std::string hex; // lower-case hexadecimal, as the command-line tools print it
};

// The checksums of `kinds` over bytes [pos, pos + count), in that order,
// counted on `progress` (on the calling thread); nothing when the range
// lies outside the data, its bytes cannot be read, a digest cannot be
// made or the progress stopped the work.
std::optional<std::vector<ChecksumResult>> ComputeChecksums(const ByteStore& data, std::int64_t pos,
    std::int64_t count, const std::vector<ChecksumKind>& kinds, Progress* progress = nullptr);
} // namespace tavix
