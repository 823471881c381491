// A write that fails part-way must never cost the user the job or the list
// that was saved before. The failure is a real one: the file size limit of
// the process makes the file system refuse bytes (EFBIG), which stops root
// as well as anyone else.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "job/store.h"
#include "support/file_faults.h"
#include "support/stored_bytes.h"
#include "support/test_support.h"

namespace colvane {
namespace {

using test::FileSizeLimit;
using test::RecordingUi;
using test::Sjis;
using test::TempDir;

std::vector<std::string> FolderEntries(const TempDir& dir) {
  std::vector<std::string> names;
  for (const auto& e : std::filesystem::directory_iterator(dir.path())) {
    names.push_back(test::PathUtf8(e.path().filename()));
  }
  std::sort(names.begin(), names.end());
  return names;
}

bool EndsWith(const std::string& text, const std::string& tail) {
  return text.size() >= tail.size() && text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

struct Case {
  const char* name;
  std::uint64_t limit;
  int items;        // in the job that fails to save
  int list_entries; // in the list that fails to save
  bool whole_file;  // the failure comes only when the last bytes go out
};

TEST(AtomicSave, AFailedWriteLeavesTheOldJobAndListWhole) {
  const Case cases[] = {
      // Everything fits the archive's buffer: the refusal comes at the end.
      {"small files, failing at the end", 40, 5, 3, true},
      // Far larger than the buffer: the refusal comes while values go out.
      {"large files, failing part-way", 6000, 2000, 400, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    RecordingUi ui;
    CGyoumuStore store(dir.Dir(), ui);
    store.m_data = test::RichJob();
    store.m_arrHukaFiles = test::RichHukaFiles();
    store.m_arrJobList = {{Sjis("月次集計"), dir.File("月次集計.dats")}, {"B", dir.File("B.dats")}};
    const std::string job_path = dir.File("月次集計.dats");
    ASSERT_EQ(store.SaveJob(job_path), 1);
    ASSERT_EQ(store.WriteJobList(), 1);
    const CGyoumuData saved_job = store.m_data;
    const auto saved_files = store.m_arrHukaFiles;
    const auto saved_list = store.m_arrJobList;
    const std::string job_bytes = dir.Read("月次集計.dats");
    const std::string list_bytes = dir.Read("GyoumumeiList.dat");

    // The next version of the job and of the list.
    std::vector<CShuturyokuKoumokuData> items;
    for (int i = 0; i < c.items; ++i) items.push_back({"N", std::string(40, 'i'), i + 1, 0});
    store.m_data.SetOutputItems(items);
    for (int i = 0; i < c.list_entries; ++i) {
      store.m_arrJobList.push_back({"job" + std::to_string(i), std::string(100, 'f')});
    }
    {
      FileSizeLimit limit(c.limit);
      if (!limit.ok()) GTEST_SKIP() << "no file size limit on this system";
      EXPECT_EQ(store.SaveJob(job_path), 0);
      EXPECT_EQ(store.WriteJobList(), 0);
    }

    ASSERT_EQ(ui.messages.size(), 2u);
    const std::string disk_full = Sjis(":ディスク フル");
    const std::string list_path = store.JobListPath();
    if (c.whole_file) {
      EXPECT_EQ(ui.messages[0].text, job_path + "Close" + disk_full);
      EXPECT_EQ(ui.messages[1].text, list_path + "Close" + disk_full);
    } else {
      // Refused under the label of the value being written at the time.
      EXPECT_EQ(ui.messages[0].text.compare(0, job_path.size(), job_path), 0);
      EXPECT_EQ(ui.messages[1].text.compare(0, list_path.size(), list_path), 0);
      for (const auto& m : ui.messages) {
        EXPECT_TRUE(EndsWith(m.text, disk_full)) << m.text;
        EXPECT_EQ(m.text.find("Close"), std::string::npos);
        EXPECT_EQ(m.text.find("Open"), std::string::npos);
      }
    }

    // The old files are there, byte for byte, and no temporary file is left.
    EXPECT_EQ(dir.Read("月次集計.dats"), job_bytes);
    EXPECT_EQ(dir.Read("GyoumumeiList.dat"), list_bytes);
    EXPECT_EQ(FolderEntries(dir), (std::vector<std::string>{"GyoumumeiList.dat", "月次集計.dats"}));

    RecordingUi ui2;
    CGyoumuStore fresh(dir.Dir(), ui2);
    ASSERT_EQ(fresh.ReadJobList(), 1);
    EXPECT_EQ(fresh.m_arrJobList, saved_list);
    ASSERT_EQ(fresh.LoadJob(fresh.m_arrJobList[0].m_szJobFileName), 1);
    EXPECT_EQ(fresh.m_data, saved_job);
    EXPECT_EQ(fresh.m_arrHukaFiles, saved_files);
    EXPECT_TRUE(ui2.messages.empty());
  }
}

// Once the refusal is gone the same store saves normally, over the old files.
TEST(AtomicSave, TheNextWriteAfterAFailureReplacesTheOldFiles) {
  TempDir dir;
  RecordingUi ui;
  CGyoumuStore store(dir.Dir(), ui);
  const std::string job_path = dir.File("j.dats");
  ASSERT_EQ(store.SaveJob(job_path), 1);
  store.m_data = test::RichJob();
  {
    FileSizeLimit limit(10);
    if (!limit.ok()) GTEST_SKIP() << "no file size limit on this system";
    EXPECT_EQ(store.SaveJob(job_path), 0);
  }
  ASSERT_EQ(store.SaveJob(job_path), 1);
  EXPECT_EQ(dir.Read("j.dats"), test::JobFile(test::JobVersion::k102, store.m_data, {}).str());
  EXPECT_EQ(FolderEntries(dir), std::vector<std::string>{"j.dats"});
}

// Every step of a save that can fail, failing in turn: each write (the
// archive's values, the flush before the replace) and the replace itself.
// The hook fails them on every system alike, so the Windows writer's
// failure paths run as the POSIX one's do: the old file stays byte for
// byte, no temporary file is left, and the failure is told with its path.
TEST(AtomicSave, EachFailingStepOfASaveLeavesTheOldFileWhole) {
  struct Saver {
    const char* what;
    const char* file;  // in the job folder
    int (*save)(CGyoumuStore& store, const std::string& job_path);
  };
  const Saver savers[] = {
      {"the job", "月次集計.dats",
       [](CGyoumuStore& store, const std::string& job_path) { return store.SaveJob(job_path); }},
      {"the list", "GyoumumeiList.dat", [](CGyoumuStore& store, const std::string&) { return store.WriteJobList(); }},
  };
  for (const Saver& saver : savers) {
    SCOPED_TRACE(saver.what);
    TempDir dir;
    RecordingUi ui;
    CGyoumuStore store(dir.Dir(), ui);
    store.m_data = test::RichJob();
    store.m_arrHukaFiles = test::RichHukaFiles();
    const std::string job_path = dir.File("月次集計.dats");
    store.m_arrJobList = {{Sjis("月次集計"), job_path}};
    ASSERT_EQ(store.SaveJob(job_path), 1);
    ASSERT_EQ(store.WriteJobList(), 1);
    const std::string old_bytes = dir.Read(saver.file);
    const std::string path = dir.File(saver.file);
    const std::vector<std::string> entries = FolderEntries(dir);

    // The next version, larger than the archive's buffer.
    std::vector<CShuturyokuKoumokuData> items;
    for (int i = 0; i < 300; ++i) items.push_back({"N", std::string(40, 'i'), i + 1, 0});
    store.m_data.SetOutputItems(items);
    for (int i = 0; i < 200; ++i) store.m_arrJobList.push_back({"job" + std::to_string(i), std::string(100, 'f')});

    auto expect_failure_told_and_old_file_kept = [&](const std::string& cause) {
      ASSERT_EQ(ui.messages.size(), 1u);
      const std::string& text = ui.messages[0].text;
      EXPECT_EQ(text.compare(0, path.size(), path), 0) << text;
      if (!cause.empty()) {
        EXPECT_TRUE(EndsWith(text, cause)) << text;
      }
      EXPECT_EQ(dir.Read(saver.file), old_bytes);
      EXPECT_EQ(FolderEntries(dir), entries);
    };

    // Each write in turn, until the save has no write left to fail.
    int writes = 0;
    for (int nth = 1; nth < 10000; ++nth) {
      SCOPED_TRACE("write " + std::to_string(nth));
      ui.messages.clear();
      int saved = 0;
      {
        test::FailingWriterSteps faults(nth, 0);
        saved = saver.save(store, job_path);
      }
      if (saved == 1) {
        writes = nth - 1;
        dir.Write(saver.file, old_bytes);  // the old file back for the replace
        break;
      }
      EXPECT_EQ(saved, 0);
      expect_failure_told_and_old_file_kept(Sjis(":ディスク フル"));
    }
    EXPECT_GE(writes, 2) << "a save larger than the buffer writes more than once";

    // The replace.
    ui.messages.clear();
    {
      test::FailingWriterSteps faults(0, 1);
      EXPECT_EQ(saver.save(store, job_path), 0);
    }
    expect_failure_told_and_old_file_kept("");

    // Unhooked, the same store saves over the old file.
    ASSERT_EQ(saver.save(store, job_path), 1);
    EXPECT_NE(dir.Read(saver.file), old_bytes);
    EXPECT_EQ(FolderEntries(dir), entries);
  }
}

}  // namespace
}  // namespace colvane
