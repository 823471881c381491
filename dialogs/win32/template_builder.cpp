#include "dialogs/win32/template_builder.h"

#include <commctrl.h>

#include <algorithm>
#include <cstring>
#include <cwchar>


namespace colvane::win32 {
namespace {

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
