#include "dialogs/win32/control_factory.h"

#include <commctrl.h>

#include "dialogs/tab_stops.h"

namespace colvane::win32 {
namespace {

bool Has(const ControlSpec& spec, unsigned style) { return (spec.styles & style) != 0; }

}  // namespace

ItemStyle StyleOf(const ControlSpec& spec) {
  // A border is the sunken edge the dialog manager makes of WS_BORDER in a
  // dialog of the current look; given as that edge, it is the same on every
  // system.
  DWORD style = WS_CHILD | WS_VISIBLE;
  DWORD ex_style = 0;
  const wchar_t* window_class = WC_STATICW;
  switch (spec.kind) {
    case CtlKind::kLabel:
      style |= SS_LEFT | WS_GROUP;
      if (Has(spec, ctl::kBorder)) ex_style |= WS_EX_STATICEDGE;
      break;
    case CtlKind::kEdit:
      window_class = WC_EDITW;
      style |= ES_LEFT;
      if (Has(spec, ctl::kAutoHScroll)) style |= ES_AUTOHSCROLL;
      if (Has(spec, ctl::kReadOnly)) style |= ES_READONLY;
      if (Has(spec, ctl::kBorder)) ex_style |= WS_EX_CLIENTEDGE;
      break;
    case CtlKind::kPushButton:
      // No button is a default button: Enter belongs to the dialog.
      window_class = WC_BUTTONW;
      style |= BS_PUSHBUTTON;
      break;
    case CtlKind::kCheckBox:
      window_class = WC_BUTTONW;
      style |= BS_AUTOCHECKBOX;
      break;
    case CtlKind::kRadioButton:
      window_class = WC_BUTTONW;
      style |= BS_AUTORADIOBUTTON;
      break;
    case CtlKind::kGroupBox:
      window_class = WC_BUTTONW;
      style |= BS_GROUPBOX;
      break;
    case CtlKind::kEtchedLine:
      style |= SS_ETCHEDHORZ;
      break;
    case CtlKind::kListView:
      window_class = WC_LISTVIEWW;
      style |= LVS_REPORT;
      if (Has(spec, ctl::kSingleSelect)) style |= LVS_SINGLESEL;
      if (Has(spec, ctl::kShowSelAlways)) style |= LVS_SHOWSELALWAYS;
      if (Has(spec, ctl::kBorder)) ex_style |= WS_EX_CLIENTEDGE;
      break;
    case CtlKind::kTabControl:
      window_class = WC_TABCONTROLW;
      // Drawn behind the controls that stand on its pages.
      style |= WS_CLIPSIBLINGS;
      break;
    case CtlKind::kProgressBar:
      window_class = PROGRESS_CLASSW;
      // The bar draws its own edge in place of whatever border it is given.
      if (Has(spec, ctl::kBorder)) style |= WS_BORDER;
      break;
    case CtlKind::kPicture:
      // Our own artwork, drawn by the dialog at the control's size.
      style |= SS_OWNERDRAW;
      break;
  }
  // The stops as built (dialogs/tab_stops.h); a radio group's moves with
  // its checked button afterwards.
  if (IsTabStop(spec)) style |= WS_TABSTOP;
  if (Has(spec, ctl::kGroup)) style |= WS_GROUP;
  if (Has(spec, ctl::kDisabled)) style |= WS_DISABLED;
  return {window_class, style, ex_style};
}

DWORD DialogStyleOf(const DialogTemplate& table) {
  DWORD style = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT;
  if (table.minimize_box) style |= WS_MINIMIZEBOX;
  return style;
}

}  // namespace colvane::win32
