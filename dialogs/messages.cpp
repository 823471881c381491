/*
 * Text helpers for message boxes, all on CP932 bytes: flattening a message to one line, breaking
 * overlong stretches, and asking the deletion question through the UiPort.
 */
#include "dialogs/messages.h"

#include <string>

#include "platform/text/cp932.h"
#include "platform/text/sjis.h"

namespace colvane {

std::string OneLineOf(std::string_view text) {
  std::string line;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '\r' || c == '\n') {
      // CR LF counts as one break, so "a\r\nb" becomes "a b", not "a  b".
      if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
      line.push_back(' ');
    } else if (sjis::IsDoubleByteAt(text, i)) {
      // Both bytes of a double-byte character are copied together, so its second byte is never
      // taken for a character of its own.
      line.append(text.substr(i, 2));
      ++i;
    } else {
      line.push_back(c);
    }
  }
  return line;
}

std::string BreakLongStretches(std::string_view text, int max_units) {
  std::string out;
  int units = 0;  // of the stretch so far
  for (std::size_t i = 0; i < text.size();) {
    const char c = text[i];
    if (c == ' ' || c == '\r' || c == '\n') {
      out.push_back(c);
      units = 0;
      ++i;
      continue;
    }
    const std::size_t width = sjis::IsDoubleByteAt(text, i) ? 2 : 1;
    // The units > 0 test keeps a character wider than max_units from getting an empty line before
    // it; with max_units 4, "ABCDE" becomes "ABCD\r\nE".
    if (units + static_cast<int>(width) > max_units && units > 0) {
      out += "\r\n";
      units = 0;
    }
    out.append(text.substr(i, width));
    units += static_cast<int>(width);
    i += width;
  }
  return out;
}

bool AskDelete(UiPort& ui, std::string_view item_text_cp932) {
  std::string text(item_text_cp932);
  text += "\r\n";
  text += cp932::Text(kMsgDeleteQuestion);
  return ui.ShowMessage(text, cp932::Text(kCaptionConfirm), MsgButtons::kYesNo, MsgIcon::kQuestion) ==
         MsgResult::kYes;
}

}  // namespace colvane
