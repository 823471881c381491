// A row vector of a big run is advised onto large pages before it is
// touched, and holds what it was given; small ones are left alone.
#include "run/large_vector.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <sstream>
#include <string>

namespace colvane {
namespace {

// The "THPeligible" line of the mapping that holds `at`, or "" when the
// system does not say (no /proc, an older kernel).
std::string LargePageEligibility(const void* at) {
  std::ifstream maps("/proc/self/smaps");
  const auto address = reinterpret_cast<std::uintptr_t>(at);
  std::string line;
  bool inside = false;
  while (std::getline(maps, line)) {
    std::uintptr_t low = 0;
    std::uintptr_t high = 0;
    char dash = 0;
    std::istringstream range(line);
    if (range >> std::hex >> low >> dash >> high && dash == '-' && line.find(':') > line.find(' ')) {
      inside = low <= address && address < high;
      continue;
    }
    if (inside && line.rfind("THPeligible:", 0) == 0) return line;
  }
  return "";
}

bool LargePagesOnAdvice() {
  std::ifstream mode("/sys/kernel/mm/transparent_hugepage/enabled");
  std::string text;
  std::getline(mode, text);
  return text.find("[madvise]") != std::string::npos || text.find("[always]") != std::string::npos;
}

TEST(LargeVector, BigVectorsAreAdvisedAndHoldTheirValue) {
  if (!LargePagesOnAdvice()) GTEST_SKIP() << "the system gives no large pages";
  std::vector<std::uint32_t> rows{1, 2, 3};
  AssignOnLargePages<std::uint32_t>(rows, std::size_t{8} << 20, 7);  // 32 MiB
  ASSERT_EQ(rows.size(), std::size_t{8} << 20);
  EXPECT_EQ(rows.front(), 7u);
  EXPECT_EQ(rows.back(), 7u);
  const std::string big = LargePageEligibility(rows.data() + rows.size() / 2);
  if (big.empty()) GTEST_SKIP() << "the system does not tell";
  EXPECT_NE(big.find('1'), std::string::npos) << big;

  std::vector<std::uint16_t> few;
  AssignOnLargePages<std::uint16_t>(few, 100);
  EXPECT_EQ(few, std::vector<std::uint16_t>(100, 0));
}

}  // namespace
}  // namespace colvane
