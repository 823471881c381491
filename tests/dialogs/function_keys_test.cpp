#include "dialogs/function_keys.h"

#include <gtest/gtest.h>

#include <optional>

namespace colvane {
namespace {

// The keys both front ends (and the memory one) take for a command: F1 to
// F12 only; a number outside leaves the window without a command.
TEST(FunctionKeys, OnlyF1ToF12TakeACommand) {
  struct Case {
    int number;
    std::optional<int> offset;
  };
  const Case cases[] = {
      {-1, std::nullopt}, {0, std::nullopt}, {1, 0},   {2, 1},
      {5, 4},             {11, 10},          {12, 11}, {13, std::nullopt},
      {24, std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(FunctionKeyOffset(c.number), c.offset) << "F" << c.number;
}

}  // namespace
}  // namespace colvane
