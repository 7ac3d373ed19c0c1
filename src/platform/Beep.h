#pragma once

namespace tavix {
// The error beep of a failed search (and of anything else that fails
// without a message).
void MessageBeep();

// Test seam: while one exists, beeps are counted instead of sounded.
class BeepCounter {
public:
    BeepCounter();
    ~BeepCounter();
    BeepCounter(const BeepCounter&) = delete;
    BeepCounter& operator=(const BeepCounter&) = delete;

    int count = 0;
};
} // namespace tavix
