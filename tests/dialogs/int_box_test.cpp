/*
 * Checks ReadIntBox, which turns an edit box's text into an int, or into nothing when the text
 * holds no usable number.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "dialogs/int_box.h"

namespace colvane {
namespace {

TEST(ReadIntBoxTest, WholeNumbersAndTextThatIsNot) {
  struct Case {
    std::string text;
    std::optional<int> want;
  };
  // Going by these cases, leading blanks and one sign are skipped and digits are read up to the
  // first non-digit; nothing comes when no digit follows or the value leaves the int range.
  const Case cases[] = {
      {"1", 1},        {"  12", 12},      {"\t-3", -3},       {"+4", 4},
      {"3a", 3},       {"0", 0},          {"007", 7},         {"-0", 0},
      {"2147483647", 2147483647},         {"-2147483648", -2147483647 - 1},
      {"", std::nullopt},                 {"   ", std::nullopt},
      {"a3", std::nullopt},               {"-", std::nullopt},
      {"+-3", std::nullopt},              {"- 3", std::nullopt},
      {"2147483648", std::nullopt},       {"99999999999", std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(ReadIntBox(c.text), c.want) << '"' << c.text << '"';
}

}  // namespace
}  // namespace colvane
