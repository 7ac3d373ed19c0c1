/*
 * Hands out a version's bytes as contiguous runs: the constructor finds the first, and Advance
 * fetches another once next_ reaches end_.
 */
#include "doc/ByteReader.h"

#include <algorithm>
#include <cstring>

#include "doc/PieceSources.h"

ByteReader::ByteReader(const ByteStore& store, std::int64_t pos)
    : store_(store)
    , runStart_(std::clamp<std::int64_t>(pos, 0, store.Size()))
{
    // No piece holds the end position. The pointers stay null and equal, so reads fall through to
    // Advance, which returns false.
    if (runStart_ == store_.Size())
        return;
    walk_.Seek(store_.root_, runStart_);
    std::int64_t count = walk_.Current().length - (runStart_ - walk_.Start());
    run_ = next_ = store_.sources_->Bytes(walk_.Current(), runStart_ - walk_.Start(), count);
    end_ = run_ + count;
}

bool ByteReader::Advance()
{
    // Taken before run_ and next_ change, as Position is computed from them.
    const std::int64_t at = Position();
    if (at == store_.Size())
        return false;
    // A run may stop inside its piece: for a piece at 100 of length 50, position 130 stays in it
    // and 150 moves on.
    if (at == walk_.Start() + walk_.Current().length)
        walk_.Next();
    std::int64_t count = walk_.Current().length - (at - walk_.Start());
    run_ = next_ = store_.sources_->Bytes(walk_.Current(), at - walk_.Start(), count);
    end_ = run_ + count;
    runStart_ = at;
    return true;
}

std::uint8_t ByteReader::NextRun()
{
    return Advance() ? *next_++ : 0;
}

std::int64_t ByteReader::Read(std::uint8_t* out, std::int64_t count)
{
    std::int64_t done = 0;
    while (done < count && (next_ != end_ || Advance())) {
        const std::int64_t n = std::min<std::int64_t>(count - done, end_ - next_);
        std::memcpy(out + done, next_, static_cast<std::size_t>(n));
        next_ += n;
        done += n;
    }
    return done;
}
