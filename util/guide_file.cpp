#include "util/guide_file.h"

#include "platform/system/folders.h"

namespace colvane {

namespace {

constexpr std::string_view kGuideName = "guide.ja.html";

// RFC 3986's unreserved characters stay, and so does every byte that
// `keep` keeps; every other byte is appended as %XX, so that a Japanese
// folder or chapter reaches any browser.
template <typename Keep>
void AppendPercentEncoded(std::string& out, std::string_view utf8, Keep keep) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  for (std::size_t i = 0; i < utf8.size(); ++i) {
    const auto b = static_cast<unsigned char>(utf8[i]);
    const bool plain = (b >= 'A' && b <= 'Z') || (b >= 'a' && b <= 'z') || (b >= '0' && b <= '9') ||
                       b == '-' || b == '.' || b == '_' || b == '~' || keep(i, b);
    if (plain) {
      out.push_back(utf8[i]);
    } else {
      out.push_back('%');
      out.push_back(kHex[b >> 4]);
      out.push_back(kHex[b & 15]);
    }
  }
}

}  // namespace

std::string GuideFile(std::string_view program_folder) {
  if (program_folder.empty()) return {};
  const std::string dir = std::string(program_folder) + folders::Separator();
  const std::string sep(1, folders::Separator());
  const std::string places[] = {
      dir + std::string(kGuideName),  // a Windows zip or install
      dir + ".." + sep + "share" + sep + "doc" + sep + "colvane" + sep + std::string(kGuideName),  // a package
      dir + ".." + sep + "docs" + sep + std::string(kGuideName),  // the build folder
  };
  for (const std::string& place : places) {
    if (folders::IsRegularFile(place)) return place;
  }
  return {};
}

std::string GuideUrl(std::string_view guide_file, std::string_view chapter_utf8) {
  std::string path;
  // A Windows path ("C:\…") becomes "/C:/…", as a URL has it.
  if (guide_file.empty() || (guide_file.front() != '/' && guide_file.front() != '\\')) path.push_back('/');
  for (const char c : guide_file) path.push_back(c == '\\' ? '/' : c);
  std::string url("file://");
  // The separators stay, and so does a drive's colon ("file:///C:/…").
  AppendPercentEncoded(url, path, [](std::size_t i, unsigned char b) { return b == '/' || (i == 2 && b == ':'); });
  if (!chapter_utf8.empty()) {
    url.push_back('#');
    AppendPercentEncoded(url, chapter_utf8, [](std::size_t, unsigned char) { return false; });
  }
  return url;
}

}  // namespace colvane
