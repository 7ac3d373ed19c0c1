#include "core/base/Allocation.h"

#include <cstdlib>
#ifdef __GLIBC__
#include <malloc.h>
#endif

namespace tavix {
namespace {
#ifdef __GLIBC__
// Blocks of 256 KiB and more are mapped from the system and given back whole
// when freed. Left to itself, the allocator raises that bound to the size of
// the largest block freed so far, and then serves such blocks from its heap,
// where freeing them keeps the memory: bytes no version needs any more
// would stay resident.
[[maybe_unused]] const bool mappedLargeBlocks = mallopt(M_MMAP_THRESHOLD, 256 * 1024) != 0;
#endif
long successesLeft = -1; // -1: the seam is off

bool MayAllocate()
{
    if (successesLeft < 0)
        return true;
    if (successesLeft == 0)
        return false;
    --successesLeft;
    return true;
}
} // namespace

void* AllocateBlock(std::size_t size)
{
    if (!MayAllocate())
        return nullptr;
    // malloc(0) may return null, which would look like a failure.
    return std::malloc(size == 0 ? 1 : size);
}

void* ReallocateBlock(void* block, std::size_t size)
{
    // Refusing before realloc leaves the old block valid and still the caller's to free.
    if (!MayAllocate())
        return nullptr;
    return std::realloc(block, size == 0 ? 1 : size);
}

void FreeBlock(void* block)
{
    std::free(block);
}

void FailAllocationsAfter(long successes)
{
    successesLeft = successes;
}

void ResetAllocationFailures()
{
    successesLeft = -1;
}
} // namespace tavix
