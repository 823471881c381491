// Texts and questions that more than one window shows. Literals are UTF-8;
// they become CP932 where they meet the UiPort.
#pragma once

#include <string>
#include <string_view>

#include "util/ui_port.h"

namespace colvane {

inline constexpr std::string_view kCaptionWarning = "警告";
inline constexpr std::string_view kCaptionError = "エラー";
inline constexpr std::string_view kCaptionConfirm = "確認";
inline constexpr std::string_view kMsgDeleteQuestion = "本当に削除してよろしいか？";
// The platform's own prompt when a number box holds no number.
inline constexpr std::string_view kMsgIntegerPrompt = "整数を入力してください。";
inline constexpr std::string_view kMsgUnencodableText =
    "入力された文字列に Shift-JIS で表せない文字が含まれています。";
inline constexpr std::string_view kMsgUnencodablePath =
    "選択されたファイルのパスに Shift-JIS で表せない文字が含まれています。";

// A message's text as one line, for what a screen reader reads of it: each
// line break (CR LF, LF or CR) becomes one space, so that no break is
// spelled out. CP932 in and out; the text shown keeps its breaks.
std::string OneLineOf(std::string_view text);

// The text with a line break put into every stretch without a space or a
// line break that is wider than `max_units` (a single-byte character one
// unit, a double-byte character two, never split): a message box wraps at
// spaces only, and a long name or path would widen it past the screen.
// CP932 in and out.
std::string BreakLongStretches(std::string_view text, int max_units);

// The deletion question: the item's text (CP932), CR LF, the question;
// caption "確認", Yes and No, question icon. True when answered Yes.
bool AskDelete(UiPort& ui, std::string_view item_text_cp932);

}  // namespace colvane
