#pragma once

#include <condition_variable>
#include <cstdint>
#include <mutex>

namespace tavix {
// The blocks of one file read lately, in slots that readers on any number of
// threads share: a slot pinned by a reader keeps its block until the reader
// lets go, and a block is read into the least recently used free slot by
// the one reader that first asks for it, while the others wait for it.
class BlockCache {
public:
    // 64 blocks of 64 KiB: a screen of lines lies in one or two blocks, and
    // a scan through the file costs one read per 64 KiB, few enough that the
    // call costs little next to copying the bytes, while a block still fits
    // the processor's cache for the scan that follows. 4 MiB in all at most,
    // taken block by block as they are first used.
    static constexpr std::int64_t kBlockSize = 64 * 1024;
    static constexpr int kBlockCount = 64;

    BlockCache() = default;
    ~BlockCache();
    BlockCache(const BlockCache&) = delete;
    BlockCache& operator=(const BlockCache&) = delete;

    // A slot pinned for a block; `load` when the caller is to read the block
    // into Bytes(slot) and hand it over with Loaded. Slot -1 when there is
    // no memory for a slot's bytes.
    struct Pinned {
        int slot = -1;
        bool load = false;
    };
    // Pins the slot of `block`, waiting while another reader loads it, or a
    // free slot for it, waiting while every slot is pinned.
    Pinned Pin(std::int64_t block);
    // The block is read into the slot: `filled` bytes of it, fewer when the
    // file was cut.
    void Loaded(int slot, std::int64_t filled);
    void Unpin(int slot);

    // A pinned slot's block, bytes and how many of them were read; a pin
    // keeps them, so they are read without the lock.
    std::int64_t Block(int slot) const { return slots_[slot].block; }
    std::uint8_t* Bytes(int slot) const { return slots_[slot].bytes; }
    std::int64_t Filled(int slot) const { return slots_[slot].filled; }

private:
    struct Slot {
        std::uint8_t* bytes = nullptr;
        std::int64_t block = -1; // the block's index, -1 for none
        std::int64_t filled = 0; // bytes of it read, fewer when the file was cut
        int pins = 0;
        bool loading = false;
        std::uint64_t used = 0; // when it was last used, for choosing one to reuse
    };

    std::mutex mutex_;
    std::condition_variable changed_;
    Slot slots_[kBlockCount];
    std::uint64_t clock_ = 0;
};
} // namespace tavix
