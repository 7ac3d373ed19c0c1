/*
 * Reads numbers, bit fields and byte strings from a bounded window of a byte source. Most reads go
 * through ReadRaw, which checks the bounds, fetches the bytes and only then moves the position, so
 * a failed fetch leaves the position where it was. Bits left over from ReadBits stay until Seek or
 * AlignToByte drops them, so a caller that wants whole bytes aligns first.
 */
#include "core/structure/KsStream.h"

#include <cstring>

#include "core/structure/StructureFault.h"

namespace tavix {
void KsStream::Need(std::int64_t count) const
{
    if (count < 0)
        ThrowFault(Absolute(pos_), "negative size " + std::to_string(count));
    // Compared with the bytes left rather than as a sum, so that a huge count cannot overflow. The
    // position never exceeds the size.
    if (count > size_ - pos_)
        ThrowFault(Absolute(pos_),
            "requested " + std::to_string(count) + " bytes, but only " + std::to_string(size_ - pos_)
                + " bytes available");
}

void KsStream::Seek(std::int64_t pos)
{
    // The position just past the last byte is allowed; reads of one byte or more then fail there.
    if (pos < 0 || pos > size_)
        ThrowFault(Absolute(pos_),
            "position " + std::to_string(pos) + " outside the data (size " + std::to_string(size_) + ")");
    pos_ = pos;
    // The leftover bits belong to the old position.
    AlignToByte();
}

void KsStream::ReadRaw(std::int64_t count, std::uint8_t* out)
{
    Need(count);
    if (!source_->Read(origin_ + pos_, count, out))
        ThrowFault(Absolute(pos_), "the bytes cannot be read");
    // Leaves the leftover bits alone, because ReadBits fetches through here while it still uses
    // them.
    pos_ += count;
}

std::uint64_t KsStream::ReadBits(int count, bool littleEndian)
{
    // Up to 7 bits are left over and 64 asked for: 71 bits at most.
    unsigned __int128 acc = bits_;
    int have = bitCount_;
    // Rounds up to whole bytes: 12 bits with 3 left over need 9 more, so 2 bytes.
    const int bytesNeeded = count > have ? (count - have + 7) / 8 : 0;
    Need(bytesNeeded);
    std::uint8_t buf[9];
    ReadRaw(bytesNeeded, buf);
    for (int i = 0; i < bytesNeeded; ++i) {
        if (littleEndian)
            acc |= static_cast<unsigned __int128>(buf[i]) << have;
        else
            acc = acc << 8 | buf[i];
        have += 8;
    }
    const unsigned __int128 mask = (static_cast<unsigned __int128>(1) << count) - 1;
    std::uint64_t result;
    const int left = have - count;
    // Little-endian takes bits from the low end, big-endian from the high end. Reading 3 bits of
    // 0xB4 (10110100) gives 4 and leaves 10110 in the first case, and gives 5 and leaves 10100 in
    // the second.
    if (littleEndian) {
        result = static_cast<std::uint64_t>(acc & mask);
        bits_ = static_cast<std::uint64_t>(acc >> count);
    } else {
        result = static_cast<std::uint64_t>((acc >> left) & mask);
        bits_ = static_cast<std::uint64_t>(acc & ((static_cast<unsigned __int128>(1) << left) - 1));
    }
    bitCount_ = left;
    return result;
}

KsInt KsStream::ReadInt(int width, bool isSigned, bool littleEndian)
{
    std::uint8_t buf[8];
    ReadRaw(width, buf);
    std::uint64_t v = 0;
    for (int i = 0; i < width; ++i)
        v = v << 8 | buf[littleEndian ? width - 1 - i : i];
    // Two's complement by subtraction: the byte 0xFE is 254 with its top bit set, and 254 - 256 is
    // -2.
    if (isSigned && width < 8 && (v >> (width * 8 - 1)) != 0)
        return static_cast<KsInt>(v) - (static_cast<KsInt>(1) << (width * 8));
    if (isSigned && width == 8)
        return static_cast<std::int64_t>(v);
    return static_cast<KsInt>(v);
}

double KsStream::ReadFloat(int width, bool littleEndian)
{
    // Read unsigned to keep the bit pattern, which memcpy then moves into the float unchanged. A
    // width other than 4 is taken as a double.
    const std::uint64_t bits = static_cast<std::uint64_t>(ReadInt(width, false, littleEndian));
    if (width == 4) {
        const std::uint32_t b32 = static_cast<std::uint32_t>(bits);
        float f;
        std::memcpy(&f, &b32, sizeof f);
        return f;
    }
    double d;
    std::memcpy(&d, &bits, sizeof d);
    return d;
}

std::string KsStream::ReadBytes(std::int64_t count)
{
    // Checked before the string is allocated, so a negative or oversized count throws instead of
    // asking for memory.
    Need(count);
    std::string out(static_cast<std::size_t>(count), '\0');
    ReadRaw(count, reinterpret_cast<std::uint8_t*>(out.data()));
    return out;
}

std::string KsStream::ReadBytesTerm(int term, bool include, bool consume, bool eosError, int unit)
{
    const std::int64_t start = pos_;
    std::string out;
    std::uint8_t buf[4096];
    std::int64_t at = start;
    // Reads in blocks, unit by unit (a unit of `unit` bytes all equal to the
    // terminator ends the text).
    while (true) {
        const std::int64_t avail = size_ - at;
        // Less than one unit is left, so no terminator can follow. Without `eosError` the
        // remainder is kept too, even an odd byte when the unit is 2.
        if (avail < unit) {
            if (eosError)
                ThrowFault(Absolute(start),
                    "end of stream reached, but no terminator " + std::to_string(term) + " found");
            std::string rest(static_cast<std::size_t>(avail), '\0');
            if (avail > 0
                && !source_->Read(origin_ + at, avail, reinterpret_cast<std::uint8_t*>(rest.data())))
                ThrowFault(Absolute(at), "the bytes cannot be read");
            out += rest;
            pos_ = size_;
            return out;
        }
        // Whole units only, so that none is split between blocks: 7 bytes left with a unit of 2
        // gives 6.
        const std::int64_t n = std::min<std::int64_t>(
            avail - avail % unit, static_cast<std::int64_t>(sizeof buf) / unit * unit);
        if (!source_->Read(origin_ + at, n, buf))
            ThrowFault(Absolute(at), "the bytes cannot be read");
        for (std::int64_t i = 0; i < n; i += unit) {
            bool isTerm = true;
            for (int k = 0; k < unit; ++k)
                isTerm = isTerm && buf[i + k] == term;
            if (!isTerm)
                continue;
            out.append(
                reinterpret_cast<const char*>(buf), static_cast<std::size_t>(i + (include ? unit : 0)));
            // Set only on success; a fault leaves the position at the start. Without `consume` the
            // next read begins at the terminator.
            pos_ = at + i + (consume ? unit : 0);
            return out;
        }
        out.append(reinterpret_cast<const char*>(buf), static_cast<std::size_t>(n));
        at += n;
    }
}

std::shared_ptr<KsStream> KsStream::Substream(std::int64_t count)
{
    Need(count);
    // Shares the source but has its own position, so reads in the window do not move this stream.
    auto sub = std::make_shared<KsStream>(source_, origin_ + pos_, count);
    pos_ += count;
    return sub;
}
} // namespace tavix
