// What the system is told about the program's own memory.
#pragma once

#include <cstddef>

namespace colvane::memory {

// Asks the system to back [data, data + bytes) with large pages where it
// can, before it is first touched: a run's inputs, indexes and orders are
// hundreds of megabytes read in no order, and with small pages most of
// those reads first miss the address cache. Only advice: nothing changes
// where the system does not take it.
void AdviseLargePages(void* data, std::size_t bytes);

// Gives the pages of memory freed by the program back to the system. The
// allocator keeps freed small blocks, which many threads leave scattered
// over its heaps, in the program's resident memory; a run that frees
// megabytes of them before its largest phase calls this first.
void ReturnFreedMemory();

}  // namespace colvane::memory
