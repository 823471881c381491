#include "run/narrow_ids.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace colvane {
namespace {

// Ids set in any order and widened on the way keep every earlier id.
TEST(NarrowIdsTest, WideningKeepsEveryIdSetBefore) {
  struct Case {
    const char* name;
    std::vector<std::uint32_t> ids;  // set at places 0, 1, 2, ...
  };
  const std::vector<Case> cases = {
      {"bytes only", {0, 7, 255, 3, 255, 0}},
      {"to two bytes", {0, 255, 256, 1, 65535, 2}},
      {"to four bytes at once", {5, 200, 65536, 9, 0xFFFFFFFFu, 4}},
      {"to two, then four", {1, 300, 2, 70000, 3, 0x12345678u}},
      {"four bytes from the first", {70000, 1, 2, 0}},
      {"two bytes from the first, then four", {256, 0, 65536, 7}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    NarrowIds ids(c.ids.size());
    for (std::size_t i = 0; i < c.ids.size(); ++i) {
      ids.Set(i, c.ids[i]);
      for (std::size_t j = 0; j <= i; ++j) ASSERT_EQ(ids.Get(j), c.ids[j]) << "place " << j;
    }
    EXPECT_EQ(ids.size(), c.ids.size());
  }
}

// A stretch set from its end (as no worker does, but nothing forbids):
// places not yet set read 0 before and after a widening.
TEST(NarrowIdsTest, PlacesNotSetReadZeroAcrossAWidening) {
  NarrowIds ids(4);
  EXPECT_EQ(ids.Get(2), 0u);
  ids.Set(3, 9);
  ids.Set(2, 1000);
  EXPECT_EQ(ids.Get(0), 0u);
  EXPECT_EQ(ids.Get(1), 0u);
  EXPECT_EQ(ids.Get(2), 1000u);
  EXPECT_EQ(ids.Get(3), 9u);
  ids.Release();
  EXPECT_EQ(ids.size(), 0u);
}

}  // namespace
}  // namespace colvane
