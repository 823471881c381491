// The chapter each window's F1 opens is a heading of the guide, by the id the
// guide's HTML page gives it (scripts/guide_html.py: letters and digits of
// any script, "-" and "_" stay, spaces become "-", other marks go); and the
// guide's address is a file URL a browser takes from any folder.
#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <sstream>
#include <string>

#include "dialogs/guide_chapters.h"
#include "util/guide_file.h"

namespace colvane {
namespace {

// A heading's id, for headings whose marks are ASCII (the guide's are).
std::string IdOf(std::string heading) {
  std::string id;
  for (char c : heading) {
    const auto b = static_cast<unsigned char>(c);
    if (b >= 0x80 || (b >= '0' && b <= '9') || (b >= 'a' && b <= 'z') || c == '-' || c == '_') {
      id.push_back(c);
    } else if (b >= 'A' && b <= 'Z') {
      id.push_back(static_cast<char>(b - 'A' + 'a'));
    } else if (c == ' ') {
      id.push_back('-');
    }
  }
  return id;
}

TEST(GuideChapters, EveryWindowsChapterIsAHeadingOfTheGuide) {
  std::ifstream guide(std::string(COLVANE_SOURCE_DIR) + "/docs/guide.ja.md", std::ios::binary);
  ASSERT_TRUE(guide) << "docs/guide.ja.md";
  std::set<std::string> ids;
  bool in_code = false;
  for (std::string line; std::getline(guide, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.rfind("```", 0) == 0) in_code = !in_code;
    if (in_code || line.rfind('#', 0) != 0) continue;
    const std::size_t text = line.find_first_not_of('#');
    if (text == std::string::npos || line[text] != ' ') continue;
    ids.insert(IdOf(line.substr(text + 1)));
  }
  for (std::string_view chapter : guide::kAll) {
    EXPECT_TRUE(ids.count(std::string(chapter)) == 1) << chapter;
  }
}

TEST(GuideUrl, AFileAddressWithThePathAndTheChapterEncoded) {
  const struct {
    const char* file;
    const char* chapter;
    const char* url;
  } cases[] = {
      {"/usr/share/doc/colvane/guide.ja.html", "", "file:///usr/share/doc/colvane/guide.ja.html"},
      {"/usr/share/doc/colvane/guide.ja.html", "8-並び替え設定",
       "file:///usr/share/doc/colvane/guide.ja.html#8-%E4%B8%A6%E3%81%B3%E6%9B%BF%E3%81%88%E8%A8%AD%E5%AE%9A"},
      {"/home/a b/guide.ja.html", "x", "file:///home/a%20b/guide.ja.html#x"},
      {"C:\\Users\\山田\\Colvane\\guide.ja.html", "",
       "file:///C:/Users/%E5%B1%B1%E7%94%B0/Colvane/guide.ja.html"},
      {"\\\\server\\share\\guide.ja.html", "", "file:////server/share/guide.ja.html"},
  };
  for (const auto& c : cases) EXPECT_EQ(GuideUrl(c.file, c.chapter), c.url) << c.file;
}

}  // namespace
}  // namespace colvane
