/*
 * Rewrites stored strings in an archive so that each one beginning with a given folder carries
 * kFolderMark instead. Every byte offset is tried as a length prefix followed by text. A match is
 * written again with a new prefix built by AppendLength, and any other byte is copied as it is.
 */
#include "support/stored_path_marks.h"

#include "support/test_support.h"

namespace colvane::test {
namespace {

// A stored string's length as the archive writes it: one byte below 255,
// else 255 and two bytes, low first.
void AppendLength(std::string& out, std::size_t n) {
  if (n < 0xFF) {
    out.push_back(static_cast<char>(n));
    return;
  }
  out.push_back('\xFF');
  out.push_back(static_cast<char>(n & 0xFF));
  out.push_back(static_cast<char>(n >> 8));
}

}  // namespace

std::optional<std::string> WithFolderMarked(std::string_view archive, std::string_view folder) {
  std::string out;
  std::size_t i = 0;
  while (i < archive.size()) {
    const auto byte = [&](std::size_t at) { return static_cast<unsigned char>(archive[at]); };
    std::size_t prefix = 1;
    std::size_t n = byte(i);
    // The three-byte form is read only when both length bytes exist. For example, FF 2C 01 gives n
    // = 0x2C | 0x01 << 8 = 300.
    if (n == 0xFF && i + 2 < archive.size()) {
      prefix = 3;
      n = byte(i + 1) | (static_cast<std::size_t>(byte(i + 2)) << 8);
    }
    const std::size_t text = i + prefix;
    if (n >= folder.size() && !folder.empty() && archive.substr(text, folder.size()) == folder) {
      // A prefix that matches the folder but promises more text than is left yields nothing.
      if (text + n > archive.size()) return std::nullopt;
      const std::string_view rest = archive.substr(text + folder.size(), n - folder.size());
      // For example, a 7-byte folder in a 12-byte string leaves 5 bytes of rest, so the new length
      // is 12 + 5 = 17.
      AppendLength(out, kFolderMark.size() + rest.size());
      out.append(kFolderMark);
      out.append(rest);
      // Jumping past the whole string keeps its own bytes from being tried as prefixes.
      i = text + n;
      continue;
    }
    out.push_back(archive[i]);
    ++i;
  }
  return out;
}

std::filesystem::path NewJobFile(std::string_view name_utf8) {
  return std::filesystem::path(COLVANE_SOURCE_DIR) / "tests" / "data" / "new_job" /
         std::filesystem::path(std::u8string(name_utf8.begin(), name_utf8.end()));
}

}  // namespace colvane::test
