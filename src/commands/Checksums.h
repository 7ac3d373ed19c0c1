#pragma once

#include <QString>

#include <cstdint>
#include <optional>
#include <vector>

#include "core/base/Progress.h"
#include "core/commands/ChecksumScan.h"

namespace tavix {
class ByteStore;

// Checksums of a stretch of a document's bytes: zlib's CRC-32 and the
// digests of QCryptographicHash, all computed in one pass over the store.

enum class ChecksumKind { Crc32, Md5, Sha1, Sha256, Sha512 };

// "CRC-32", "MD5", "SHA-1", "SHA-256", "SHA-512".
const char* ChecksumName(ChecksumKind kind);
const std::vector<ChecksumKind>& AllChecksumKinds();

struct ChecksumResult {
    ChecksumKind kind;
    QString hex; // lower-case hexadecimal, as the command-line tools print it
};

// The checksums of `kinds` over bytes [pos, pos + count), in that order,
// counted on `progress`; nothing when the range lies outside the data, its
// bytes cannot be read or the progress stopped the work.
std::optional<std::vector<ChecksumResult>> ComputeChecksums(const ByteStore& data, std::int64_t pos,
    std::int64_t count, const std::vector<ChecksumKind>& kinds, Progress* progress = nullptr);
} // namespace tavix
