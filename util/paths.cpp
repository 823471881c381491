#include "util/paths.h"

#include <optional>
#include <string>
#include <string_view>

#include "platform/files/native_path.h"
#include "platform/system/folders.h"
#include "util/csv_text.h"

namespace colvane::paths {
namespace {

// Stored paths come from Windows ("\\" between folders, ":" after a drive);
// paths of this platform use "/". Both kinds of folder separator are honoured
// so that either kind of path splits where a user expects.
constexpr std::string_view kFolderSeparators[] = {"\\", "/"};
constexpr std::string_view kDriveSeparator = ":";

// Byte position of the last occurrence of `sep` that is a whole character
// (not the second byte of a double-byte character such as 表 = 95 5C), or -1.
int LastSeparator(std::string_view path, std::string_view sep) {
  const int n = csv::CountOf(path, sep);
  return n > 0 ? csv::FindNth(path, sep, n) : -1;
}

// Where the folder part of `path` ends (the last separator), or -1 when the
// path has neither a folder nor a drive.
int SplitPoint(std::string_view path) {
  int last = -1;
  for (std::string_view sep : kFolderSeparators) {
    const int pos = LastSeparator(path, sep);
    if (pos > last) last = pos;
  }
  if (last >= 0) return last;
  return LastSeparator(path, kDriveSeparator);
}

}  // namespace

std::string AppDir() {
  const std::string dir = folders::ProgramFolder();
  if (dir.empty()) return "./";
  // A folder whose name has no CP932 form cannot be held as path text: every
  // job file built from a mistranslated name would be another file.
  std::optional<std::string> cp932_dir = Cp932FolderOf(dir);
  return cp932_dir ? *std::move(cp932_dir) : std::string();
}

std::string DirPart(std::string_view path) {
  // A path that ends with its separator is all folder: the split point is
  // then its last byte, so one rule serves both cases.
  const int pos = SplitPoint(path);
  if (pos < 0) return std::string();
  return std::string(path.substr(0, static_cast<std::size_t>(pos) + 1));
}

std::string FileNamePart(std::string_view path) {
  const int pos = SplitPoint(path);
  if (pos < 0) return std::string(path);
  return std::string(path.substr(static_cast<std::size_t>(pos) + 1));
}

}  // namespace colvane::paths
