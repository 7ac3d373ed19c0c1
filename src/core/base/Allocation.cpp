/*
 * Wraps the C allocator with a countdown, shared by new and resized blocks, that can make
 * allocations fail on demand.
 */
#include "core/base/Allocation.h"

#include <cstdlib>

namespace tavix {
namespace {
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
