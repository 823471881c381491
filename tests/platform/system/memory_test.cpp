// Freed small blocks go back to the system when the run asks: the peak of
// a sorted run counts on it.
#include "platform/system/memory.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>
#include <memory>
#include <vector>

namespace colvane {
namespace {

long ResidentBytes() {
  std::ifstream statm("/proc/self/statm");
  long size = 0;
  long resident = 0;
  statm >> size >> resident;
  return resident * ::sysconf(_SC_PAGESIZE);
}

TEST(ReturnFreedMemory, FreedBlocksBelowALiveOneLeaveResidentMemory) {
#if !defined(__GLIBC__) || defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "only glibc's allocator keeps freed blocks resident";
#endif
  // 32 MiB in blocks small enough to come from the heap, touched; all
  // freed but the last, which keeps the heap from simply shrinking.
  constexpr std::size_t kBlock = 8 << 10;
  std::vector<std::unique_ptr<char[]>> blocks(4096);
  for (auto& block : blocks) {
    block.reset(new char[kBlock]);
    for (std::size_t i = 0; i < kBlock; i += 512) block[i] = 1;
  }
  for (std::size_t b = 0; b + 1 < blocks.size(); ++b) blocks[b].reset();
  const long before = ResidentBytes();
  memory::ReturnFreedMemory();
  const long after = ResidentBytes();
  EXPECT_GT(before - after, 16L << 20) << "resident before " << before << ", after " << after;
}

}  // namespace
}  // namespace colvane
