#include "app/about_dlg.h"

#include <utility>

#include "dialogs/picture_names.h"

namespace colvane {
namespace {

constexpr ControlSpec kAboutControls[] = {
    {kIdStatic, CtlKind::kPicture, kPictureAppIcon, 11, 14, 20, 20},
    {kIdStatic, CtlKind::kLabel, "Colvane バージョン " COLVANE_VERSION, 40, 10, 130, 8},
    {kIdStatic, CtlKind::kLabel, "Copyright (C) 2026 Colvane", 40, 25, 130, 8},
    {kIdOk, CtlKind::kPushButton, "OK", 178, 7, 50, 14, ctl::kGroup},
    {kIdStatic, CtlKind::kLabel, "業務フォルダ:", 11, 44, 120, 8},
    // Read-only, and in the tab order after OK so that a keyboard user can
    // scroll a long path and copy it; OK still takes the focus first, and
    // Enter closes the box from either.
    {kIdAboutJobFolder, CtlKind::kEdit, "", 11, 54, 217, 12, ctl::kBorder | ctl::kAutoHScroll | ctl::kReadOnly},
};
constexpr DialogTemplate kAboutTemplate{100, "バージョン情報 Colvane", 235, 74, kAboutControls};

}  // namespace

CAboutDlg::CAboutDlg(std::string job_dir, UiServices& ui, DialogBase* owner)
    : DialogBase(kAboutTemplate, ui, owner), job_dir_(std::move(job_dir)) {}

bool CAboutDlg::OnInitDialog() {
  const bool focus_default = DialogBase::OnInitDialog();
  Edit(kIdAboutJobFolder)->SetText(job_dir_);
  return focus_default;
}

}  // namespace colvane
