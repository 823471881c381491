// A dialog declared the way every dialog of the system is, with one control
// of each kind, for the machinery's tests.
#pragma once

#include <string>

#include "dialogs/data_exchange.h"
#include "dialogs/dialog_base.h"

namespace colvane::test {

// kGroup on 1013 and on 1015 starts each radio pair, which DoDataExchange binds by those first
// ids. kGroup on the list view closes the second pair.
inline constexpr ControlSpec kSampleControls[] = {
    {kIdStatic, CtlKind::kLabel, "名前", 6, 6, 30, 12},
    {1010, CtlKind::kEdit, "", 40, 6, 100, 12, ctl::kBorder | ctl::kAutoHScroll},
    {1011, CtlKind::kCheckBox, "チェック", 40, 22, 80, 10},
    {1012, CtlKind::kEdit, "", 40, 36, 30, 12, ctl::kBorder},
    {1013, CtlKind::kRadioButton, "甲", 6, 52, 40, 10, ctl::kGroup},
    {1014, CtlKind::kRadioButton, "乙", 6, 64, 40, 10},
    {1015, CtlKind::kRadioButton, "丙", 60, 52, 40, 10, ctl::kGroup},
    {1016, CtlKind::kRadioButton, "丁", 60, 64, 40, 10},
    {1017, CtlKind::kListView, "", 6, 80, 150, 60, ctl::kBorder | ctl::kGroup},
    {1018, CtlKind::kEdit, "", 6, 144, 60, 12, ctl::kReadOnly | ctl::kNoTabStop},
    {kIdStatic, CtlKind::kEtchedLine, "", 6, 160, 200, 1},
    {kIdStatic, CtlKind::kPicture, "red-down-arrow", 170, 6, 24, 26},
    {1019, CtlKind::kTabControl, "", 170, 40, 60, 40},
    {1020, CtlKind::kProgressBar, "", 6, 190, 200, 6, ctl::kBorder},
    {kIdConfirm, CtlKind::kPushButton, "設定", 100, 170, 50, 14},
    {kIdCancel, CtlKind::kPushButton, "キャンセル", 160, 170, 50, 14},
};
inline constexpr DialogTemplate kSampleTemplate{900, "見本", 240, 200, kSampleControls};

class SampleDialog final : public DialogBase {
 public:
  explicit SampleDialog(UiServices& ui) : DialogBase(kSampleTemplate, ui) {
    // Confirm counts its click before ending with OK, so a test can tell how often the handler
    // ran.
    On(kIdConfirm, Notify::kClicked, [this] {
      ++confirm_clicks;
      EndOk();
    });
  }

  std::string m_strName;
  // An int bound to the check box through Check.
  int m_bFlag = 0;
  int m_nNumber = 0;
  int m_nFirstPair = 0;
  int m_nSecondPair = -1;
  int confirm_clicks = 0;

 protected:
  // Only five controls are exchanged. The list view, the read-only edit 1018, the tab control and
  // the progress bar carry no data here. Each radio pair exchanges one index through its first
  // button's id.
  void DoDataExchange(DataExchange& dx) override {
    dx.Text(1010, m_strName);
    dx.Check(1011, m_bFlag);
    dx.Int(1012, m_nNumber);
    dx.Radio(1013, m_nFirstPair);
    dx.Radio(1015, m_nSecondPair);
  }
};

}  // namespace colvane::test
