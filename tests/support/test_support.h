// Helpers shared by the tests: temporary folders, CP932 literals, a UiPort
// that records what the core asked of the screen.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "job/records.h"
#include "platform/text/cp932.h"
#include "support/recording_ui.h"
#include "util/ui_port.h"

namespace colvane::test {

// A path from UTF-8 text and back, alike on every system: a narrow
// std::string is read in the ANSI code page on Windows, not as UTF-8.
std::filesystem::path Utf8Path(std::string_view utf8);
std::string PathUtf8(const std::filesystem::path& p);
// The file a CP932 path names (a path that the core holds).
std::filesystem::path Cp932Path(std::string_view cp932);

// A fresh folder under the system's temporary folder, removed at the end.
class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  const std::filesystem::path& path() const { return path_; }
  // The folder, or a file or folder in it (`name` is UTF-8, "/" between
  // folders), as a path and as UTF-8 text.
  std::filesystem::path Path(std::string_view name_utf8) const;
  std::string Utf8(std::string_view name_utf8 = "") const;
  // The folder as CP932 path text with a trailing separator.
  std::string Dir() const;
  // CP932 path text of a file in the folder (`name` is UTF-8).
  std::string File(std::string_view name_utf8) const;
  void Write(std::string_view name_utf8, std::string_view bytes) const;
  std::string Read(std::string_view name_utf8) const;
  bool Exists(std::string_view name_utf8) const;

 private:
  std::filesystem::path path_;
};

// CP932 bytes of a UTF-8 literal.
inline std::string Sjis(std::string_view utf8) { return cp932::Text(utf8); }

// An output item of a job: its kind ("N", "H1" .. "H5", "O"), position,
// name (UTF-8) and conversion.
inline CShuturyokuKoumokuData OutputItem(const char* kind, int pos, std::string_view name_utf8,
                                         int convert = 0) {
  CShuturyokuKoumokuData item;
  item.m_szKind = kind;
  item.m_nItemPos = pos;
  item.m_szItemName = Sjis(name_utf8);
  item.m_nConvert = convert;
  return item;
}

std::string ReadFileBytes(const std::filesystem::path& p);
void WriteFileBytes(const std::filesystem::path& p, std::string_view bytes);

// Records messages and progress; answers questions from a script, and a
// question it has no answer left for with Yes.
class RecordingUi : public RecordingUiOf<UiPort> {
 public:
  RecordingUi() : RecordingUiOf(MsgResult::kYes) {}

  void SetProgressRange(std::int64_t lower, std::int64_t upper) override;
  void SetProgressPos(std::int64_t pos) override;

  std::int64_t range_lower = 0, range_upper = 0, last_pos = 0;
  std::int64_t progress_calls = 0;
};

}  // namespace colvane::test
