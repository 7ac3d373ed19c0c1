/*
 * Shares slots between readers under one mutex, with one condition variable for all waiting. A
 * reader calls Pin, fills the bytes and calls Loaded if told to load, and calls Unpin when done,
 * so the lock is not held during the read.
 */
#include "core/platform/BlockCache.h"

#include <cstdlib>

namespace tavix {
BlockCache::~BlockCache()
{
    for (Slot& slot : slots_)
        std::free(slot.bytes);
}

BlockCache::Pinned BlockCache::Pin(std::int64_t block)
{
    std::unique_lock lock(mutex_);
    for (;;) {
        int found = -1;
        int reuse = -1;
        for (int i = 0; i < kBlockCount; ++i) {
            const Slot& s = slots_[i];
            // A slot never loaded has `used` 0, so it is taken before those used earlier.
            if (s.block == block)
                found = i;
            else if (s.pins == 0 && (reuse < 0 || s.used < slots_[reuse].used))
                reuse = i;
        }
        if (found >= 0) {
            Slot& s = slots_[found];
            ++s.pins;
            // Pinned before this wait releases the mutex, or the slot could be reused once its
            // loader unpins it.
            changed_.wait(lock, [&s] { return !s.loading; });
            // A pinned slot keeps its block.
            s.used = ++clock_;
            return { found, false };
        }
        if (reuse < 0) {
            // Every block is in use by a reader: wait for one to come free.
            changed_.wait(lock);
            // Search again from the start: another reader may have brought in this block
            // meanwhile.
            continue;
        }
        Slot& s = slots_[reuse];
        if (!s.bytes && !(s.bytes = static_cast<std::uint8_t*>(std::malloc(kBlockSize))))
            return {};
        s.block = block;
        s.pins = 1;
        s.loading = true;
        return { reuse, true };
    }
}

void BlockCache::Loaded(int slot, std::int64_t filled)
{
    std::lock_guard lock(mutex_);
    Slot& s = slots_[slot];
    s.loading = false;
    s.filled = filled;
    s.used = ++clock_;
    // Wakes everyone, as waiters for a load and for a free slot share the condition.
    changed_.notify_all();
}

void BlockCache::Unpin(int slot)
{
    std::lock_guard lock(mutex_);
    if (--slots_[slot].pins == 0)
        changed_.notify_all();
}
} // namespace tavix
