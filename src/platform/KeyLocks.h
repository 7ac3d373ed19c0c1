#pragma once

namespace tavix {
// The state of the three lock keys, where the platform tells it.
struct KeyLockState {
    bool known = false; // false: the platform does not say; show nothing
    bool capsLock = false;
    bool numLock = false;
    bool scrollLock = false;
};

KeyLockState QueryKeyLocks();
} // namespace tavix
