// The in-memory templates, created by the real dialog manager: every
// control of every table comes out with its window class, id, text,
// position in dialog units, style and place in the tab order.
#include "dialogs/win32/template_builder.h"

#include <commctrl.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/win32/control_checks.h"
#include "tests/win32/dialog_tables.h"
#include "tests/win32/win32_test_util.h"

namespace colvane::win32 {
namespace {

// Handles nothing itself; returning TRUE for WM_INITDIALOG lets the dialog manager give the
// default focus, and every other message gets default handling.
INT_PTR CALLBACK QuietProc(HWND, UINT message, WPARAM, LPARAM) { return message == WM_INITDIALOG ? TRUE : FALSE; }

// Holds the built template for as long as the dialog made from it exists. built_ is declared
// first, so it is built before the constructor body uses built_.get(). hwnd_ stays null if
// creation fails, which is why every test checks hwnd() first.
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

// Runs once for each entry of DialogTables(). Registering the common controls first lets templates
// that name list-view, tab or progress controls be created.
class TemplateBuilderTest : public ::testing::TestWithParam<NamedTable> {
 protected:
  static void SetUpTestSuite() { InitCommonControlsForTests(); }
};

TEST_P(TemplateBuilderTest, EveryControlAsTheTableGivesIt) {
  CreatedDialog dialog(*GetParam().table);
  // GetLastError is printed to show why the dialog manager refused the template.
  ASSERT_NE(dialog.hwnd(), nullptr) << "error " << ::GetLastError();
  EXPECT_EQ(WindowText(dialog.hwnd()), WideOfUtf8(GetParam().table->caption));
  ExpectDialogAsTable(dialog.hwnd(), *GetParam().table);
}

TEST_P(TemplateBuilderTest, TabOrderIsTheTablesOrder) {
  CreatedDialog dialog(*GetParam().table);
  ASSERT_NE(dialog.hwnd(), nullptr);
  ExpectTabOrderAsTable(dialog.hwnd(), *GetParam().table);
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
  // The point size is converted to logical units at the screen's vertical DPI and stored as a
  // negative character height; for instance, 9 points at 96 DPI gives -MulDiv(9, 96, 72) = -12.
  EXPECT_EQ(logfont.lfHeight, -::MulDiv(kDialogFontPoints, ::GetDeviceCaps(dc, LOGPIXELSY), 72));
  // The font that stands in for "MS UI Gothic" has the glyphs of the texts.
  const HGDIOBJ old = ::SelectObject(dc, font);
  const std::wstring japanese = L"業務名ベースファイル";
  std::vector<WORD> glyphs(japanese.size());
  // With GGI_MARK_NONEXISTING_GLYPHS, any character the font lacks comes back as 0xFFFF, and the
  // loop below fails on it.
  ASSERT_NE(::GetGlyphIndicesW(dc, japanese.c_str(), static_cast<int>(japanese.size()), glyphs.data(),
                               GGI_MARK_NONEXISTING_GLYPHS),
            GDI_ERROR);
  for (WORD g : glyphs) EXPECT_NE(g, 0xFFFF);
  ::SelectObject(dc, old);
  ::ReleaseDC(dialog.hwnd(), dc);
}

// gtest names each instance after its table, so table names must be unique and usable as test
// names.
std::string TableName(const ::testing::TestParamInfo<NamedTable>& param_info) { return param_info.param.name; }

INSTANTIATE_TEST_SUITE_P(Tables, TemplateBuilderTest, ::testing::ValuesIn(DialogTables()), TableName);

}  // namespace
}  // namespace colvane::win32
