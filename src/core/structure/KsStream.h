#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "core/structure/ByteSource.h"
#include "core/structure/Expr.h"

namespace tavix {
// A stream of the language (`_io`): a window [origin, origin + size) of a
// byte source with a position and the bits left over from a bit-sized read.
// Every read checks its bounds first and throws a StructureFault that says
// where and why, so no request allocates more than the window holds.
class KsStream {
public:
    KsStream(std::shared_ptr<const ByteSource> source, std::int64_t origin, std::int64_t size)
        : source_(std::move(source))
        , origin_(origin)
        , size_(size)
    {
    }

    std::int64_t Size() const { return size_; }
    std::int64_t Pos() const { return pos_; }
    bool Eof() const { return pos_ >= size_ && bitCount_ == 0; }
    // Where `pos` of this stream lies in its source.
    std::int64_t Absolute(std::int64_t pos) const { return origin_ + pos; }
    const std::shared_ptr<const ByteSource>& Source() const { return source_; }

    void Seek(std::int64_t pos);
    void AlignToByte()
    {
        bitCount_ = 0;
        bits_ = 0;
    }

    std::uint64_t ReadBits(int count, bool littleEndian);
    KsInt ReadInt(int width, bool isSigned, bool littleEndian);
    double ReadFloat(int width, bool littleEndian);
    std::string ReadBytes(std::int64_t count);
    // The bytes up to the terminator `term`: with it when `include`, past it
    // when `consume`; at the end of the stream a fault when `eosError`, else
    // what is there.
    std::string ReadBytesTerm(int term, bool include, bool consume, bool eosError, int unit = 1);
    // A window of the next `count` bytes as a stream of its own; the
    // position moves past it.
    std::shared_ptr<KsStream> Substream(std::int64_t count);
    // Fails unless `count` more bytes lie before the end.
    void Need(std::int64_t count) const;

private:
    void ReadRaw(std::int64_t count, std::uint8_t* out);

    std::shared_ptr<const ByteSource> source_;
    std::int64_t origin_;
    std::int64_t size_;
    std::int64_t pos_ = 0;
    std::uint64_t bits_ = 0; // the bits left over, in the low `bitCount_` bits
    int bitCount_ = 0;
};
} // namespace tavix
