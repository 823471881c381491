#include "dialogs/messages.h"

#include <string>

#include "platform/text/cp932.h"

namespace colvane {

bool AskDelete(UiPort& ui, std::string_view item_text_cp932) {
  std::string text(item_text_cp932);
  text += "\r\n";
  text += cp932::Text(kMsgDeleteQuestion);
  return ui.ShowMessage(text, cp932::Text(kCaptionConfirm), MsgButtons::kYesNo, MsgIcon::kQuestion) ==
         MsgResult::kYes;
}

}  // namespace colvane
