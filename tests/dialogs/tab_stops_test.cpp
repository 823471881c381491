// The one tab-stop rule both machineries apply: kinds, kNoTabStop, and a
// radio group's single stop on its checked button, else on its first.
#include "dialogs/tab_stops.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <vector>

namespace colvane {
namespace {

// The trailing comments are row indexes used by the tests below. A row with kGroup starts a new
// group, so rows 2–3 form one radio group and rows 4–5 another.
constexpr ControlSpec kRows[] = {
    {1, CtlKind::kCheckBox, "使う", 0, 0, 10, 10, ctl::kGroup},            // 0
    {0, CtlKind::kLabel, "順序", 0, 0, 10, 10},                           // 1
    {2, CtlKind::kRadioButton, "昇順", 0, 0, 10, 10, ctl::kGroup},         // 2
    {3, CtlKind::kRadioButton, "降順", 0, 0, 10, 10},                      // 3
    {4, CtlKind::kRadioButton, "別の組", 0, 0, 10, 10, ctl::kGroup},       // 4
    {5, CtlKind::kRadioButton, "別の組の二", 0, 0, 10, 10},                // 5
    {6, CtlKind::kEdit, "", 0, 0, 10, 10, ctl::kReadOnly},                 // 6
    {7, CtlKind::kEdit, "", 0, 0, 10, 10, ctl::kNoTabStop},                // 7
    {8, CtlKind::kListView, "", 0, 0, 10, 10},                             // 8
    {9, CtlKind::kProgressBar, "", 0, 0, 10, 10},                          // 9
    {10, CtlKind::kPushButton, "設定", 0, 0, 10, 10, ctl::kGroup},         // 10
};
constexpr DialogTemplate kTemplate{1, "t", 100, 100, kRows};

// The expected flags show the rules: the label, the second button of each radio group, the
// kNoTabStop edit and the progress bar are not stops. The read-only edit still is.
TEST(TabStopsTest, AsBuiltEveryKindThatTakesTheFocusIsAStopAndAGroupOnlyAtItsFirst) {
  const bool expected[] = {true, false, true, false, true, false, true, false, true, false, true};
  for (std::size_t row = 0; row < std::size(kRows); ++row) EXPECT_EQ(IsTabStop(kRows[row]), expected[row]) << row;
}

TEST(TabStopsTest, GroupsRunFromTheirFirstButtonToTheNextGroup) {
  // Any row of a group, such as row 3, yields the rows from its first button to just before the
  // next kGroup row. Row 6 is not a radio button, so it yields nothing.
  EXPECT_EQ(RadioGroupRows(kTemplate, 3), (std::vector<std::size_t>{2, 3}));
  EXPECT_EQ(RadioGroupRows(kTemplate, 4), (std::vector<std::size_t>{4, 5}));
  EXPECT_TRUE(RadioGroupRows(kTemplate, 6).empty());
}

TEST(TabStopsTest, TheCheckedButtonHoldsItsGroupsStopAndTheFirstWhenNoneIs) {
  const struct {
    const char* what;
    std::vector<std::size_t> checked;
    std::vector<std::size_t> stops;  // among rows 2..5
  } cases[] = {
      {"none chosen: each group's first", {}, {2, 4}},
      {"the second chosen in one group", {3}, {3, 4}},
      {"each group its own choice", {3, 5}, {3, 5}},
      {"the first chosen", {2, 4}, {2, 4}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // The checked-state callback answers by membership in this case's list. IsTabStopNow asks it
    // instead of reading any widget.
    const auto checked = [&](std::size_t r) {
      return std::find(c.checked.begin(), c.checked.end(), r) != c.checked.end();
    };
    std::vector<std::size_t> stops;
    // Only the radio rows are collected here. With nothing checked, each group keeps its first
    // button.
    for (std::size_t row = 2; row <= 5; ++row) {
      if (IsTabStopNow(kTemplate, row, checked)) stops.push_back(row);
    }
    EXPECT_EQ(stops, c.stops);
    // Other rows keep what they were built with.
    EXPECT_TRUE(IsTabStopNow(kTemplate, 6, checked));
    EXPECT_FALSE(IsTabStopNow(kTemplate, 7, checked));
  }
}

}  // namespace
}  // namespace colvane
