// The access keys and spoken names a template's texts give, which every
// front end applies.
#include "dialogs/control_texts.h"

#include <gtest/gtest.h>

#include <iterator>
#include <string>

namespace colvane {
namespace {

// The cases cover && as a literal ampersand, a trailing & that gives no key, a lowercase key
// letter reported in upper case, and spoken text that drops a (N) suffix, a colon, or a full-width
// parenthesized suffix.
TEST(ControlTexts, AccessKeysShownAndSpokenTexts) {
  struct Case {
    const char* text;
    char key;
    const char* shown;
    const char* spoken;
  } const cases[] = {
      {"ベースファイル(&N)", 'N', "ベースファイル(N)", "ベースファイル"},
      {"最小化(&n)", 'N', "最小化(n)", "最小化"},
      {"業務フォルダ:", 0, "業務フォルダ:", "業務フォルダ"},
      {"A && B", 0, "A & B", "A & B"},
      {"&OK", 'O', "OK", "OK"},
      {"定数（X）", 0, "定数（X）", "定数"},
      {"", 0, "", ""},
      {"末尾&", 0, "末尾&", "末尾&"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(AccessKeyOf(c.text), c.key) << c.text;
    EXPECT_EQ(ShownText(c.text), c.shown) << c.text;
    EXPECT_EQ(SpokenText(c.text), c.spoken) << c.text;
  }
}

// Rows 1 and 2 both have borders: row 1 is named by the label before it and row 2 by its own given
// name. Row 9 is read-only and out of the tab order.
constexpr ControlSpec kControls[] = {
    {kIdStatic, CtlKind::kLabel, "品名(&N)", 0, 0, 10, 10},
    {1001, CtlKind::kEdit, "", 0, 0, 10, 10, ctl::kBorder},
    {1002, CtlKind::kEdit, "", 0, 0, 10, 10, ctl::kBorder, "単価"},
    {1003, CtlKind::kEdit, "", 0, 0, 10, 10},
    {kIdStatic, CtlKind::kGroupBox, "並び", 0, 0, 10, 10},
    {1004, CtlKind::kListView, "", 0, 0, 10, 10},
    {1005, CtlKind::kCheckBox, "使う(&U)", 0, 0, 10, 10},
    {kIdStatic, CtlKind::kLabel, "その他(&O)", 0, 0, 10, 10},
    {kIdStatic, CtlKind::kLabel, "説明", 0, 0, 10, 10},
    {1006, CtlKind::kEdit, "", 0, 0, 10, 10, ctl::kReadOnly | ctl::kNoTabStop},
    {kIdCancel, CtlKind::kPushButton, "キャンセル", 0, 0, 10, 10},
};
constexpr DialogTemplate kTemplate{1, "見本", 100, 100, kControls};

// Row 7's key skips both the label in row 8 and the edit in row 9, which is out of the tab order,
// and lands on row 10. Row 1 has no key, so its target is -1.
TEST(ControlTexts, NamesAndKeyTargetsFollowTheTabOrder) {
  const char* const names[] = {"", "品名", "単価", "", "", "並び", "使う", "", "", "説明", "キャンセル"};
  for (std::size_t row = 0; row < std::size(kControls); ++row) {
    EXPECT_EQ(AccessibleNameOf(kTemplate, row), names[row]) << row;
  }
  EXPECT_EQ(AccessKeyTargetOf(kTemplate, 0), 1);   // the label's key: the box after it
  EXPECT_EQ(AccessKeyTargetOf(kTemplate, 6), 6);   // a check box's key: itself
  EXPECT_EQ(AccessKeyTargetOf(kTemplate, 7), 10);  // past a box out of the tab order
  EXPECT_EQ(AccessKeyTargetOf(kTemplate, 1), -1);  // no key
}

}  // namespace
}  // namespace colvane
