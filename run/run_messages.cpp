/*
 * Builds the CP932 texts a stopped run shows, and shows them. Labels and formats are written in
 * UTF-8 and converted with cp932::Text. Paths, already CP932, go through ShownText before they are
 * appended. Formats are converted before snprintf fills in the numbers. StopRun pairs
 * ShowRunStopped with a false result, so a check can end with return StopRun(...).
 */
#include "run/run_messages.h"

#include <cstdio>

#include "platform/files/file.h"
#include "platform/text/cp932.h"
#include "util/my_tool.h"
#include "util/shown_text.h"
#include "util/ui_port.h"

namespace colvane {

namespace {

std::string WithPath(std::string_view label_utf8, std::string_view cp932_path) {
  // The label is converted to CP932, and the path is appended through ShownText with no separator.
  std::string text = cp932::Text(label_utf8);
  text.append(ShownText(cp932_path));
  return text;
}

// `format_utf8` holds only ASCII conversions, so formatting after the
// conversion to CP932 cannot split a character.
template <typename... Args>
std::string Formatted(std::string_view format_utf8, Args... args) {
  const std::string format = cp932::Text(format_utf8);
  char buffer[256];
  std::snprintf(buffer, sizeof buffer, format.c_str(), args...);
  return buffer;
}

}  // namespace

std::string OpenErrorText(std::string_view cp932_path) {
  return WithPath("ファイルオープンエラー:", cp932_path);
}

std::string OutputOpenErrorText(std::string_view cp932_path) {
  std::string text = OpenErrorText(cp932_path);
  // The folder as the writer meets it: a link's target's folder.
  const ReplaceCheck target = CheckReplace(cp932_path);
  // The folder line is added only when the replace check blames the folder and that folder exists
  // as a directory. Otherwise the text is OpenErrorText alone.
  if (target.in_folder && !target.folder.empty() &&
      GetFileKind(target.folder) == FileKind::kDirectory) {
    text += '\n';
    text += WithPath("出力先のフォルダーに新しいファイルを作れません:", target.folder);
  }
  return text;
}

std::string WriteErrorText(std::string_view cp932_path) {
  return WithPath("ファイル書き込みエラー:", cp932_path);
}

std::string EmptyBaseText(std::string_view cp932_path) {
  return WithPath("ベースファイルが空のため、１行目をタイトル行として処理できません:", cp932_path);
}

// For example, a count of 5 with 3 items gives "出力項目数（5）と出力項目（3 件）が一致しません。…".
std::string ItemCountText(int count, std::size_t items) {
  return Formatted("出力項目数（%d）と出力項目（%zu 件）が一致しません。レイアウトを設定し直してください。",
                   count, items);
}

std::string MissingAdditionalFileText(int item_index, int file_no) {
  // The item is shown 1-based and padded to three digits: item_index 4 with file 2 reads "出力項目 005
  // が使う付加ファイル 2 …".
  return Formatted("出力項目 %03d が使う付加ファイル %d が設定されていません。", item_index + 1,
                   file_no);
}

std::string NotRegularInputText(std::string_view cp932_path) {
  return WithPath("通常のファイルではないため、読み込めません:", cp932_path);
}

std::string NotRegularOutputText(std::string_view cp932_path) {
  return WithPath("通常のファイルではないため、出力ファイルにできません:", cp932_path);
}

namespace {

// "<written> が <role> と同じファイルのため、出力できません。" and both paths.
std::string SameFileText(std::string_view written_utf8, std::string_view role_utf8,
                         std::string_view cp932_written, std::string_view cp932_other) {
  const std::string written = cp932::Text(written_utf8);
  const std::string role = cp932::Text(role_utf8);
  // Produces three lines: the sentence, then "label:path" for the written file, then the same for
  // the other file.
  std::string text = written + cp932::Text("が");
  text += role;
  text += cp932::Text("と同じファイルのため、出力できません。\n");
  text += written;
  text += ':';
  text.append(cp932_written);
  text += '\n';
  text += role;
  text += ':';
  text.append(ShownText(cp932_other));
  return text;
}

}  // namespace

std::string SameAsOutputText(std::string_view role_utf8, std::string_view cp932_output,
                             std::string_view cp932_other) {
  return SameFileText("出力ファイル", role_utf8, cp932_output, cp932_other);
}

std::string SameAsReportText(std::string_view role_utf8, std::string_view cp932_report,
                             std::string_view cp932_other) {
  return SameFileText("レポートファイル", role_utf8, cp932_report, cp932_other);
}

std::string OutOfMemoryText(std::string_view cp932_path) {
  return WithPath("メモリが不足したため、処理を中断しました:", cp932_path);
}

std::string NoCp932FormText(std::string_view cp932_path, std::size_t line, char32_t character) {
  // %04X pads to at least four hex digits, so 0x3042 shows as U+3042 and 0x1F600 as U+1F600.
  std::string text = Formatted("%zu 行目の文字 U+%04X はシフトJISにないため処理できません:", line,
                               static_cast<unsigned>(character));
  return text.append(ShownText(cp932_path));
}

std::string IllFormedInputText(std::string_view cp932_path, std::size_t line,
                               std::string_view encoding_name) {
  std::string text =
      Formatted("%zu 行目が %.*s として正しくないため処理できません:", line,
                static_cast<int>(encoding_name.size()), encoding_name.data());
  return text.append(ShownText(cp932_path));
}

std::string NoOutputFormText(std::string_view cp932_path, std::size_t line,
                             std::string_view encoding_name) {
  std::string text = Formatted("出力の %zu 行目に %.*s に変換できないバイトがあるため書き込めません:",
                               line, static_cast<int>(encoding_name.size()), encoding_name.data());
  return text.append(ShownText(cp932_path));
}

void ShowRunStopped(UiPort& ui, std::string_view text) {
  // Every stop message uses the caption "処理中断", an OK button and the error icon. StopTextUi
  // depends on that icon to keep the text as the run's failure.
  ui.ShowMessage(text, cp932::Text("処理中断"), MsgButtons::kOk, MsgIcon::kError);
}

bool StopRun(UiPort& ui, std::string_view text) {
  ShowRunStopped(ui, text);
  return false;
}

}  // namespace colvane
