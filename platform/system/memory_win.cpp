#include "platform/system/memory.h"

#include <malloc.h>

namespace colvane::memory {

// Large pages on Windows need a privilege that users do not have: the
// system's own pages stay.
void AdviseLargePages(void*, std::size_t) {}

void ReturnFreedMemory() { (void)::_heapmin(); }

}  // namespace colvane::memory
