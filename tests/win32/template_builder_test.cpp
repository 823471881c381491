// The in-memory templates, created by the real dialog manager: every
// control of every table comes out with its window class, id, text,
// position in dialog units, style and place in the tab order.
#include "dialogs/win32/template_builder.h"

#include <commctrl.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/win32/dialog_tables.h"
#include "tests/win32/win32_test_util.h"

namespace colvane::win32 {
namespace {

INT_PTR CALLBACK QuietProc(HWND, UINT message, WPARAM, LPARAM) { return message == WM_INITDIALOG ? TRUE : FALSE; }

class CreatedDialog {
 public:
  explicit CreatedDialog(const DialogTemplate& table) : built_(table) {
    hwnd_ = ::CreateDialogIndirectParamW(::GetModuleHandleW(nullptr), built_.get(), nullptr, QuietProc, 0);
  }
  ~CreatedDialog() {
    if (hwnd_ != nullptr) ::DestroyWindow(hwnd_);
  }
  CreatedDialog(const CreatedDialog&) = delete;
  CreatedDialog& operator=(const CreatedDialog&) = delete;
  HWND hwnd() const { return hwnd_; }

 private:
  BuiltTemplate built_;
  HWND hwnd_ = nullptr;
};

std::vector<HWND> Children(HWND dialog) {
  std::vector<HWND> out;
  for (HWND child = ::GetWindow(dialog, GW_CHILD); child != nullptr; child = ::GetWindow(child, GW_HWNDNEXT)) {
    out.push_back(child);
  }
  return out;
}

RECT DluRect(HWND dialog, int x, int y, int w, int h) {
  // Position and size are scaled each on its own, as the dialog manager
  // does; scaling the right edge instead could differ by a pixel.
  RECT origin{x, y, 0, 0};
  RECT size{0, 0, w, h};
  ::MapDialogRect(dialog, &origin);
  ::MapDialogRect(dialog, &size);
  return RECT{origin.left, origin.top, origin.left + size.right, origin.top + size.bottom};
}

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

class TemplateBuilderTest : public ::testing::TestWithParam<NamedTable> {
 protected:
  static void SetUpTestSuite() { InitCommonControlsForTests(); }
};

TEST_P(TemplateBuilderTest, EveryControlAsTheTableGivesIt) {
  const DialogTemplate& table = *GetParam().table;
  CreatedDialog dialog(table);
  ASSERT_NE(dialog.hwnd(), nullptr) << "error " << ::GetLastError();

  EXPECT_EQ(WindowText(dialog.hwnd()), WideOfUtf8(table.caption));
  RECT client{};
  ::GetClientRect(dialog.hwnd(), &client);
  const RECT expected_client = DluRect(dialog.hwnd(), 0, 0, table.width, table.height);
  EXPECT_EQ(client.right, expected_client.right);
  EXPECT_EQ(client.bottom, expected_client.bottom);
  const LONG dialog_style = ::GetWindowLongW(dialog.hwnd(), GWL_STYLE);
  EXPECT_EQ((dialog_style & WS_MINIMIZEBOX) != 0, table.minimize_box);
  EXPECT_EQ(dialog_style & (WS_MAXIMIZEBOX | WS_THICKFRAME), 0);
  EXPECT_NE(dialog_style & WS_SYSMENU, 0);

  const std::vector<HWND> children = Children(dialog.hwnd());
  ASSERT_EQ(children.size(), table.controls.size());
  for (std::size_t i = 0; i < children.size(); ++i) {
    const ControlSpec& spec = table.controls[i];
    const HWND child = children[i];
    SCOPED_TRACE("row " + std::to_string(i) + " id " + std::to_string(spec.id));

    EXPECT_EQ(ClassName(child), ExpectedClass(spec.kind));
    EXPECT_EQ(::GetDlgCtrlID(child), spec.id == kIdStatic ? -1 : spec.id);
    if (spec.kind != CtlKind::kPicture) {
      EXPECT_EQ(WindowText(child), WideOfUtf8(spec.text));
    }

    RECT actual{};
    ::GetWindowRect(child, &actual);
    ::MapWindowPoints(nullptr, dialog.hwnd(), reinterpret_cast<POINT*>(&actual), 2);
    const RECT expected = DluRect(dialog.hwnd(), spec.x, spec.y, spec.w, spec.h);
    EXPECT_EQ(actual.left, expected.left);
    EXPECT_EQ(actual.top, expected.top);
    // An etched line sizes itself to hold its two edges.
    const LONG slack = spec.kind == CtlKind::kEtchedLine ? 2 : 0;
    EXPECT_NEAR(actual.right, expected.right, slack);
    EXPECT_NEAR(actual.bottom, expected.bottom, slack);

    const DWORD style = static_cast<DWORD>(::GetWindowLongW(child, GWL_STYLE));
    // A progress bar and an etched line draw their own frames and set
    // their border bits themselves.
    const bool own_frame = spec.kind == CtlKind::kProgressBar || spec.kind == CtlKind::kEtchedLine;
    const DWORD wanted = StyleOf(spec).style & ~(own_frame ? WS_BORDER : 0);
    // The controls add bits of their own (a list view its own borders);
    // every bit the table asks for is there.
    EXPECT_EQ(style & wanted & ~WS_VISIBLE, wanted & ~WS_VISIBLE) << std::hex << style << " " << wanted;
    EXPECT_EQ((style & WS_DISABLED) != 0, (spec.styles & ctl::kDisabled) != 0);
    const DWORD ex_style = static_cast<DWORD>(::GetWindowLongW(child, GWL_EXSTYLE));
    if (!own_frame) {
      EXPECT_EQ((ex_style & WS_EX_CLIENTEDGE) != 0, (spec.styles & ctl::kBorder) != 0);
    }
  }
}

TEST_P(TemplateBuilderTest, TabOrderIsTheTablesOrder) {
  const DialogTemplate& table = *GetParam().table;
  CreatedDialog dialog(table);
  ASSERT_NE(dialog.hwnd(), nullptr);

  std::vector<int> expected;
  for (std::size_t i = 0; i < table.controls.size(); ++i) {
    if ((StyleOf(table.controls[i]).style & (WS_TABSTOP | WS_DISABLED)) == WS_TABSTOP) {
      expected.push_back(static_cast<int>(i));
    }
  }
  ASSERT_FALSE(expected.empty());
  const std::vector<HWND> children = Children(dialog.hwnd());
  // Tab from each stop lands on the next; Shift+Tab from the first wraps to
  // the last.
  for (std::size_t k = 0; k < expected.size(); ++k) {
    const HWND from = children[expected[k]];
    const HWND next = ::GetNextDlgTabItem(dialog.hwnd(), from, FALSE);
    EXPECT_EQ(next, children[expected[(k + 1) % expected.size()]]) << "after row " << expected[k];
  }
  EXPECT_EQ(::GetNextDlgTabItem(dialog.hwnd(), children[expected.front()], TRUE), children[expected.back()]);
}

TEST_P(TemplateBuilderTest, DrawnInTheTemplatesFontWithJapaneseGlyphs) {
  const DialogTemplate& table = *GetParam().table;
  CreatedDialog dialog(table);
  ASSERT_NE(dialog.hwnd(), nullptr);
  const auto font = reinterpret_cast<HFONT>(::SendMessageW(dialog.hwnd(), WM_GETFONT, 0, 0));
  ASSERT_NE(font, nullptr);
  LOGFONTW logfont{};
  ASSERT_NE(::GetObjectW(font, sizeof logfont, &logfont), 0);
  EXPECT_STREQ(logfont.lfFaceName, kDialogFontFace);
  const HDC dc = ::GetDC(dialog.hwnd());
  EXPECT_EQ(logfont.lfHeight, -::MulDiv(kDialogFontPoints, ::GetDeviceCaps(dc, LOGPIXELSY), 72));
  // The font that stands in for "MS UI Gothic" has the glyphs of the texts.
  const HGDIOBJ old = ::SelectObject(dc, font);
  const std::wstring japanese = L"業務名ベースファイル";
  std::vector<WORD> glyphs(japanese.size());
  ASSERT_NE(::GetGlyphIndicesW(dc, japanese.c_str(), static_cast<int>(japanese.size()), glyphs.data(),
                               GGI_MARK_NONEXISTING_GLYPHS),
            GDI_ERROR);
  for (WORD g : glyphs) EXPECT_NE(g, 0xFFFF);
  ::SelectObject(dc, old);
  ::ReleaseDC(dialog.hwnd(), dc);
}

std::string TableName(const ::testing::TestParamInfo<NamedTable>& param_info) { return param_info.param.name; }

INSTANTIATE_TEST_SUITE_P(Tables, TemplateBuilderTest, ::testing::ValuesIn(DialogTables()), TableName);

}  // namespace
}  // namespace colvane::win32
