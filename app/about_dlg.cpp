#include "app/about_dlg.h"

#include "dialogs/pictures.h"

namespace colvane {
namespace {

constexpr ControlSpec kAboutControls[] = {
    {kIdStatic, CtlKind::kPicture, kPictureAppIcon, 11, 14, 20, 20},
    {kIdStatic, CtlKind::kLabel, "Colvane Version " COLVANE_VERSION, 40, 10, 130, 8},
    {kIdStatic, CtlKind::kLabel, "Copyright (C) 2026 Colvane", 40, 25, 130, 8},
    {kIdOk, CtlKind::kPushButton, "OK", 178, 7, 50, 14, ctl::kGroup},
};
constexpr DialogTemplate kAboutTemplate{100, "バージョン情報 Colvane", 235, 55, kAboutControls};

}  // namespace

CAboutDlg::CAboutDlg(UiServices& ui, QWidget* parent) : DialogBase(kAboutTemplate, ui, parent) {}

}  // namespace colvane
