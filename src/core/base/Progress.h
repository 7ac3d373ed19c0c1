#pragma once

#include <cstdint>

namespace tavix {
// Long work (a search over the whole data, a save, an export) reports how
// far it got and learns whether to go on. The loops count their units
// (bytes) with Advance, which costs an addition and a comparison; the
// progress is asked only once every kProgressStride units.
//
// A loop that sees Advance return false stops and leaves everything as it
// was before it began; its caller tells a stop from a failure by Stopped().

// Units between two calls of Step.
constexpr std::int64_t kProgressStride = std::int64_t{ 4 } << 20;

class Progress {
public:
    virtual ~Progress() = default;

    // A new stretch of `total` units begins (its count starts at 0).
    void Begin(std::int64_t total)
    {
        done_ = 0;
        total_ = total;
        next_ = kProgressStride;
    }
    // `n` more units are done; false once the work is to stop.
    bool Advance(std::int64_t n)
    {
        done_ += n;
        return done_ < next_ ? !stopped_ : Ask();
    }
    // Asks the progress now, with nothing more done: for a long step that
    // counts no units (a flush to disk). False once the work is to stop.
    bool Tick() { return Ask(); }
    bool Stopped() const { return stopped_; }

protected:
    // Called with the units done of the stretch's total; false stops the
    // work, and every later Advance returns false.
    virtual bool Step(std::int64_t done, std::int64_t total) = 0;

private:
    bool Ask()
    {
        next_ = done_ + kProgressStride;
        if (!stopped_)
            stopped_ = !Step(done_, total_);
        return !stopped_;
    }

    std::int64_t done_ = 0;
    std::int64_t total_ = 0;
    std::int64_t next_ = kProgressStride;
    bool stopped_ = false;
};

// Advances `progress` when there is one.
inline bool Advance(Progress* progress, std::int64_t n)
{
    return !progress || progress->Advance(n);
}
} // namespace tavix
