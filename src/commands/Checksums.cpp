/*
 * Computes several checksums over one stretch of a store in a single pass. ComputeChecksums sets
 * up one Running per requested kind, feeds each slice to all of them in turn, and formats the
 * results once the scan has reached its end. CRC-32 goes through zlib and the other kinds through
 * QCryptographicHash, a difference that Running hides.
 */
#include "commands/Checksums.h"

#include <QByteArrayView>
#include <QCryptographicHash>

#include <zlib.h>

#include <memory>

#include "core/doc/StoreSlices.h"

namespace tavix {
namespace {
// CRC-32 has no algorithm here and would fall into the default as SHA-512, so callers must sort it
// out first, as ComputeChecksums does.
QCryptographicHash::Algorithm AlgorithmOf(ChecksumKind kind)
{
    switch (kind) {
    case ChecksumKind::Md5: return QCryptographicHash::Md5;
    case ChecksumKind::Sha1: return QCryptographicHash::Sha1;
    case ChecksumKind::Sha256: return QCryptographicHash::Sha256;
    default: return QCryptographicHash::Sha512;
    }
}

// One checksum being computed.
struct Running {
    ChecksumKind kind;
    std::unique_ptr<QCryptographicHash> hash; // none for CRC-32
    // Called with Z_NULL, zlib returns the start value that the first slice must continue from.
    uLong crc = crc32(0L, Z_NULL, 0);

    void Add(const std::uint8_t* bytes, std::size_t length)
    {
        if (hash)
            hash->addData(
                QByteArrayView(reinterpret_cast<const char*>(bytes), static_cast<qsizetype>(length)));
        else
            crc = crc32(crc, bytes, static_cast<uInt>(length)); // a slice fits in uInt
    }
    QString Hex() const
    {
        if (hash)
            return QString::fromLatin1(hash->result().toHex());
        // Padded with zeros to eight digits: a CRC of 0x1a2b becomes 00001a2b.
        return QStringLiteral("%1").arg(static_cast<std::uint32_t>(crc), 8, 16, QLatin1Char('0'));
    }
};
} // namespace

const char* ChecksumName(ChecksumKind kind)
{
    switch (kind) {
    case ChecksumKind::Crc32: return "CRC-32";
    case ChecksumKind::Md5: return "MD5";
    case ChecksumKind::Sha1: return "SHA-1";
    case ChecksumKind::Sha256: return "SHA-256";
    case ChecksumKind::Sha512: return "SHA-512";
    }
    return "";
}

const std::vector<ChecksumKind>& AllChecksumKinds()
{
    static const std::vector<ChecksumKind> kinds = { ChecksumKind::Crc32, ChecksumKind::Md5,
        ChecksumKind::Sha1, ChecksumKind::Sha256, ChecksumKind::Sha512 };
    return kinds;
}

std::optional<std::vector<ChecksumResult>> ComputeChecksums(const ByteStore& data, std::int64_t pos,
    std::int64_t count, const std::vector<ChecksumKind>& kinds, Progress* progress)
{
    std::vector<Running> running;
    // A null hash is what marks the CRC-32 entry for Add and Hex.
    for (ChecksumKind kind : kinds)
        running.push_back({ kind,
            kind == ChecksumKind::Crc32 ? nullptr
                                        : std::make_unique<QCryptographicHash>(AlgorithmOf(kind)) });
    const bool scanned = ScanSlices(
        data, pos, count,
        [&running](const std::uint8_t* bytes, std::size_t length) {
            for (Running& r : running)
                r.Add(bytes, length);
        },
        progress);
    // An incomplete scan gives no results at all, since checksums of only part of the range would
    // look like real ones.
    if (!scanned)
        return std::nullopt;
    std::vector<ChecksumResult> results;
    for (const Running& r : running)
        results.push_back({ r.kind, r.Hex() });
    return results;
}
} // namespace tavix
