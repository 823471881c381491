/*
 * Tests that CGyoumuStore::SaveJob writes job files byte for byte and reports failures. Each test
 * builds a TempDir, a RecordingUi that captures every message shown, and a store rooted in that
 * folder, then fills the store's fields and calls SaveJob with a file path. SaveJob returns 1 when
 * the file is written and 0 otherwise. Written bytes are compared with stored references
 * (Example82Bytes, or test::JobFile for the k102 layout). On success no message may appear; on an
 * open failure exactly one warning appears, naming the path, "Open" and a cause.
 */
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>

#include "job/store.h"
#include "support/stored_bytes.h"
#include "support/test_support.h"

namespace colvane {
namespace {

using test::Bytes;
using test::JobVersion;
using test::RecordingUi;
using test::Sjis;
using test::TempDir;

// Narrows each int to a char, so values from 0x80 to 0xFF give the matching raw byte rather than a
// character.
std::string Hex(std::initializer_list<int> bytes) {
  std::string out;
  for (int b : bytes) out.push_back(static_cast<char>(b));
  return out;
}

TEST(SaveJob, WritesTheSmallestJobAsTheEightyTwoByteExample) {
  TempDir dir;
  RecordingUi ui;
  CGyoumuStore store(dir.Dir(), ui);
  // Only the two file paths are set; every other job field keeps its default, which is what makes
  // this the smallest job.
  store.m_data.m_szInputFile = "C:\\a.csv";
  store.m_data.m_szOutputFile = "C:\\b.csv";
  ASSERT_EQ(store.SaveJob(dir.File("a.dats")), 1);
  const std::string expected = test::Example82Bytes();
  // Checking the reference's length first keeps a wrong reference from passing as a file mismatch.
  ASSERT_EQ(expected.size(), 82u);
  EXPECT_EQ(dir.Read("a.dats"), expected);
  EXPECT_TRUE(ui.messages.empty());
}

TEST(SaveJob, PrefixesAThreeHundredBytePathWithFF2C01) {
  TempDir dir;
  RecordingUi ui;
  CGyoumuStore store(dir.Dir(), ui);
  // A 300-byte path, longer than the shorter paths the other tests use, so the written path needs
  // the prefix.
  const std::string path(300, 'q');
  store.m_data.m_szInputFile = path;
  ASSERT_EQ(store.SaveJob(dir.File("long.dats")), 1);
  const std::string bytes = dir.Read("long.dats");
  // Version (8 bytes) and the empty job name (1) come first.
  EXPECT_EQ(bytes.substr(9, 3), Hex({0xFF, 0x2C, 0x01}));
  EXPECT_EQ(bytes.substr(12, 300), path);
  // The whole file must also equal the k102 builder's output with no additional files, so the
  // builder and SaveJob agree on this prefix.
  EXPECT_EQ(bytes, test::JobFile(JobVersion::k102, store.m_data, {}).str());
}

// Every field, Japanese text, additional files and items: the bytes are the
// format's, the store is left as it was, and saving again changes nothing.
TEST(SaveJob, WritesEveryValueInFileOrderAndLeavesTheStoreAlone) {
  TempDir dir;
  RecordingUi ui;
  CGyoumuStore store(dir.Dir(), ui);
  store.m_data = test::RichJob();
  store.m_arrHukaFiles = test::RichHukaFiles();
  store.m_arrJobList = {{"a", "b"}};
  // Copies taken before saving, so the checks below can prove that SaveJob changed neither the job
  // data nor the additional files.
  const CGyoumuData data_before = store.m_data;
  const auto files_before = store.m_arrHukaFiles;

  // A non-ASCII file name checks that the path passes through to the file system unaltered.
  const std::string path = dir.File("月次集計.dats");
  ASSERT_EQ(store.SaveJob(path), 1);
  const std::string bytes = dir.Read("月次集計.dats");
  EXPECT_EQ(bytes, test::JobFile(JobVersion::k102, data_before, files_before).str());
  EXPECT_EQ(store.m_data, data_before);
  EXPECT_EQ(store.m_arrHukaFiles, files_before);
  EXPECT_EQ(store.m_strDataVersion, "Ver1.02");

  // Saving over the existing file must give identical bytes; nothing is appended or carried over
  // from the first write.
  ASSERT_EQ(store.SaveJob(path), 1);
  EXPECT_EQ(dir.Read("月次集計.dats"), bytes);
  EXPECT_TRUE(ui.messages.empty());
  // Nothing but the job file is left in the folder.
  int entries = 0;
  // A count of exactly one shows that no side file from the save was left next to the job file.
  for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(dir.path())) ++entries;
  EXPECT_EQ(entries, 1);
}

TEST(SaveJob, EmptyPathDoesNothingAndSaysNothing) {
  TempDir dir;
  RecordingUi ui;
  CGyoumuStore store(dir.Dir(), ui);
  EXPECT_EQ(store.SaveJob(""), 0);
  EXPECT_TRUE(ui.messages.empty());
  // An empty path creates nothing in the folder.
  EXPECT_TRUE(std::filesystem::is_empty(dir.path()));
}

TEST(SaveJob, OpenFailuresShowPathOpenAndCause) {
  TempDir dir;
  // A folder takes the target's name, so the open fails with a cause other than a bad path.
  std::filesystem::create_directory(dir.path() / "taken.dats");
  // A plain file named "plain", so the path "plain/j.dats" has a file where a folder should be.
  dir.Write("plain", "x");
  const struct {
    const char* name;
    std::string path;
    const char* cause;
  } cases[] = {
      {"missing folder", dir.File("nowhere/月次集計.dats"), ":不正パス"},
      {"folder component is a file", dir.File("plain/j.dats"), ":不正パス"},
      {"a folder in the target's place", dir.File("taken.dats"), ":ファイル アクセス禁止"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    RecordingUi ui;
    // A fresh RecordingUi and store for each case, so each case sees exactly one message.
    CGyoumuStore store(dir.Dir(), ui);
    EXPECT_EQ(store.SaveJob(c.path), 0);
    ASSERT_EQ(ui.messages.size(), 1u);
    // The message is the path, then "Open", then the cause as Sjis returns it, with no separator
    // between the parts.
    EXPECT_EQ(ui.messages[0].text, c.path + "Open" + Sjis(c.cause));
    EXPECT_EQ(ui.messages[0].caption, "Colvane");
    EXPECT_EQ(ui.messages[0].icon, MsgIcon::kWarning);
  }
  // The failed attempts left the blocking folder and the plain file's contents as they were.
  EXPECT_TRUE(std::filesystem::is_directory(dir.path() / "taken.dats"));
  EXPECT_EQ(dir.Read("plain"), "x");
}

}  // namespace
}  // namespace colvane
