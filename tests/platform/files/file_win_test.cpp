// Windows only: what the wide file API adds to the failures a user meets:
// a file another program holds without sharing it, and path text that has
// no wide form.
#include <gtest/gtest.h>
#include <windows.h>

#include "platform/files/file.h"
#include "support/test_support.h"

namespace colvane {
namespace {

using test::Sjis;
using test::TempDir;

// Holds a file open the way a program that locks its document does: no
// one else may read, write or delete it meanwhile.
class ExclusiveHold {
 public:
  explicit ExclusiveHold(const std::filesystem::path& p)
      : h_(CreateFileW(p.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING,
                       FILE_ATTRIBUTE_NORMAL, nullptr)) {}
  ~ExclusiveHold() {
    if (h_ != INVALID_HANDLE_VALUE) CloseHandle(h_);
  }
  ExclusiveHold(const ExclusiveHold&) = delete;
  ExclusiveHold& operator=(const ExclusiveHold&) = delete;
  bool ok() const { return h_ != INVALID_HANDLE_VALUE; }

 private:
  HANDLE h_;
};

TEST(WindowsFiles, AFileHeldWithoutSharingIsASharingViolation) {
  TempDir dir;
  dir.Write("売上.csv", "old\r\n");
  const std::string path = dir.File("売上.csv");
  {
    ExclusiveHold hold(dir.Path("売上.csv"));
    ASSERT_TRUE(hold.ok());
    std::string bytes;
    EXPECT_EQ(ReadWholeFile(path, bytes), kFileSharingViolation);
    AtomicFileWriter writer;
    EXPECT_EQ(writer.Open(path), kFileSharingViolation);
  }
  EXPECT_EQ(dir.Read("売上.csv"), "old\r\n");
}

TEST(WindowsFiles, BackslashPathsAndJapaneseNamesAreUsedAsTheyAre) {
  TempDir dir;
  std::filesystem::create_directory(dir.Path("業務"));
  // Backslashes throughout, as a Windows user writes the path.
  std::string path = Sjis(test::PathUtf8(dir.Path("業務").make_preferred()) + "\\表示.csv");
  ASSERT_NE(path.find('\\'), std::string::npos);
  AtomicFileWriter writer;
  ASSERT_EQ(writer.Open(path), kFileNone);
  ASSERT_EQ(writer.Write("1,2\r\n"), kFileNone);
  ASSERT_EQ(writer.Commit(), kFileNone);
  EXPECT_EQ(dir.Read("業務/表示.csv"), "1,2\r\n");
  const PathStatus status = StatPath(path);
  EXPECT_EQ(status.cause, kFileNone);
  EXPECT_TRUE(status.regular_file);
  EXPECT_EQ(status.size, 5u);
  EXPECT_TRUE(StatPath(Sjis(test::PathUtf8(dir.Path("業務")))).folder);
}

TEST(WindowsFiles, PathTextThatIsNotCp932NamesNoFile) {
  TempDir dir;
  const std::string path = dir.Dir() + "\x81";  // a lead byte alone
  std::string bytes;
  EXPECT_EQ(ReadWholeFile(path, bytes), kFileBadPath);
  AtomicFileWriter writer;
  EXPECT_EQ(writer.Open(path), kFileBadPath);
  EXPECT_EQ(StatPath(path).cause, kFileBadPath);
}

}  // namespace
}  // namespace colvane

namespace colvane {
namespace {

// The short (8.3) name Windows gives a file, or "" when it has none.
std::string ShortNameOf(const std::filesystem::path& p) {
  wchar_t buffer[MAX_PATH];
  const DWORD n = GetShortPathNameW(p.c_str(), buffer, MAX_PATH);
  if (n == 0 || n >= MAX_PATH) return {};
  const std::wstring short_name(buffer, n);
  if (short_name == p.wstring()) return {};
  return Sjis(test::PathUtf8(std::filesystem::path(short_name)));
}

// Names as Windows resolves them: a trailing dot or space is dropped, case
// is ignored, a stream is part of its file, "." and ".." steps go, and a
// short name is its long name. Files that do not exist yet are compared by
// those resolved names.
TEST(WindowsFiles, IsSameFileSeesNamesAsWindowsResolvesThem) {
  TempDir dir;
  dir.Write("出力 2026年度.csv", "old");
  std::filesystem::create_directory(dir.Path("sub"));
  std::filesystem::path folder = dir.path();
  const std::string d = Sjis(test::PathUtf8(folder.make_preferred())) + "\\";
  const struct {
    const char* what;
    std::string a, b;
    bool same;
  } cases[] = {
      {"new: trailing dot", d + "out.csv.", d + "out.csv", true},
      {"new: trailing space", d + "out.csv ", d + "out.csv", true},
      {"new: dots and spaces", d + "out.csv. .", d + "out.csv", true},
      {"new: case", d + "OUT.CSV", d + "out.csv", true},
      {"new: a stream of it", d + "out.csv:notes", d + "out.csv", true},
      {"new: its data stream", d + "out.csv::$DATA", d + "out.csv", true},
      {"new: a step back", d + "sub\\..\\out.csv", d + "out.csv", true},
      {"new: forward slashes", d + "sub/../out.csv.", d + "out.csv", true},
      {"new: another name", d + "out.csv", d + "out2.csv", false},
      {"new: a dot inside", d + "out.c.sv", d + "out.csv", false},
      {"new: another folder", d + "sub\\out.csv", d + "out.csv", false},
      {"existing: trailing dot", d + Sjis("出力 2026年度.csv."), d + Sjis("出力 2026年度.csv"), true},
      {"existing: a stream", d + Sjis("出力 2026年度.csv:notes"), d + Sjis("出力 2026年度.csv"),
       true},
      {"existing and new", d + Sjis("出力 2026年度.csv"), d + "out.csv", false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(IsSameFile(c.a, c.b), c.same) << c.what;
    EXPECT_EQ(IsSameFile(c.b, c.a), c.same) << c.what << " (reversed)";
  }
  // By a short name, where the file system gives one.
  const std::string short_name = ShortNameOf(dir.Path("出力 2026年度.csv"));
  if (!short_name.empty()) {
    EXPECT_TRUE(IsSameFile(short_name, d + Sjis("出力 2026年度.csv"))) << short_name;
    EXPECT_TRUE(IsSameFile(short_name + ".", d + Sjis("出力 2026年度.csv"))) << short_name;
  }
  const std::string short_folder = ShortNameOf(dir.path());
  if (!short_folder.empty()) {
    EXPECT_TRUE(IsSameFile(short_folder + "\\out.csv.", d + "out.csv")) << short_folder;
  }
}

}  // namespace
}  // namespace colvane
