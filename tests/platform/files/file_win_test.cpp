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
