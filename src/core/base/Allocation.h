#pragma once

#include <cstddef>

namespace tavix {
// Every block the editor allocates for data goes through these calls, so a
// test can make them fail on demand and prove that each "Not enough memory"
// path leaves the document as it was.
void* AllocateBlock(std::size_t size);
void* ReallocateBlock(void* block, std::size_t size);
void FreeBlock(void* block);

// Test seam: after `successes` more successful allocations, every further
// allocation fails until the seam is reset. A negative value turns it off.
void FailAllocationsAfter(long successes);
void ResetAllocationFailures();

// Scoped form for tests: failures start at construction and end with it.
class AllocationFailureScope {
public:
    explicit AllocationFailureScope(long successes = 0) { FailAllocationsAfter(successes); }
    ~AllocationFailureScope() { ResetAllocationFailures(); }
    AllocationFailureScope(const AllocationFailureScope&) = delete;
    AllocationFailureScope& operator=(const AllocationFailureScope&) = delete;
};
} // namespace tavix
