// Where the paths of a job folder lead: the one rule both programs follow.
#include "job/stored_paths.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>

#include "job/store.h"
#include "support/test_support.h"

namespace colvane {
namespace {

using test::Sjis;
using test::TempDir;

TEST(StoredPaths, TellsAbsolutePathsOfBothSystems) {
  const struct {
    const char* path;
    bool absolute;
  } cases[] = {
      {"/home/jobs/a.csv", true},   {"C:\\data\\a.csv", true}, {"c:/data/a.csv", true},
      {"C:a.csv", true},            {"\\data\\a.csv", true},   {"\\\\server\\share\\a.csv", true},
      {"a.csv", false},             {"data/a.csv", false},     {"data\\a.csv", false},
      {"表\\a.csv", false},         {"1:a.csv", false},        {"", false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(IsAbsoluteStoredPath(Sjis(c.path)), c.absolute) << c.path;
  }
}

TEST(StoredPaths, JobFilePathsLeadIntoTheJobFolder) {
  TempDir jobs, elsewhere;
  jobs.Write("月次.dats", "x");
  jobs.Write("ソフト表.dats", "x");
  elsewhere.Write("月次.dats", "y");
  elsewhere.Write("他.dats", "y");
  std::filesystem::create_directory(jobs.path() / "sub");
  jobs.Write("sub/月次.dats", "z");
  const std::string dir = jobs.Dir();
  const struct {
    const char* what;
    std::string stored;
    std::string leads_to;
  } cases[] = {
      {"relative: from the job folder", Sjis("月次.dats"), jobs.File("月次.dats")},
      {"relative, missing: still the job folder", Sjis("無い.dats"), jobs.File("無い.dats")},
      // A copied folder acts on its own files, not on the original's.
      {"absolute, outside, the folder holds that name: the folder's own",
       elsewhere.File("月次.dats"), jobs.File("月次.dats")},
      {"absolute, outside, no file of that name in the folder: itself", elsewhere.File("他.dats"),
       elsewhere.File("他.dats")},
      {"absolute, into the job folder: itself", jobs.File("月次.dats"), jobs.File("月次.dats")},
      {"relative, into a sub-folder: itself", Sjis("sub/月次.dats"), dir + Sjis("sub/月次.dats")},
      {"relative, climbing out: the folder's own", Sjis("../elsewhere/月次.dats"),
       jobs.File("月次.dats")},
      {"Windows path: same name in the job folder", Sjis("C:\\Program Files\\Tool\\月次.dats"),
       jobs.File("月次.dats")},
      {"Windows path, 表 and ソ end in 5C", Sjis("C:\\表示\\ソフト表.dats"),
       jobs.File("ソフト表.dats")},
      {"moved folder: same name in the job folder", Sjis("/old/place/月次.dats"),
       jobs.File("月次.dats")},
      {"relative to an old current folder", Sjis("examples/月次.dats"), jobs.File("月次.dats")},
      {"no file of that name anywhere: as stored", Sjis("C:\\Tool\\無い.dats"),
       Sjis("C:\\Tool\\無い.dats")},
      {"empty", "", ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ResolveJobFilePath(dir, c.stored), c.leads_to) << c.what;
  }
}

// What a list stores for a job file, and whether it lies in the folder.
TEST(StoredPaths, JobFilesInTheFolderAreNamedRelativeToIt) {
  TempDir jobs, elsewhere;
  jobs.Write("月次.dats", "x");
  elsewhere.Write("他.dats", "y");
  const std::string dir = jobs.Dir();
  const struct {
    const char* what;
    std::string path;
    std::optional<std::string> in_folder;
  } cases[] = {
      {"in the folder", jobs.File("月次.dats"), Sjis("月次.dats")},
      {"in the folder, not there yet", jobs.File("新規.dats"), Sjis("新規.dats")},
      {"in a sub-folder", dir + Sjis("sub/a.dats"), Sjis("sub/a.dats")},
      {"outside", elsewhere.File("他.dats"), std::nullopt},
      {"outside, by climbing out", dir + Sjis("../他.dats"), std::nullopt},
      {"a Windows path of another machine", Sjis("C:\\Tool\\無い.dats"), std::nullopt},
      {"empty", "", std::nullopt},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(JobFilePathInFolder(dir, c.path), c.in_folder) << c.what;
  }
  // A folder named relatively stores relative paths; an absolute one keeps
  // the absolute paths the list has always held.
  EXPECT_EQ(StoredJobFilePath(Sjis("jobs/"), Sjis("jobs/月次.dats")), Sjis("月次.dats"));
  EXPECT_EQ(StoredJobFilePath(dir, jobs.File("月次.dats")), jobs.File("月次.dats"));
}

// Which job files a save may write, and by which path: only the folder's
// own, by their names in it. A hard link from another folder (a copy made
// with cp -al) is written by the folder's name, so the other keeps its file.
TEST(StoredPaths, OnlyTheFoldersOwnJobFilesAreWrittenByTheirNamesInIt) {
  TempDir jobs, elsewhere;
  jobs.Write("月次.dats", "x");
  elsewhere.Write("他.dats", "y");
  elsewhere.Write("別.dats", "y");
  jobs.Write("別.dats", "z");  // the same name, another file
  std::filesystem::create_hard_link(jobs.Path("月次.dats"), elsewhere.Path("月次.dats"));
  const std::string dir = jobs.Dir();
  const struct {
    const char* what;
    std::string path;
    std::optional<std::string> written_as;
  } cases[] = {
      {"in the folder", jobs.File("月次.dats"), jobs.File("月次.dats")},
      {"in the folder, not there yet", jobs.File("新規.dats"), jobs.File("新規.dats")},
      {"in a sub-folder", dir + Sjis("sub/a.dats"), dir + Sjis("sub/a.dats")},
      {"a hard link of the folder's own, from outside", elsewhere.File("月次.dats"),
       jobs.File("月次.dats")},
      {"outside, the folder has no such file", elsewhere.File("他.dats"), std::nullopt},
      {"outside, the folder's file of that name is another", elsewhere.File("別.dats"),
       std::nullopt},
      {"climbing out of the folder", dir + Sjis("../他.dats"), std::nullopt},
      {"a Windows path of another machine", Sjis("C:\\Tool\\無い.dats"), std::nullopt},
      {"empty", "", std::nullopt},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(JobFileToWrite(dir, c.path), c.written_as) << c.what;
  }
}

TEST(StoredPaths, DataPathsLeadFromTheJobFilesFolder) {
  const std::string job_file = Sjis("/srv/業務/月次.dats");
  const std::string job_dir = Sjis("/srv/list/");
  const struct {
    std::string job_file;
    const char* stored;
    const char* leads_to;
  } cases[] = {
      {job_file, "sales.csv", "/srv/業務/sales.csv"},
      {job_file, "データ/表.csv", "/srv/業務/データ/表.csv"},
      {job_file, "../共通/得意先.csv", "/srv/業務/../共通/得意先.csv"},
      {job_file, "/data/sales.csv", "/data/sales.csv"},
      {job_file, "C:\\売上データ\\sales.csv", "C:\\売上データ\\sales.csv"},
      {job_file, "", ""},
      {"", "sales.csv", "/srv/list/sales.csv"},       // no job file: the job folder
      {Sjis("月次.dats"), "sales.csv", "sales.csv"},  // a job file in the current folder
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ResolveDataPath(c.job_file, job_dir, Sjis(c.stored)), Sjis(c.leads_to)) << c.stored;
  }
}

TEST(StoredPaths, StoreTakesDataPathsFromTheFileItLoadedOrSaved) {
  TempDir jobs, other;
  test::RecordingUi ui;
  CGyoumuStore store(jobs.Dir(), ui);
  EXPECT_EQ(store.DataPath("a.csv"), jobs.Dir() + "a.csv");
  ASSERT_EQ(store.SaveJob(other.File("別.dats")), 1);
  EXPECT_EQ(store.LoadedJobPath(), other.File("別.dats"));
  EXPECT_EQ(store.DataPath("a.csv"), other.Dir() + "a.csv");

  CGyoumuStore reader(jobs.Dir(), ui);
  ASSERT_EQ(reader.LoadJob(other.File("別.dats")), 1);
  EXPECT_EQ(reader.DataPath("a.csv"), other.Dir() + "a.csv");
  // A file that could not be opened leaves the store's job, and its folder,
  // as they were.
  EXPECT_EQ(reader.LoadJob(jobs.File("無い/x.dats")), 0);
  EXPECT_EQ(reader.LoadedJobPath(), other.File("別.dats"));
  EXPECT_TRUE(ui.messages.size() == 1);
}

}  // namespace
}  // namespace colvane
