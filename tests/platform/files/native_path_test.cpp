// The operating system's edge: a CP932 path has exactly one native name or
// none, and a native name comes back as CP932 only when it has that form.
#include "platform/files/native_path.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/files/file.h"
#include "support/test_support.h"

namespace colvane {
namespace {

using test::Sjis;

TEST(NativePath, ConvertsCp932PathsBothWaysExactly) {
  const char* const paths[] = {"/tmp/売上データ/月次.csv", "C:\\表示\\ソフト.dats", "ｶﾅ/①/～",
                               "plain/ascii.csv"};
  for (const char* utf8 : paths) {
    SCOPED_TRACE(utf8);
    const std::string sjis = Sjis(utf8);
    EXPECT_EQ(NativePath(sjis), utf8);
    EXPECT_EQ(Cp932PathOf(NativePath(sjis)), sjis);
  }
}

TEST(NativePath, RefusesBytesThatAreNotCp932InsteadOfPassingThemOn) {
  const char* const bytes[] = {
      "/tmp/\x82",          // a lone lead byte at the end
      "/tmp/\x82/a.csv",    // a lead byte followed by a separator
      "/tmp/\xE3\x81\x82",  // UTF-8 for あ read as CP932: no such sequence
      "/tmp/\xFF.csv",      // a byte CP932 does not assign
  };
  for (const char* b : bytes) {
    SCOPED_TRACE(b);
    EXPECT_EQ(NativePath(b), "");
  }
  // Every file operation refuses such a path as a bad path: nothing is
  // created under a guessed name.
  test::TempDir dir;
  std::string out;
  EXPECT_EQ(ReadWholeFileCreatingIfMissing(dir.Dir() + "\x82", out), kFileBadPath);
  AtomicFileWriter writer;
  EXPECT_EQ(writer.Open(dir.Dir() + "\xFF.csv"), kFileBadPath);
  EXPECT_TRUE(std::filesystem::is_empty(dir.path()));
}

TEST(NativePath, NativeNamesWithoutACp932FormAreRefused) {
  EXPECT_EQ(Cp932PathOf("/home/\xF0\x9F\x98\x80/jobs"), std::nullopt);  // emoji
  EXPECT_EQ(Cp932PathOf("/home/\xED\x95\x9C"), std::nullopt);           // Hangul
  EXPECT_EQ(Cp932PathOf("/home/\xE9t\xE9"), std::nullopt);              // Latin-1 bytes
  // Of two codes for one character the one Windows writes comes back, and
  // both lead to the same native name.
  EXPECT_EQ(NativePath("\xED\x40"), NativePath("\xFA\x5C"));
  EXPECT_EQ(Cp932PathOf(NativePath("\xED\x40")), std::string("\xFA\x5C"));
}

TEST(NativePath, FoldersBecomeAbsoluteCp932TextWithASeparator) {
  const std::string cwd = std::filesystem::current_path().string();
  EXPECT_EQ(Cp932FolderOf("/tmp/業務"), Sjis("/tmp/業務/"));
  EXPECT_EQ(Cp932FolderOf("/tmp/業務/"), Sjis("/tmp/業務/"));
  EXPECT_EQ(Cp932FolderOf("業務"), Cp932PathOf(cwd + "/業務/"));
  EXPECT_EQ(Cp932FolderOf("."), Cp932PathOf(cwd + "/"));
  // é has no CP932 form: the folder is refused, never read as other text
  // (its UTF-8 bytes taken as CP932 would be ﾃｩ).
  EXPECT_EQ(Cp932FolderOf("/home/andr\xC3\xA9/app"), std::nullopt);
  EXPECT_EQ(Cp932FolderOf("/home/\xF0\x9F\x98\x80/app"), std::nullopt);
}

}  // namespace
}  // namespace colvane
