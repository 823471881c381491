/*
 * Builds two constant dialog tables and hands them out by name for the Win32 dialog tests. The
 * first holds a spread of control kinds with the style flags the dialogs combine. The second is
 * shaped like the main window: a list view, a closing button and a minimize box. DialogTables
 * returns pointers to these namespace-scope tables, so they stay valid for the whole run and
 * copies of the returned vector share them.
 */
#include "tests/win32/dialog_tables.h"

namespace colvane::win32 {
namespace {

// kGroup on 1013, 1015 and 1017 marks group starts, so the four radio buttons form two pairs, 甲/乙
// and 丙/丁. Rows keep this order even where ids do not rise (1020 follows 1022).
constexpr ControlSpec kEveryKind[] = {
    {kIdStatic, CtlKind::kLabel, "名前", 6, 6, 30, 12},
    {1010, CtlKind::kEdit, "", 40, 6, 100, 12, ctl::kBorder | ctl::kAutoHScroll},
    {1011, CtlKind::kCheckBox, "チェック", 40, 22, 80, 10},
    {1012, CtlKind::kEdit, "", 40, 36, 30, 12, ctl::kBorder},
    {1013, CtlKind::kRadioButton, "甲", 6, 52, 40, 10, ctl::kGroup},
    {1014, CtlKind::kRadioButton, "乙", 6, 64, 40, 10},
    {1015, CtlKind::kRadioButton, "丙", 60, 52, 40, 10, ctl::kGroup},
    {1016, CtlKind::kRadioButton, "丁", 60, 64, 40, 10},
    {1017, CtlKind::kListView, "", 6, 80, 150, 60, ctl::kBorder | ctl::kGroup | ctl::kShowSelAlways},
    {1018, CtlKind::kEdit, "", 6, 144, 60, 12, ctl::kReadOnly | ctl::kNoTabStop},
    {kIdStatic, CtlKind::kEtchedLine, "", 6, 160, 200, 1},
    {kIdStatic, CtlKind::kPicture, "red-down-arrow", 170, 6, 24, 26},
    {1019, CtlKind::kTabControl, "", 170, 40, 60, 40},
    {1021, CtlKind::kListView, "", 170, 84, 60, 40, ctl::kSingleSelect},
    {kIdStatic, CtlKind::kGroupBox, "枠", 160, 130, 70, 30},
    {1022, CtlKind::kPushButton, "止まった", 166, 140, 50, 14, ctl::kDisabled},
    {1020, CtlKind::kProgressBar, "", 6, 190, 200, 6, ctl::kBorder},
    {kIdConfirm, CtlKind::kPushButton, "設定", 100, 170, 50, 14},
    {kIdCancel, CtlKind::kPushButton, "キャンセル", 160, 170, 50, 14},
};
// The controls fit this 240 by 200 size: the rightmost edge is at 170+60=230 and the lowest at
// 190+6=196.
constexpr DialogTemplate kEveryKindTable{900, "見本", 240, 200, kEveryKind};

constexpr ControlSpec kMainLike[] = {
    {1000, CtlKind::kListView, "", 6, 6, 306, 162, ctl::kBorder | ctl::kShowSelAlways},
    {kIdCancel, CtlKind::kPushButton, "終了", 263, 179, 50, 14},
};
// This is the only table here that asks for a minimize box.
constexpr DialogTemplate kMainLikeTable{901, "Colvane", 320, 208, kMainLike, /*minimize_box=*/true};

}  // namespace

std::vector<NamedTable> DialogTables() {
  return {
      {"EveryKind", &kEveryKindTable},
      {"MainWindowShape", &kMainLikeTable},
  };
}

}  // namespace colvane::win32
