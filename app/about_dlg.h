// CAboutDlg: the About box (dialog 100), opened from the window menu. Unlike
// every other dialog, Enter and its OK button close it.
#pragma once

#include "dialogs/dialog_base.h"

namespace colvane {

class CAboutDlg final : public DialogBase {
  Q_OBJECT

 public:
  CAboutDlg(UiServices& ui, QWidget* parent);

 protected:
  void OnOK() override { EndOk(); }
};

}  // namespace colvane
