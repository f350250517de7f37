#pragma once
// Resident memory by kind, from /proc/self/smaps: anonymous memory (the main heap, thread
// stacks, the rest: other allocator arenas, large allocations, the driver's buffers) and
// file-backed pages by the mapping they come from. Without /proc every figure is zero.
#include <cstddef>

namespace levelframe {

struct SResidentSplit {
    size_t heapBytes = 0;       // [heap]: the main allocator arena
    size_t stackBytes = 0;      // the main stack and the stacks of threads found waiting
    size_t otherAnonBytes = 0;  // other arenas, mapped allocations, driver memory
    size_t programBytes = 0;    // this executable
    size_t llvmBytes = 0;       // libLLVM
    size_t mesaBytes = 0;       // swrast_dri / libgallium
    size_t libcBytes = 0;
    size_t otherFileBytes = 0;  // every other mapped file
    int threads = 0;
    int stacksFound = 0;        // thread stacks located (a thread busy when read is not)
};

SResidentSplit MeasureResidentSplit();
void PrintResidentSplit(int level, const SResidentSplit& split);

} // namespace levelframe
