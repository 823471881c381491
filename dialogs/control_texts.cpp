/*
 * Reads a control's UTF-8 text three ways: the access key marked with '&', the text as shown with
 * the marks taken out, and the text as spoken, which also drops a trailing colon and key suffix.
 * SpokenText builds on ShownText. AccessibleNameOf and AccessKeyTargetOf use these readings on a
 * DialogTemplate row and its neighbours to pick the spoken name and the row a key acts on.
 */
#include "dialogs/control_texts.h"

#include "dialogs/dialog_base.h"

namespace colvane {

char AccessKeyOf(std::string_view utf8) {
  // The loop stops before the last byte, so a trailing '&' has no key: "Save&" gives 0.
  for (std::size_t i = 0; i + 1 < utf8.size(); ++i) {
    if (utf8[i] != '&') continue;
    // "&&" consumes both bytes, so in "A&&B" the second '&' is never taken as a mark.
    if (utf8[i + 1] == '&') {
      ++i;
      continue;
    }
    const char key = utf8[i + 1];
    if (key >= 'a' && key <= 'z') return static_cast<char>(key - 'a' + 'A');
    if ((key >= 'A' && key <= 'Z') || (key >= '0' && key <= '9')) return key;
    // Only the first single '&' counts: "&あ(&N)" gives 0 and the later "&N" is not looked at.
    return 0;
  }
  return 0;
}

std::string ShownText(std::string_view utf8) {
  std::string shown;
  for (std::size_t i = 0; i < utf8.size(); ++i) {
    // The byte after a '&' is always kept, so "&&" shows one '&' and "&N" shows 'N'; a final lone
    // '&' stays.
    if (utf8[i] == '&' && i + 1 < utf8.size()) ++i;
    shown.push_back(utf8[i]);
  }
  return shown;
}

namespace {

bool EndsWith(std::string_view text, std::string_view end) {
  return text.size() >= end.size() && text.substr(text.size() - end.size()) == end;
}

// "(N)" or "（N）" at the end, N a letter or digit.
std::size_t KeySuffixLength(std::string_view text) {
  for (const auto& [open, close] : {std::pair<std::string_view, std::string_view>{"(", ")"}, {"（", "）"}}) {
    if (!EndsWith(text, close)) continue;
    const std::size_t need = open.size() + 1 + close.size();
    if (text.size() < need) continue;
    const std::string_view head = text.substr(text.size() - need, open.size());
    // Exactly one byte must sit between the brackets: "(N)" needs 1+1+1 = 3 bytes and "（N）" needs
    // 3+1+3 = 7.
    const char key = text[text.size() - close.size() - 1];
    const bool key_char = (key >= 'A' && key <= 'Z') || (key >= 'a' && key <= 'z') || (key >= '0' && key <= '9');
    if (head == open && key_char) return need;
  }
  return 0;
}

}  // namespace

std::string SpokenText(std::string_view utf8) {
  std::string text = ShownText(utf8);
  for (std::string_view colon : {":", "："}) {
    if (EndsWith(text, colon)) text.resize(text.size() - colon.size());
  }
  // The suffix is cut after the colon: "ファイル(&N):" is shown as "ファイル(N):", then becomes "ファイル(N)",
  // then "ファイル".
  text.resize(text.size() - KeySuffixLength(text));
  while (!text.empty() && text.back() == ' ') text.pop_back();
  return text;
}

std::string AccessibleNameOf(const DialogTemplate& t, std::size_t row) {
  if (row >= t.controls.size()) return {};
  const ControlSpec& spec = t.controls[row];
  if (!spec.name.empty()) return std::string(spec.name);
  switch (spec.kind) {
    case CtlKind::kLabel:
    case CtlKind::kGroupBox:
    case CtlKind::kEtchedLine:
    case CtlKind::kPicture:
      return {};
    case CtlKind::kPushButton:
    case CtlKind::kCheckBox:
    case CtlKind::kRadioButton:
      if (!spec.text.empty()) return SpokenText(spec.text);
      break;
    default:
      break;
  }
  // Other kinds, such as edits and lists, borrow the caption of the row before them; row 0 has no
  // such row.
  if (row == 0) return {};
  const ControlSpec& before = t.controls[row - 1];
  if (before.kind == CtlKind::kLabel || before.kind == CtlKind::kGroupBox) return SpokenText(before.text);
  return {};
}

int AccessKeyTargetOf(const DialogTemplate& t, std::size_t row) {
  if (row >= t.controls.size()) return -1;
  const ControlSpec& spec = t.controls[row];
  if (AccessKeyOf(spec.text) == 0) return -1;
  switch (spec.kind) {
    case CtlKind::kPushButton:
    case CtlKind::kCheckBox:
    case CtlKind::kRadioButton:
      return static_cast<int>(row);
    case CtlKind::kLabel:
    case CtlKind::kGroupBox:
      // Labels and other rows that are not tab stops are passed over until a tab stop is found.
      for (std::size_t next = row + 1; next < t.controls.size(); ++next) {
        if (IsTabStop(t.controls[next])) return static_cast<int>(next);
      }
      return -1;
    default:
      return -1;
  }
}

}  // namespace colvane
