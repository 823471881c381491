// Vectors of one value per row, on large pages where the system gives
// them (platform/system/memory.h says why).
#pragma once

#include <cstddef>
#include <vector>

#include "platform/system/memory.h"

namespace colvane {

// `v` becomes `n` copies of `value`, its memory advised before it is
// first touched.
template <typename T>
void AssignOnLargePages(std::vector<T>& v, std::size_t n, const T& value = T()) {
  std::vector<T>().swap(v);
  v.reserve(n);
  memory::AdviseLargePages(v.data(), n * sizeof(T));
  v.assign(n, value);
}

}  // namespace colvane
