// CMyTool: the system's stateless utility operations. CSV text rules,
// paths and the failure texts all live here so that every part of the
// system (runner, storage, dialogs, command line) splits text, names files
// and words failures in exactly one way.
//
// All texts are CP932 byte strings; positions and lengths count bytes;
// field and item numbers count from 1.
#pragma once

#include <string>
#include <string_view>

namespace colvane {

class UiPort;

inline constexpr std::string_view kAppName = "Colvane";

class CMyTool {
 public:
  // --- CSV text rules (util/csv_text.cpp) -------------------------------
  // 0 not printable or outside the text, 1 printable single byte,
  // 2 lead byte, 3 trail byte of a double-byte character.
  static int GetCharKind(std::string_view text, int pos);
  // Field n of `text` cut at `sep`; a number outside the fields gives the
  // last field. A pair of double quotes enclosing the field is removed.
  static std::string GetField(std::string_view text, std::string_view sep, int n);
  static std::string GetFirstField(std::string_view sep, std::string_view text);
  // Item n of a comma-separated line (cut before CR LF, then before CR CR).
  static std::string GetCsvItem(std::string_view line, int n);
  // Occurrences of `sought`, overlapping ones each, never starting on a
  // trail byte.
  static int CountOf(std::string_view text, std::string_view sought);
  // The decimal value at the start of the text: blanks, sign, digits.
  // Saturates at the int range.
  static int ToInt(std::string_view text);
  // What a line read through its LF becomes: the text before the first
  // CR LF, then before the first CR (each step removing enclosing quotes).
  static std::string LineContent(std::string_view line);

  // --- Paths (util/paths.cpp) ------------------------------------------
  // Folder of the running executable, with a trailing separator; "" when
  // its name has no CP932 form (the caller says so and uses no job folder).
  static std::string GetAppDir();
  static std::string GetDirPart(std::string_view path);
  static std::string GetFileNamePart(std::string_view path);
  static int FindNth(std::string_view text, std::string_view sub, int n);

  // --- Failure texts (util/failure_text.cpp) ---------------------------
  // Append the cause's text to `text`, show it (when `show` is 1) and
  // return 0 (FALSE) for a known cause; return 1 (TRUE) and show nothing
  // for cause 0 or a cause outside the table.
  static int CheckFileException(int cause, std::string text, int show, UiPort& ui);
  static int CheckArchiveException(int cause, std::string text, int show, UiPort& ui);
};

}  // namespace colvane
