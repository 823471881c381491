// CMyTool: the system's stateless utility operations, by the names every
// part of the system (runner, storage, dialogs, command line) knows them
// by. It is a front only: each rule has its one implementation in the
// header of its concern, which code may also use directly.
//   CSV text rules   util/csv_text.h (views, for hot paths that must not
//                    allocate; here as owned texts)
//   paths            util/paths.h
//   failure texts    util/failure_text.h
//
// All texts are CP932 byte strings; positions and lengths count bytes;
// field and item numbers count from 1.
#pragma once

#include <string>
#include <string_view>
#include <utility>

#include "util/csv_text.h"
#include "util/failure_text.h"
#include "util/paths.h"
#include "util/ui_port.h"

namespace colvane {

class CMyTool {
 public:
  // --- CSV text rules (util/csv_text.h) ---------------------------------
  static int GetCharKind(std::string_view text, int pos) { return csv::CharKind(text, pos); }
  static std::string GetField(std::string_view text, std::string_view sep, int n) {
    return std::string(csv::Field(text, sep, n));
  }
  static std::string GetFirstField(std::string_view sep, std::string_view text) {
    return std::string(csv::Field(text, sep, 1));
  }
  static std::string GetCsvItem(std::string_view line, int n) {
    return std::string(csv::Item(line, n));
  }
  static int CountOf(std::string_view text, std::string_view sought) {
    return csv::CountOf(text, sought);
  }
  static int ToInt(std::string_view text) { return csv::ToInt(text); }
  static std::string LineContent(std::string_view line) {
    return std::string(csv::LineContent(line));
  }

  // --- Paths (util/paths.h) ---------------------------------------------
  static std::string GetAppDir() { return paths::AppDir(); }
  static std::string GetDirPart(std::string_view path) { return paths::DirPart(path); }
  static std::string GetFileNamePart(std::string_view path) { return paths::FileNamePart(path); }
  static int FindNth(std::string_view text, std::string_view sub, int n) {
    return csv::FindNth(text, sub, n);
  }

  // --- Failure texts (util/failure_text.h) ------------------------------
  static int CheckFileException(int cause, std::string text, int show, UiPort& ui) {
    return failure_text::CheckFileCause(cause, std::move(text), show, ui);
  }
  static int CheckArchiveException(int cause, std::string text, int show, UiPort& ui) {
    return failure_text::CheckArchiveCause(cause, std::move(text), show, ui);
  }
};

}  // namespace colvane
