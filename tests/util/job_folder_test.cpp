// The job folder rule, over real folders: --dir, a portable program folder,
// the install folder and the per-user data folder.
#include "util/job_folder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/files/file.h"
#include "platform/system/folders.h"
#include "support/test_support.h"

namespace colvane::test {
namespace {

namespace fs = std::filesystem;

class JobFolderTest : public testing::Test {
 protected:
  void SetUp() override { fs::create_directory(Program()); }

  fs::path Program() const { return dir_.path() / "bin"; }
  fs::path UserData() const { return dir_.path() / "home" / ".local" / "share"; }
  std::string UserFolder() const { return (UserData() / "colvane").string() + folders::Separator(); }
  JobFolderPlaces Places(const fs::path& installed) const {
    return {Program().string(), installed.string(), UserData().string()};
  }

  TempDir dir_;
};

TEST_F(JobFolderTest, GivenFolderIsTakenAsItIsAndNothingIsCreated) {
  for (const char* given : {"jobs", "jobs/", "/srv/業務"}) {
    const JobFolderChoice choice = ChooseJobFolder(given, Places(Program()));
    EXPECT_EQ(choice.source, JobFolderSource::kGiven);
    EXPECT_EQ(choice.path,
              std::string(given).ends_with('/') ? given : std::string(given) + folders::Separator());
    EXPECT_EQ(choice.cause, kFileNone);
  }
  EXPECT_FALSE(fs::exists(UserData()));
}

TEST_F(JobFolderTest, ProgramFolderServesAPortableCopyOnly) {
  struct Case {
    const char* what;
    bool installed;  // the program folder is the install folder
    bool list;       // it already holds a job list
    JobFolderSource expected;
  } const cases[] = {
      {"a portable copy in a writable folder", false, false, JobFolderSource::kProgramFolder},
      {"a portable copy with its list", false, true, JobFolderSource::kProgramFolder},
      {"the install folder", true, false, JobFolderSource::kUserFolder},
      // An installed copy never takes its program folder: an upgrade or an
      // uninstall would take the jobs with it.
      {"the install folder with a list put there", true, true, JobFolderSource::kUserFolder},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fs::remove(Program() / "GyoumumeiList.dat");
    if (c.list) WriteFileBytes(Program() / "GyoumumeiList.dat", "");
    // The install folder is named through a link: it is the same folder
    // under another name, as /bin is /usr/bin on a merged system.
    fs::remove(dir_.path() / "usr-bin");
    std::error_code ec;
    fs::create_directory_symlink(c.installed ? Program() : dir_.path(), dir_.path() / "usr-bin", ec);
    if (ec) GTEST_SKIP() << "no symbolic links here (Wine): " << ec.message();

    const JobFolderChoice choice = ChooseJobFolder("", Places(dir_.path() / "usr-bin"));
    EXPECT_EQ(choice.source, c.expected);
    EXPECT_EQ(choice.cause, kFileNone);
    EXPECT_EQ(choice.path,
              c.expected == JobFolderSource::kProgramFolder ? Program().string() + folders::Separator()
                                                          : UserFolder());
    EXPECT_EQ(fs::is_directory(UserData() / "colvane"), c.expected == JobFolderSource::kUserFolder);
    fs::remove_all(dir_.path() / "home");
  }
}

TEST_F(JobFolderTest, UserFolderIsCreatedOnFirstUseAndKept) {
  JobFolderPlaces places = Places(Program());
  places.program.clear();  // the system could not tell
  const JobFolderChoice first = ChooseJobFolder("", places);
  EXPECT_EQ(first.source, JobFolderSource::kUserFolder);
  EXPECT_EQ(first.path, UserFolder());
  ASSERT_EQ(first.cause, kFileNone);
  WriteFileBytes(UserData() / "colvane" / "GyoumumeiList.dat", "kept");

  const JobFolderChoice again = ChooseJobFolder("", places);
  EXPECT_EQ(again.path, first.path);
  EXPECT_EQ(again.cause, kFileNone);
  EXPECT_EQ(ReadFileBytes(UserData() / "colvane" / "GyoumumeiList.dat"), "kept");
}

TEST_F(JobFolderTest, UserFolderThatCannotBeMadeOrNamedIsAFailure) {
  JobFolderPlaces places = Places(Program());
  fs::create_directories(UserData().parent_path());
  WriteFileBytes(UserData(), "a file where the data folder belongs");
  JobFolderChoice choice = ChooseJobFolder("", places);
  EXPECT_EQ(choice.source, JobFolderSource::kUserFolder);
  EXPECT_EQ(choice.path, UserFolder());
  EXPECT_EQ(choice.cause, kFileBadPath);

  places.user_data.clear();  // neither XDG_DATA_HOME nor a home folder
  choice = ChooseJobFolder("", places);
  EXPECT_EQ(choice.source, JobFolderSource::kUserFolder);
  EXPECT_TRUE(choice.path.empty());
  EXPECT_NE(choice.cause, kFileNone);
}

TEST(JobFolderRule, SystemPlacesNameThisProgramAndTheInstallFolder) {
  const JobFolderPlaces places = SystemJobFolderPlaces();
  const fs::path self = fs::path(places.program) / "colvane_core_tests";
  EXPECT_TRUE(fs::is_regular_file(self) || fs::is_regular_file(fs::path(self) += ".exe"));
  EXPECT_EQ(places.installed, COLVANE_INSTALL_BINDIR_FOR_TESTS);
  // The test program's build folder is writable and not the install folder.
  EXPECT_EQ(ChooseJobFolder("").path, places.program + folders::Separator());
}

}  // namespace
}  // namespace colvane::test
