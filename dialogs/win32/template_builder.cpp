#include "dialogs/win32/template_builder.h"

#include <commctrl.h>

#include <algorithm>
#include <cstring>
#include <cwchar>

#include "dialogs/screen_fit.h"
#include "dialogs/tab_stops.h"

namespace colvane::win32 {
namespace {

bool Has(const ControlSpec& spec, unsigned style) { return (spec.styles & style) != 0; }

// Appends to a byte image that is later copied into DWORD-aligned storage.
class Writer {
 public:
  void Word(WORD w) { Raw(&w, sizeof w); }
  void Dword(DWORD d) { Raw(&d, sizeof d); }
  void Short(short s) { Raw(&s, sizeof s); }
  void Byte(BYTE b) { Raw(&b, sizeof b); }
  void Text(const std::wstring& text) {
    Raw(text.c_str(), (text.size() + 1) * sizeof(wchar_t));
  }
  void Align(std::size_t to) {
    while (bytes_.size() % to != 0) bytes_.push_back(0);
  }
  const std::vector<BYTE>& bytes() const { return bytes_; }

 private:
  void Raw(const void* p, std::size_t n) {
    const auto* b = static_cast<const BYTE*>(p);
    bytes_.insert(bytes_.end(), b, b + n);
  }
  std::vector<BYTE> bytes_;
};

short Dlu(int v) { return static_cast<short>(v); }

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

namespace {

// The dialog manager's base units of the template's font at `points`: the
// average width of the Latin letters and the height of a line, in pixels.
SIZE BaseUnitsAt(int points) {
  SIZE units{8, 16};
  const HDC dc = ::GetDC(nullptr);
  LOGFONTW font{};
  font.lfHeight = -::MulDiv(points, ::GetDeviceCaps(dc, LOGPIXELSY), 72);
  font.lfWeight = FW_NORMAL;
  font.lfCharSet = SHIFTJIS_CHARSET;
  wcsncpy(font.lfFaceName, kDialogFontFace, LF_FACESIZE - 1);
  const HFONT handle = ::CreateFontIndirectW(&font);
  const HGDIOBJ old = ::SelectObject(dc, handle);
  TEXTMETRICW metrics{};
  SIZE letters{};
  static constexpr wchar_t kLetters[] = L"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
  if (::GetTextMetricsW(dc, &metrics) && ::GetTextExtentPoint32W(dc, kLetters, 52, &letters)) {
    units = {(letters.cx / 26 + 1) / 2, metrics.tmHeight};
  }
  ::SelectObject(dc, old);
  ::DeleteObject(handle);
  ::ReleaseDC(nullptr, dc);
  return units;
}

}  // namespace

int FittingFontPoints(const DialogTemplate& table, HWND owner) {
  MONITORINFO monitor{};
  monitor.cbSize = sizeof monitor;
  if (!::GetMonitorInfoW(::MonitorFromWindow(owner, MONITOR_DEFAULTTOPRIMARY), &monitor)) return kDialogFontPoints;
  const PixelSize room{static_cast<int>(monitor.rcWork.right - monitor.rcWork.left),
                       static_cast<int>(monitor.rcWork.bottom - monitor.rcWork.top)};
  const int frame_x = 2 * ::GetSystemMetrics(SM_CXFIXEDFRAME);
  const int frame_y = 2 * ::GetSystemMetrics(SM_CYFIXEDFRAME) + ::GetSystemMetrics(SM_CYCAPTION);
  int points = kDialogFontPoints;
  while (points > static_cast<int>(kSmallestDialogPoints)) {
    const SIZE units = BaseUnitsAt(points);
    const PixelSize need{::MulDiv(table.width, units.cx, 4) + frame_x, ::MulDiv(table.height, units.cy, 8) + frame_y};
    const double fitting = FittingPoints(points, need, room);
    if (fitting >= points) break;
    // The template holds whole points; at least one less each round.
    points = std::min(points - 1, static_cast<int>(fitting));
  }
  return std::max(points, static_cast<int>(kSmallestDialogPoints));
}

BuiltTemplate::BuiltTemplate(const DialogTemplate& table, int points) {
  Writer w;
  w.Word(1);        // dlgVer
  w.Word(0xFFFF);   // signature: the extended form
  w.Dword(0);       // helpID
  // A window with a minimise box is a main window: it has its own button on
  // the task bar.
  w.Dword(table.minimize_box ? WS_EX_APPWINDOW : 0);
  w.Dword(DialogStyleOf(table));
  w.Word(static_cast<WORD>(table.controls.size()));
  w.Short(0);
  w.Short(0);
  w.Short(Dlu(table.width));
  w.Short(Dlu(table.height));
  w.Word(0);  // no menu
  w.Word(0);  // the dialog manager's own window class
  w.Text(WideOfUtf8(table.caption));
  w.Word(static_cast<WORD>(points));
  w.Word(FW_NORMAL);
  w.Byte(FALSE);             // italic
  w.Byte(SHIFTJIS_CHARSET);  // the font's character set
  w.Text(kDialogFontFace);

  for (const ControlSpec& spec : table.controls) {
    w.Align(sizeof(DWORD));
    const ItemStyle item = StyleOf(spec);
    w.Dword(0);  // helpID
    w.Dword(item.ex_style);
    w.Dword(item.style);
    w.Short(Dlu(spec.x));
    w.Short(Dlu(spec.y));
    w.Short(Dlu(spec.w));
    w.Short(Dlu(spec.h));
    // Unnamed controls get the resource compiler's IDC_STATIC (-1), so that
    // no label answers to GetDlgItem(0).
    w.Dword(spec.id == kIdStatic ? static_cast<DWORD>(-1) : static_cast<DWORD>(spec.id));
    w.Text(item.window_class);
    w.Text(spec.kind == CtlKind::kPicture ? std::wstring() : WideOfUtf8(spec.text));
    w.Word(0);  // no creation data
  }

  bytes_ = w.bytes().size();
  words_.assign((bytes_ + sizeof(DWORD) - 1) / sizeof(DWORD), 0);
  std::memcpy(words_.data(), w.bytes().data(), bytes_);
}

}  // namespace colvane::win32
