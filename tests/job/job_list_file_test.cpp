/*
 * Tests ReadJobList and WriteJobList, which read and write the job list file GyoumumeiList.dat in
 * the store's folder to and from m_arrJobList. The file is a four-byte count, then a name and a
 * job file path for each job. The tests cover a 38-byte reference read and written both ways, the
 * empty list, the first start with no file, damaged or oversized lists, values that do not fit
 * their fields, and a missing folder. Each call returns 1 or 0. In these tests a failed read keeps
 * only the entries read before the failure and shows one warning: the list path, a field label,
 * then a cause.
 */
#include <gtest/gtest.h>

#include <climits>
#include <initializer_list>
#include <string>
#include <vector>

#include "job/store.h"
#include "support/stored_bytes.h"
#include "support/test_support.h"

namespace colvane {
namespace {

using test::RecordingUi;
using test::Sjis;
using test::TempDir;

// The end-of-file cause, appended after the label of the field being read when the file ends.
const std::string kEof = Sjis(":オブジェクトの読み込み中にファイルの終わりに到達しました。");

std::string Hex(std::initializer_list<int> bytes) {
  std::string out;
  for (int b : bytes) out.push_back(static_cast<char>(b));
  return out;
}

// Reference file; each group is a length byte followed by that many bytes of name or path.
const std::string kExample38 = Hex({
    0x02, 0x00, 0x00, 0x00,                                                        // two jobs
    0x04, 0x8C, 0x8E, 0x8E, 0x9F,                                                  // 月次
    0x0E, 0x43, 0x3A, 0x5C, 0x74, 0x5C, 0x8C, 0x8E, 0x8E, 0x9F, 0x2E, 0x64, 0x61, 0x74, 0x73,
    0x01, 0x42,                                                                    // B
    0x0B, 0x43, 0x3A, 0x5C, 0x74, 0x5C, 0x42, 0x2E, 0x64, 0x61, 0x74, 0x73,
});

// The same two entries as values; the Japanese name and path are given through Sjis so they match
// the stored bytes.
const std::vector<CGyoumumeiListData> kExampleList = {
    {Sjis("月次"), Sjis("C:\\t\\月次.dats")},
    {"B", "C:\\t\\B.dats"},
};

TEST(JobList, TheThirtyEightByteExampleBothWays) {
  ASSERT_EQ(kExample38.size(), 38u);
  TempDir dir;
  RecordingUi ui;
  CGyoumuStore store(dir.Dir(), ui);
  dir.Write("GyoumumeiList.dat", kExample38);
  ASSERT_EQ(store.ReadJobList(), 1);
  EXPECT_EQ(store.m_arrJobList, kExampleList);

  // The write goes to a second folder, so the bytes compared cannot be the file that was just
  // read.
  TempDir other;
  CGyoumuStore writer(other.Dir(), ui);
  writer.m_arrJobList = kExampleList;
  ASSERT_EQ(writer.WriteJobList(), 1);
  EXPECT_EQ(other.Read("GyoumumeiList.dat"), kExample38);
  EXPECT_TRUE(ui.messages.empty());
}

TEST(JobList, AnEmptyListIsFourZeroBytes) {
  TempDir dir;
  RecordingUi ui;
  CGyoumuStore store(dir.Dir(), ui);
  ASSERT_EQ(store.WriteJobList(), 1);
  // An empty list writes only its zero count.
  EXPECT_EQ(dir.Read("GyoumumeiList.dat"), Hex({0, 0, 0, 0}));
  // Pre-filling the list proves that a read of an empty list clears stale entries rather than
  // keeping them.
  store.m_arrJobList = kExampleList;
  ASSERT_EQ(store.ReadJobList(), 1);
  EXPECT_TRUE(store.m_arrJobList.empty());
  EXPECT_TRUE(ui.messages.empty());
}

// First start: no list yet. It is created empty and the count is reported
// as the end of the file, at every start until the first write.
TEST(JobList, FirstStartCreatesTheListAndSaysItEnded) {
  TempDir dir;
  RecordingUi ui;
  CGyoumuStore store(dir.Dir(), ui);
  store.m_arrJobList = kExampleList;
  // Two starts: the first read creates the file with zero length, and the second finds that empty
  // file, with the same result and message.
  for (int start = 0; start < 2; ++start) {
    EXPECT_EQ(store.ReadJobList(), 0);
    EXPECT_TRUE(store.m_arrJobList.empty());
    EXPECT_TRUE(dir.Exists("GyoumumeiList.dat"));
    EXPECT_EQ(dir.Read("GyoumumeiList.dat"), "");
  }
  ASSERT_EQ(ui.messages.size(), 2u);
  for (const auto& m : ui.messages) {
    // Dir() already ends in a separator, so the file name follows it directly, then the label 項目数
    // and kEof.
    EXPECT_EQ(m.text, dir.Dir() + "GyoumumeiList.dat" + Sjis("項目数") + kEof);
    EXPECT_EQ(m.caption, "Colvane");
    EXPECT_EQ(m.icon, MsgIcon::kWarning);
    EXPECT_EQ(m.buttons, MsgButtons::kOk);
  }
}

TEST(JobList, DamagedListsKeepTheEntriesReadBeforeTheDamage) {
  // Everything after the four-byte count: the two reference entries, without their count.
  const std::string both_entries = kExample38.substr(4);
  const struct {
    const char* name;
    std::string bytes;
    int result;
    std::size_t entries;
    const char* label;  // "" for no message
  } cases[] = {
      {"zero-length file", "", 0, 0, "項目数"},
      {"cut in the count", Hex({2, 0}), 0, 0, "項目数"},
      {"negative count", Hex({0xFE, 0xFF, 0xFF, 0xFF, 1, 'x'}), 1, 0, ""},
      {"cut in a name", Hex({3, 0, 0, 0}) + both_entries + Hex({0x05, 'a'}), 0, 2,
       "業務名"},
      {"cut in a path", Hex({3, 0, 0, 0}) + both_entries + Hex({0x01, 'C', 0x05}), 0,
       2, "業務ファイル名"},
      {"count beyond the file", Hex({0xFF, 0xFF, 0xFF, 0x7F}) + both_entries, 0, 0,
       "項目数"},
      {"bytes after the last group", kExample38 + "trailing bytes", 1, 2, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    RecordingUi ui;
    CGyoumuStore store(dir.Dir(), ui);
    // A stale entry, so each case also proves that the read replaces the list rather than
    // appending to it.
    store.m_arrJobList = {{"old", "old.dats"}};
    dir.Write("GyoumumeiList.dat", c.bytes);
    EXPECT_EQ(store.ReadJobList(), c.result);
    ASSERT_EQ(store.m_arrJobList.size(), c.entries);
    // The entries kept are exactly the leading entries of the reference list.
    for (std::size_t i = 0; i < c.entries; ++i) EXPECT_EQ(store.m_arrJobList[i], kExampleList[i]);
    // An empty label marks a case that reads without any message.
    if (*c.label == '\0') {
      EXPECT_TRUE(ui.messages.empty());
    } else {
      ASSERT_EQ(ui.messages.size(), 1u);
      EXPECT_EQ(ui.messages[0].text, store.JobListPath() + Sjis(c.label) + kEof);
    }
  }
}

// A name or path that does not fit its field whole is damage: cut to fit,
// the path would name another job file. The entries before it stay read.
TEST(JobList, NamesAndPathsThatDoNotFitTheirFieldsFailAsABadFormat) {
  struct Case {
    const char* what;
    std::string name, path;
    const char* label;  // of the failing value; empty when the list reads whole
  };
  // 253 bytes plus a two-byte character make 255 bytes, and 1021 plus two make 1023, so both
  // values fill their fields to the last byte.
  const std::string name_full = std::string(253, 'n') + Sjis("表");
  const std::string path_full = std::string(1021, 'p') + Sjis("表");
  const Case cases[] = {
      {"both full to the last byte", name_full, path_full, ""},
      {"name one byte over", name_full + "x", "a.dats", "業務名"},
      {"path one byte over", "A", path_full + "x", "業務ファイル名"},
      {"path with a NUL", "A", std::string("a.dats\0b.dats", 13), "業務ファイル名"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TempDir dir;
    RecordingUi ui;
    CGyoumuStore store(dir.Dir(), ui);
    // A count of 2, then a valid first entry, then the entry under test, so a refusal shows that
    // the first entry is kept.
    dir.Write("GyoumumeiList.dat",
              test::Bytes().Int(2).Str("B").Str("b.dats").Str(c.name).Str(c.path).str());
    if (*c.label == '\0') {
      ASSERT_EQ(store.ReadJobList(), 1);
      ASSERT_EQ(store.m_arrJobList.size(), 2u);
      EXPECT_EQ(store.m_arrJobList[1].m_szJobName.str(), c.name);
      EXPECT_EQ(store.m_arrJobList[1].m_szJobFileName.str(), c.path);
      EXPECT_TRUE(ui.messages.empty());
      continue;
    }
    EXPECT_EQ(store.ReadJobList(), 0);
    EXPECT_EQ(store.m_arrJobList, (std::vector<CGyoumumeiListData>{{"B", "b.dats"}}));
    ASSERT_EQ(ui.messages.size(), 1u);
    // The cause here is the bad-format text, not kEof: the file did not end, a value was refused.
    EXPECT_EQ(ui.messages[0].text, store.JobListPath() + Sjis(c.label) +
                                       Sjis(":ファイル フォーマットが正しくありません。"));
  }
}

TEST(JobList, OpenFailuresShowPathOpenAndCause) {
  TempDir dir;
  RecordingUi ui;
  // The job folder does not exist: neither reading nor writing can open.
  CGyoumuStore store(dir.Dir() + "gone/", ui);
  store.m_arrJobList = kExampleList;
  EXPECT_EQ(store.WriteJobList(), 0);
  // A failed write leaves the in-memory list untouched.
  EXPECT_EQ(store.m_arrJobList, kExampleList);
  EXPECT_EQ(store.ReadJobList(), 0);
  // A failed read leaves the list empty.
  EXPECT_TRUE(store.m_arrJobList.empty());
  ASSERT_EQ(ui.messages.size(), 2u);
  for (const auto& m : ui.messages) {
    // Both failures produce the same text, so reading and writing report an open failure in the
    // same way.
    EXPECT_EQ(m.text, dir.Dir() + "gone/GyoumumeiList.dat" + "Open" + Sjis(":不正パス"));
  }
}

}  // namespace
}  // namespace colvane
