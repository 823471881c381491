// CAboutDlg: the About box (dialog 100), opened from the window menu. Unlike
// every other dialog, Enter and its OK button close it. Below the version it
// shows the job folder in use, which the folder rule may have chosen
// without the user naming it (util/job_folder.h).
#pragma once

#include <string>

#include "dialogs/dialog_base.h"
#include "dialogs/guide_chapters.h"

namespace colvane {

inline constexpr int kIdAboutJobFolder = 1050;

class CAboutDlg final : public DialogBase {
 public:
  std::string_view GuideChapter() const override { return guide::kMainWindow; }
  // `job_dir`: the job folder as CP932 path text.
  CAboutDlg(std::string job_dir, UiServices& ui, DialogBase* owner);

 protected:
  bool OnInitDialog() override;
  void OnOK() override { EndOk(); }

 private:
  std::string job_dir_;
};

}  // namespace colvane
