#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "job/store.h"
#include "support/file_faults.h"
#include "support/stored_bytes.h"
#include "support/test_support.h"

namespace colvane {
namespace {

using test::Bytes;
using test::JobVersion;
using test::RecordingUi;
using test::Sjis;
using test::TempDir;
using test::UnwritableFile;

const std::string kEof = Sjis(":オブジェクトの読み込み中にファイルの終わりに到達しました。");

// A store that already holds a job, to see what a load leaves of it.
struct Fixture {
  TempDir dir;
  RecordingUi ui;
  CGyoumuStore store{dir.Dir(), ui};

  Fixture() {
    store.m_data = test::RichJob();
    store.m_arrHukaFiles = test::RichHukaFiles();
  }
  std::string Put(std::string_view name, const std::string& bytes) {
    dir.Write(name, bytes);
    return dir.File(name);
  }
  void ExpectOneMessage(const std::string& text) {
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].text, text);
    EXPECT_EQ(ui.messages[0].caption, "Colvane");
    EXPECT_EQ(ui.messages[0].icon, MsgIcon::kWarning);
  }
};

// What a reader of each version makes of the rich job: the values the
// version lacks keep their reset defaults; older versions have exactly one
// additional file.
CGyoumuData AsLoadedFrom(JobVersion v, CGyoumuData d) {
  const CGyoumuData fresh;
  if (v == JobVersion::kUnversioned) {
    d.m_bSort = fresh.m_bSort;
    d.m_szSortKeyName1 = d.m_szSortKeyName2 = d.m_szSortKeyName3 = "";
  }
  if (v == JobVersion::kUnversioned || v == JobVersion::k100) {
    d.m_nSortKeyPos1 = d.m_nSortKeyPos2 = d.m_nSortKeyPos3 = -1;
  }
  if (v != JobVersion::k102) d.m_nSortOrder1 = d.m_nSortOrder2 = d.m_nSortOrder3 = 0;
  return d;
}

// Every version: bytes built from the format load into the fields the
// version holds, and saving writes the whole job as "Ver1.02" with the
// defaults for what the old file lacked (encode, decode, re-encode).
TEST(LoadJob, ReadsEveryVersionAndSavesItAsTheNewest) {
  const struct {
    const char* name;
    JobVersion version;
  } versions[] = {{"Ver1.02", JobVersion::k102},
                  {"Ver1.01", JobVersion::k101},
                  {"Ver1.00", JobVersion::k100},
                  {"unversioned", JobVersion::kUnversioned}};
  const CGyoumuData job = test::RichJob();
  const std::vector<CHukaFileData> files = test::RichHukaFiles();
  for (const auto& v : versions) {
    SCOPED_TRACE(v.name);
    Fixture f;
    f.store.m_data.Reset();
    f.store.m_arrHukaFiles.clear();
    const std::string path = f.Put("job.dats", test::JobFile(v.version, job, files).str());
    ASSERT_EQ(f.store.LoadJob(path), 1);
    EXPECT_TRUE(f.ui.messages.empty());

    const CGyoumuData expected = AsLoadedFrom(v.version, job);
    const std::vector<CHukaFileData> expected_files =
        v.version == JobVersion::k102 ? files : std::vector<CHukaFileData>{files[0]};
    EXPECT_EQ(f.store.m_data, expected);
    EXPECT_EQ(f.store.m_arrHukaFiles, expected_files);
    EXPECT_EQ(f.store.m_data.m_nOutputItemCount, 5);
    EXPECT_EQ(f.store.m_strDataVersion, "Ver1.02");

    ASSERT_EQ(f.store.SaveJob(f.dir.File("saved.dats")), 1);
    EXPECT_EQ(f.dir.Read("saved.dats"),
              test::JobFile(JobVersion::k102, expected, expected_files).str());
  }
}

TEST(LoadJob, ReadsTheEightyTwoByteExampleAsAnEmptyJob) {
  Fixture f;
  CGyoumuData d;
  d.m_szInputFile = "C:\\a.csv";
  d.m_szOutputFile = "C:\\b.csv";
  const std::string bytes = test::JobFile(JobVersion::k102, d, {}).str();
  ASSERT_EQ(bytes.size(), 82u);
  ASSERT_EQ(f.store.LoadJob(f.Put("a.dats", bytes)), 1);
  EXPECT_EQ(f.store.m_data, d);
  EXPECT_TRUE(f.store.m_arrHukaFiles.empty());
  EXPECT_EQ(f.store.m_data.m_nSortKeyPos1, -1);
  EXPECT_EQ(f.store.m_data.m_nSortOrder3, 0);
}

// Old files name the first additional file "H"; in memory it is always "H1".
TEST(LoadJob, OldKindHBecomesH1AndTheOneGroupIsTheFirstAdditionalFile) {
  Fixture f;
  CGyoumuData d;
  d.SetOutputItems({{"H", "a", 1, 0}, {"H1", "b", 2, 0}, {"H2", "c", 3, 0}, {"N", "H", 4, 0}});
  const CHukaFileData only{"", 0, 7, 9};  // an empty path is still the one file
  for (JobVersion v : {JobVersion::kUnversioned, JobVersion::k100, JobVersion::k102}) {
    ASSERT_EQ(f.store.LoadJob(f.Put("old.dats", test::JobFile(v, d, {only}).str())), 1);
    const auto& items = f.store.m_data.m_arrOutputItems;
    ASSERT_EQ(items.size(), 4u);
    EXPECT_EQ(items[0].m_szKind.str(), "H1");
    EXPECT_EQ(items[1].m_szKind.str(), "H1");
    EXPECT_EQ(items[2].m_szKind.str(), "H2");
    EXPECT_EQ(items[3].m_szItemName.str(), "H");
    EXPECT_EQ(f.store.m_arrHukaFiles, std::vector<CHukaFileData>{only});
  }
}

// The dispatch sees only the first string: an unversioned file whose job
// name is "Ver1.01" is read as a "Ver1.01" file.
TEST(LoadJob, ChoosesTheReaderByTheFirstStringAlone) {
  Fixture f;
  CGyoumuData d;
  d.m_szJobName = "Ver1.01";
  d.m_szInputFile = "in.csv";
  const std::string bytes = test::JobFile(JobVersion::kUnversioned, d, {}).str();
  f.store.LoadJob(f.Put("v.dats", bytes));
  EXPECT_EQ(f.store.m_data.m_szJobName.str(), "in.csv");
}

TEST(LoadJob, FailingBeforeAReaderLeavesThePreviousJob) {
  Fixture f;
  const CGyoumuData before = f.store.m_data;
  const auto files_before = f.store.m_arrHukaFiles;
  std::filesystem::create_directory(f.dir.path() / "folder.dats");
  const struct {
    const char* name;
    std::string path;
    std::string message;  // after the path
  } cases[] = {
      {"empty file", f.Put("empty.dats", ""), Sjis("データバージョン") + kEof},
      {"missing file (created empty)", f.dir.File("missing.dats"), Sjis("データバージョン") + kEof},
      {"prefix beyond the file", f.Put("cut.dats", "\x07Ver1"), Sjis("データバージョン") + kEof},
      {"a folder", f.dir.File("folder.dats"), "Open" + Sjis(":不正パス")},
      {"missing folder", f.dir.File("no/such.dats"), "Open" + Sjis(":不正パス")},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    f.ui.messages.clear();
    EXPECT_EQ(f.store.LoadJob(c.path), 0);
    f.ExpectOneMessage(c.path + c.message);
    EXPECT_EQ(f.store.m_data, before);
    EXPECT_EQ(f.store.m_arrHukaFiles, files_before);
  }
  EXPECT_TRUE(f.dir.Exists("missing.dats"));
  EXPECT_EQ(f.dir.Read("missing.dats"), "");
  f.ui.messages.clear();
  EXPECT_EQ(f.store.LoadJob(""), 0);
  EXPECT_TRUE(f.ui.messages.empty());
  EXPECT_EQ(f.store.m_data, before);
}

// Cut the file after every byte: the message names the value that was cut,
// what was read before it stays, the rest is reset, and the item count
// always equals the items held.
TEST(LoadJob, AFileCutAnywhereNamesTheValueItStopsIn) {
  CGyoumuData job = test::RichJob();
  job.m_arrOutputItems[4].m_szItemName = "x";  // keep the file short
  job.RestoreItemCountInvariant();
  const Bytes full = test::JobFile(JobVersion::k102, job, test::RichHukaFiles());
  std::size_t version_end = 0, name_end = 0, output_end = 0, files_end = 0, count_end = 0;
  for (const auto& m : full.marks()) {
    if (m.label == "付加ファイル数") files_end = m.end;
    if (m.label == "データバージョン") version_end = m.end;
    if (m.label == "業務名") name_end = m.end;
    if (m.label == "出力ファイル名") output_end = m.end;
    if (m.label == "出力項目数") count_end = m.end;
  }
  for (std::size_t cut = 0; cut < full.size(); ++cut) {
    SCOPED_TRACE(cut);
    Fixture f;
    const CGyoumuData previous = f.store.m_data;
    const std::string path = f.Put("cut.dats", full.str().substr(0, cut));
    EXPECT_EQ(f.store.LoadJob(path), 0);
    // A cut that leaves less than the declared groups can possibly take
    // (13 bytes an additional file, 10 an item) is refused at the count,
    // before any group is read.
    std::string label = full.LabelAt(cut);
    if (cut >= files_end && cut - files_end < 2 * 13) label = "付加ファイル数";
    if (cut >= count_end && cut - count_end < 5 * 10) label = "出力項目数";
    f.ExpectOneMessage(path + Sjis(label) + kEof);
    const CGyoumuData& d = f.store.m_data;
    if (cut < version_end) {  // no reader was reached
      EXPECT_EQ(d, previous);
      continue;
    }
    EXPECT_EQ(d.m_nOutputItemCount, static_cast<int>(d.m_arrOutputItems.size()));
    // Read before the cut, or still at the reset value.
    EXPECT_EQ(d.m_szJobName.str(), cut >= name_end ? job.m_szJobName.str() : "");
    EXPECT_EQ(d.m_szOutputFile.str(), cut >= output_end ? job.m_szOutputFile.str() : "");
    ASSERT_LE(d.m_arrOutputItems.size(), job.m_arrOutputItems.size());
    for (std::size_t i = 0; i < d.m_arrOutputItems.size(); ++i) {
      EXPECT_EQ(d.m_arrOutputItems[i], job.m_arrOutputItems[i]);
    }
  }
}

TEST(LoadJob, ItemsThatStopEarlyStayAndTheCountFollowsThem) {
  Fixture f;
  CGyoumuData job = test::RichJob();
  Bytes b = test::JobFile(JobVersion::k102, job, {});
  // Cut in the middle of the fourth item's conversion: three whole items.
  std::string bytes = b.str();
  std::size_t conversions = 0, cut = 0;
  for (const auto& m : b.marks()) {
    if (m.label == "データ変換" && ++conversions == 4) cut = m.begin + 2;
  }
  const std::string path = f.Put("stop.dats", bytes.substr(0, cut));
  EXPECT_EQ(f.store.LoadJob(path), 0);
  f.ExpectOneMessage(path + Sjis("データ変換") + kEof);
  EXPECT_EQ(f.store.m_data.m_nOutputItemCount, 3);
  ASSERT_EQ(f.store.m_data.m_arrOutputItems.size(), 3u);
  EXPECT_EQ(f.store.m_data.m_arrOutputItems[2], job.m_arrOutputItems[2]);
  EXPECT_EQ(f.store.m_data.m_szOutputFile.str(), job.m_szOutputFile);
  EXPECT_TRUE(f.store.m_arrHukaFiles.empty());  // the previous job's files are gone
}

TEST(LoadJob, MissingEndMarkerFailsAfterAllDataWasRead) {
  const CGyoumuData job = test::RichJob();
  const auto files = test::RichHukaFiles();
  for (JobVersion v : {JobVersion::k102, JobVersion::k101, JobVersion::k100}) {
    Fixture f;
    std::string bytes = test::JobFile(v, job, files).str();
    bytes.resize(bytes.size() - 4);  // the end marker is 03 'e' 'n' 'd'
    const std::string path = f.Put("noend.dats", bytes);
    EXPECT_EQ(f.store.LoadJob(path), 0);
    f.ExpectOneMessage(path + "end" + kEof);
    EXPECT_EQ(f.store.m_data, AsLoadedFrom(v, job));
  }
}

TEST(LoadJob, IgnoresWhatFollowsTheEndMarker) {
  Fixture f;
  const CGyoumuData job = test::RichJob();
  Bytes b = test::JobFile(JobVersion::k102, job, {});
  b.Raw(std::string("\x07garbage\xFF\xFF\xFF\xFF", 12));
  ASSERT_EQ(f.store.LoadJob(f.Put("tail.dats", b.str())), 1);
  EXPECT_EQ(f.store.m_data, job);
  // The end marker itself is not compared with anything.
  std::string other = test::JobFile(JobVersion::k102, job, {}).str();
  other.replace(other.size() - 3, 3, "END");
  ASSERT_EQ(f.store.LoadJob(f.Put("END.dats", other)), 1);
}

// Counts: negative ones read nothing; ones the rest of the file cannot hold
// are refused at once, before anything is allocated for them.
TEST(LoadJob, CountsOutsideWhatTheFileCanHold) {
  const struct {
    const char* name;
    int huka_count;
    int item_count;
    int result;
    const char* label;  // of the message; "" for none
  } cases[] = {
      {"negative item count", 0, -3, 1, ""},
      {"negative file count", INT_MIN, 0, 1, ""},
      {"item count 2^31-1", 0, INT_MAX, 0, "出力項目数"},
      {"file count 2^31-1", INT_MAX, 0, 0, "付加ファイル数"},
      {"item count one too many", 0, 2, 0, "出力項目数"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Fixture f;
    test::Bytes b;
    b.Str("Ver1.02").Str("").Str("in").Int(1).Int(0).Int(c.huka_count);
    b.Str("out").Int(1).Int(0).Str("").Str("").Str("").Int(-1).Int(-1).Int(-1).Int(0).Int(0).Int(0);
    b.Int(c.item_count);
    if (c.item_count > 0) b.Str("N").Str("a").Int(1).Int(0);  // 10 bytes, the least an item takes
    b.Str("end");
    const std::string path = f.Put("count.dats", b.str());
    EXPECT_EQ(f.store.LoadJob(path), c.result);
    if (c.result == 1) {
      EXPECT_TRUE(f.ui.messages.empty());
    } else {
      f.ExpectOneMessage(path + Sjis(c.label) + kEof);
    }
    EXPECT_EQ(f.store.m_data.m_nOutputItemCount,
              static_cast<int>(f.store.m_data.m_arrOutputItems.size()));
    EXPECT_TRUE(f.store.m_arrHukaFiles.empty());
  }
}

// A stored text that does not fit its field whole is damage: cut to fit, a
// path would name another file (which a run would then overwrite). A text
// of exactly the field's size reads whole.
TEST(LoadJob, TextsThatDoNotFitTheirFieldsFailAsABadFormat) {
  struct Case {
    const char* label;  // UTF-8, of the value that is replaced
    std::size_t limit;  // bytes the field holds
  };
  const Case cases[] = {
      {"業務名", 255},           {"入力ファイル名", 1023}, {"付加ファイル名", 1023},
      {"出力ファイル名", 1023},  {"ソート出力項目１", 127}, {"ソート出力項目3", 127},
      {"出力項目の種別", 2},     {"出力項目", 127},
  };
  const Bytes job = test::JobFile(JobVersion::k102, test::RichJob(), test::RichHukaFiles());
  // The job file with the first value of `label` replaced by `text`.
  const auto with = [&](const std::string& label, const std::string& text) {
    for (const Bytes::Mark& m : job.marks()) {
      if (m.label != label) continue;
      std::string bytes = job.str();
      return bytes.replace(m.begin, m.end - m.begin, Bytes().Str(text).str());
    }
    ADD_FAILURE() << "no value " << label;
    return std::string();
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    // Full to the last byte, with a double-byte character at its end.
    const std::string fits = std::string(c.limit - 2, 'a') + Sjis("表");
    const std::string damaged[] = {fits + "b", std::string(c.limit - 2, 'a') + Sjis("表表"),
                                   std::string("a\0b", 3)};
    Fixture f;
    ASSERT_EQ(f.store.LoadJob(f.Put("fits.dats", with(c.label, fits))), 1);
    EXPECT_TRUE(f.ui.messages.empty());
    for (const std::string& text : damaged) {
      Fixture g;
      const std::string path = g.Put("long.dats", with(c.label, text));
      EXPECT_EQ(g.store.LoadJob(path), 0);
      g.ExpectOneMessage(path + Sjis(c.label) + Sjis(":ファイル フォーマットが正しくありません。"));
    }
  }
}

// Messages of damage other than a short file, each with its value's label.
TEST(LoadJob, DamagedValuesAreNamedWithTheirCause) {
  Fixture f;
  test::Bytes b;
  b.Str("Ver1.02").Str("").Raw(std::string("\xFF\xFF\xFF\xFF\xFF\xFF\xFF\0\0\0\x80\0\0\0\0", 15));
  const std::string path = f.Put("big.dats", b.str());
  EXPECT_EQ(f.store.LoadJob(path), 0);
  f.ExpectOneMessage(path + Sjis("入力ファイル名") + Sjis(":特定できないエラーが発生しました。"));

  // A wide job name (as a Unicode program would write it) reads as CP932.
  f.ui.messages.clear();
  CGyoumuData d;
  std::string bytes = test::JobFile(JobVersion::k102, d, {}).str();
  const std::string wide_name("\xFF\xFE\xFF\x02\x08\x67\x21\x6B", 8);  // 月次
  bytes.replace(8, 1, wide_name);
  ASSERT_EQ(f.store.LoadJob(f.Put("wide.dats", bytes)), 1);
  EXPECT_EQ(f.store.m_data.m_szJobName.str(), Sjis("月次"));
}

// Reading never asks for write access: a job file or a list that the user
// protected against writing still loads.
TEST(LoadJob, ReadsFilesThatMayNotBeWritten) {
  Fixture f;
  const CGyoumuData job = test::RichJob();
  const std::string path = f.Put("protected.dats", test::JobFile(JobVersion::k102, job, {}).str());
  f.dir.Write("GyoumumeiList.dat", test::JobList({{"p", path}}).str());
  UnwritableFile job_file(f.dir.path() / "protected.dats");
  UnwritableFile list_file(f.dir.path() / "GyoumumeiList.dat");
  if (!job_file.Holds() || !list_file.Holds()) GTEST_SKIP() << "cannot make a file unwritable here";
  ASSERT_EQ(f.store.LoadJob(path), 1);
  EXPECT_EQ(f.store.m_data, job);
  ASSERT_EQ(f.store.ReadJobList(), 1);
  EXPECT_EQ(f.store.m_arrJobList, (std::vector<CGyoumumeiListData>{{"p", path}}));
  EXPECT_TRUE(f.ui.messages.empty());
}

}  // namespace
}  // namespace colvane
