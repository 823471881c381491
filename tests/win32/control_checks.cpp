/*
 * Checks a live Win32 dialog against the template table it was built from. Children lists the
 * child windows in z-order, and each check matches them to the table's rows by index. DluRect
 * turns a row's dialog units into client pixels, so sizes and places are compared in pixels.
 * ExpectDialogAsTable checks the client size, the frame's style bits and, for each control, its
 * class, id, text, rectangle and style bits; a TableCheck loosens the parts a dialog changes when
 * it opens. ExpectTabOrderAsTable works out the expected tab stops from the table and walks
 * GetNextDlgTabItem around them.
 */
#include "tests/win32/control_checks.h"

#include <gtest/gtest.h>

#include <string>

#include "dialogs/win32/template_builder.h"
#include "tests/win32/win32_test_util.h"

namespace colvane::win32 {

RECT DluRect(HWND dialog, int x, int y, int w, int h) {
  // Position and size are scaled each on its own, as the dialog manager
  // does; scaling the right edge instead could differ by a pixel.
  RECT origin{x, y, 0, 0};
  RECT size{0, 0, w, h};
  ::MapDialogRect(dialog, &origin);
  ::MapDialogRect(dialog, &size);
  // Because size starts at 0,0, its mapped right and bottom are the width and height in pixels,
  // added to the mapped origin.
  return RECT{origin.left, origin.top, origin.left + size.right, origin.top + size.bottom};
}

namespace {

// Gives the window class name each kind must report; labels, etched lines and pictures fall out of
// the switch to Static.
const wchar_t* ExpectedClass(CtlKind kind) {
  switch (kind) {
    case CtlKind::kEdit:
      return L"Edit";
    case CtlKind::kPushButton:
    case CtlKind::kCheckBox:
    case CtlKind::kRadioButton:
    case CtlKind::kGroupBox:
      return L"Button";
    case CtlKind::kListView:
      return L"SysListView32";
    case CtlKind::kTabControl:
      return L"SysTabControl32";
    case CtlKind::kProgressBar:
      return L"msctls_progress32";
    case CtlKind::kLabel:
    case CtlKind::kEtchedLine:
    case CtlKind::kPicture:
      break;
  }
  return L"Static";
}

}  // namespace

// GW_CHILD, then GW_HWNDNEXT, walks only the direct children in z-order; the result is empty when
// the dialog has none.
std::vector<HWND> Children(HWND dialog) {
  std::vector<HWND> out;
  for (HWND child = ::GetWindow(dialog, GW_CHILD); child != nullptr; child = ::GetWindow(child, GW_HWNDNEXT)) {
    out.push_back(child);
  }
  return out;
}

void ExpectDialogAsTable(HWND dialog, const DialogTemplate& table, const TableCheck& check) {
  RECT client{};
  ::GetClientRect(dialog, &client);
  // Mapped at origin 0,0, only right and bottom carry the expected client size.
  const RECT expected_client = DluRect(dialog, 0, 0, table.width, table.height);
  EXPECT_EQ(client.right, expected_client.right);
  EXPECT_EQ(client.bottom, expected_client.bottom);
  const LONG dialog_style = ::GetWindowLongW(dialog, GWL_STYLE);
  EXPECT_EQ((dialog_style & WS_MINIMIZEBOX) != 0, table.minimize_box);
  EXPECT_EQ(dialog_style & (WS_MAXIMIZEBOX | WS_THICKFRAME), 0);
  EXPECT_NE(dialog_style & WS_SYSMENU, 0);

  const std::vector<HWND> children = Children(dialog);
  // Rows are matched to children by index, so a count mismatch ends the check here.
  ASSERT_EQ(children.size(), table.controls.size());
  for (std::size_t i = 0; i < children.size(); ++i) {
    const ControlSpec& spec = table.controls[i];
    const HWND child = children[i];
    SCOPED_TRACE("row " + std::to_string(i) + " id " + std::to_string(spec.id));

    EXPECT_EQ(ClassName(child), ExpectedClass(spec.kind));
    // A row with kIdStatic must come back with id -1.
    EXPECT_EQ(::GetDlgCtrlID(child), spec.id == kIdStatic ? -1 : spec.id);
    // Pictures have no text to compare; edit boxes are skipped when edit_texts is off.
    if (spec.kind != CtlKind::kPicture && (check.edit_texts || spec.kind != CtlKind::kEdit)) {
      EXPECT_EQ(WindowText(child), WideOfUtf8(spec.text));
    }

    RECT actual{};
    ::GetWindowRect(child, &actual);
    ::MapWindowPoints(nullptr, dialog, reinterpret_cast<POINT*>(&actual), 2);
    const RECT expected = DluRect(dialog, spec.x, spec.y, spec.w, spec.h);
    EXPECT_EQ(actual.left, expected.left);
    EXPECT_EQ(actual.top, expected.top);
    // An etched line sizes itself to hold its two edges.
    const LONG slack = spec.kind == CtlKind::kEtchedLine ? 2 : 0;
    // With labels_fitted a label may only grow rightward; other rows must match within slack,
    // which is 2 pixels for an etched line and 0 otherwise.
    if (check.labels_fitted && spec.kind == CtlKind::kLabel) {
      EXPECT_GE(actual.right, expected.right);
    } else {
      EXPECT_NEAR(actual.right, expected.right, slack);
    }
    EXPECT_NEAR(actual.bottom, expected.bottom, slack);

    const DWORD style = static_cast<DWORD>(::GetWindowLongW(child, GWL_STYLE));
    // A progress bar and an etched line draw their own frames and set
    // their border bits themselves.
    const bool own_frame = spec.kind == CtlKind::kProgressBar || spec.kind == CtlKind::kEtchedLine;
    // WS_VISIBLE and WS_DISABLED are dropped from the required bits; the disabled state is
    // compared on its own below.
    DWORD wanted = StyleOf(spec).style & ~(own_frame ? WS_BORDER : 0) & ~(WS_VISIBLE | WS_DISABLED);
    // With enabled_states off, a radio button may have given its tab stop to the checked one of
    // its group.
    if (!check.enabled_states && spec.kind == CtlKind::kRadioButton) wanted &= ~WS_TABSTOP;
    // The controls add bits of their own (a list view its own borders);
    // every bit the table asks for is there.
    EXPECT_EQ(style & wanted, wanted) << std::hex << style << " " << wanted;
    if (check.enabled_states) {
      EXPECT_EQ((style & WS_DISABLED) != 0, (spec.styles & ctl::kDisabled) != 0);
    }
    const DWORD ex_style = static_cast<DWORD>(::GetWindowLongW(child, GWL_EXSTYLE));
    if (!own_frame) {
      EXPECT_EQ((ex_style & WS_EX_CLIENTEDGE) != 0, (spec.styles & ctl::kBorder) != 0);
    }
  }
}

void ExpectTabOrderAsTable(HWND dialog, const DialogTemplate& table) {
  const std::vector<HWND> children = Children(dialog);
  ASSERT_EQ(children.size(), table.controls.size());
  std::vector<std::size_t> expected;
  for (std::size_t i = 0; i < table.controls.size(); ++i) {
    // In a group of radio buttons the checked one holds the tab stop.
    const bool stop = table.controls[i].kind == CtlKind::kRadioButton
                          ? (::GetWindowLongW(children[i], GWL_STYLE) & WS_TABSTOP) != 0
                          : (StyleOf(table.controls[i]).style & WS_TABSTOP) != 0;
    // Disabled controls are dropped, since Tab only visits enabled stops.
    if (stop && ::IsWindowEnabled(children[i])) {
      expected.push_back(i);
    }
  }
  // Without at least one stop the modulo below would divide by zero.
  ASSERT_FALSE(expected.empty());
  for (std::size_t k = 0; k < expected.size(); ++k) {
    const HWND next = ::GetNextDlgTabItem(dialog, children[expected[k]], FALSE);
    // The modulo wraps the last stop back to the first; with three stops, the one after the third
    // is the first.
    EXPECT_EQ(next, children[expected[(k + 1) % expected.size()]]) << "after row " << expected[k];
  }
  // Passing TRUE asks for the previous stop, so Shift+Tab from the first must reach the last.
  EXPECT_EQ(::GetNextDlgTabItem(dialog, children[expected.front()], TRUE), children[expected.back()]);
}

}  // namespace colvane::win32
