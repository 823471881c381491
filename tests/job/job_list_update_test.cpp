// Changes of the job list under the job folder's lock: what another program
// holding the lock, dying with it, or changing the list meanwhile does to a
// change, and the order of the job file and the list.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "job/job_list_update.h"
#include "job/store.h"
#include "platform/files/file.h"
#include "platform/system/file_lock.h"
#include "support/stored_bytes.h"
#include "support/test_support.h"

namespace colvane {
namespace {

using namespace std::chrono_literals;
using test::JobList;
using test::RecordingUi;
using test::Sjis;
using test::TempDir;

class JobListUpdateTest : public ::testing::Test {
 protected:
  std::string ListBytes() const { return dir.Read("GyoumumeiList.dat"); }
  CGyoumumeiListData Entry(std::string_view name_utf8) const {
    return {Sjis(name_utf8), dir.File(std::string(name_utf8) + ".dats")};
  }
  std::vector<CGyoumumeiListData> OnDisk() {
    RecordingUi quiet;
    CGyoumuStore reader(dir.Dir(), quiet);
    EXPECT_EQ(reader.ReadJobList(), 1);
    return reader.m_arrJobList;
  }

  TempDir dir;
  RecordingUi ui;
  CGyoumuStore store{dir.Dir(), ui};
};

TEST_F(JobListUpdateTest, AChangeWhileAnotherHoldsTheLockWaitsThenFailsWritingNothing) {
  dir.Write("GyoumumeiList.dat", JobList({Entry("甲")}).str());
  const std::string before = ListBytes();
  FileLock other;  // another program in the middle of its own change
  ASSERT_EQ(other.Lock(JobListLockPath(store), 0ms), kFileNone);

  JobListUpdate update(store, 60ms);
  EXPECT_EQ(update.SaveJobAndList(Entry("乙"), std::nullopt), 0);
  EXPECT_TRUE(update.LockTimedOut());
  ASSERT_EQ(ui.messages.size(), 1u);
  EXPECT_EQ(ui.messages[0].text, store.JobListPath() + "Open" + Sjis(":ロック済み領域のロック要求"));
  EXPECT_EQ(ListBytes(), before);
  EXPECT_FALSE(dir.Exists("乙.dats"));
  EXPECT_EQ(JobListUpdate(store, 0ms).RemoveJob(Sjis("甲")), 0);
  EXPECT_EQ(ListBytes(), before);

  // Once it is done, the same change goes through.
  other.Unlock();
  EXPECT_EQ(JobListUpdate(store, 0ms).SaveJobAndList(Entry("乙"), std::nullopt), 1);
  EXPECT_EQ(OnDisk(), (std::vector{Entry("甲"), Entry("乙")}));
}

TEST_F(JobListUpdateTest, AHolderThatDiesLeavesNoLockBehind) {
  int ready[2];
  ASSERT_EQ(::pipe(ready), 0);
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    FileLock held;
    const char ok = held.Lock(JobListLockPath(store), 0ms) == kFileNone ? 'y' : 'n';
    (void)!::write(ready[1], &ok, 1);
    for (;;) ::pause();  // killed while holding the lock
  }
  ::close(ready[1]);
  char ok = 0;
  ASSERT_EQ(::read(ready[0], &ok, 1), 1);
  ::close(ready[0]);
  ASSERT_EQ(ok, 'y');

  FileLock mine;
  EXPECT_EQ(mine.Lock(JobListLockPath(store), 0ms), kFileLockViolation);
  ::kill(child, SIGKILL);
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  EXPECT_EQ(mine.Lock(JobListLockPath(store), 0ms), kFileNone);
}

TEST_F(JobListUpdateTest, ALockFileThatIsNotAPlainFileIsNeitherFollowedNorOpened) {
  TempDir elsewhere;
  const std::string lock_path = JobListLockPath(store);
  const std::string native = NativePath(lock_path);
  struct Case {
    const char* what;
    void (*make)(const std::string& native, const TempDir& elsewhere);
  };
  const Case cases[] = {
      {"link to a file elsewhere",
       [](const std::string& n, const TempDir& e) {
         std::filesystem::create_symlink(e.path() / "victim", n);
       }},
      {"FIFO", [](const std::string& n, const TempDir&) { ASSERT_EQ(::mkfifo(n.c_str(), 0600), 0); }},
      {"folder", [](const std::string& n, const TempDir&) { std::filesystem::create_directory(n); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::filesystem::remove_all(native);
    c.make(native, elsewhere);
    FileLock lock;
    EXPECT_NE(lock.Lock(lock_path, 0ms), kFileNone);
    EXPECT_FALSE(lock.Held());
    EXPECT_EQ(JobListUpdate(store, 0ms).SaveJobAndList(Entry("甲"), std::nullopt), 0);
    EXPECT_FALSE(dir.Exists("GyoumumeiList.dat"));
    EXPECT_FALSE(dir.Exists("甲.dats"));
  }
  EXPECT_FALSE(elsewhere.Exists("victim"));
}

// In a team folder (group-writable, set-group-ID) the first member to change
// the list makes the lock file: whatever that member's umask, the lock file
// opens for every member who may change the list. One that cannot be
// opened is named as the lock file, not as the list.
TEST_F(JobListUpdateTest, ALockFileMadeUnderAPrivateUmaskOpensForWhoeverMayChangeTheList) {
  const std::string lock = NativePath(JobListLockPath(store));
  const struct {
    mode_t folder;
    mode_t list;  // 0: no list yet
    mode_t lock;
  } cases[] = {
      {02770, 0, 0660},     // a team folder, no list yet
      {0700, 0664, 0664},   // a list others may change
      {0700, 0, 0600},      // a private folder stays private
      {0775, 0600, 0664},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.folder) + " " + std::to_string(c.list));
    std::filesystem::remove(lock);
    std::filesystem::remove(dir.path() / "GyoumumeiList.dat");
    if (c.list != 0) {
      dir.Write("GyoumumeiList.dat", JobList({}).str());
      ASSERT_EQ(::chmod((dir.path() / "GyoumumeiList.dat").c_str(), c.list), 0);
    }
    ASSERT_EQ(::chmod(dir.path().c_str(), c.folder), 0);
    const mode_t umask_before = ::umask(077);
    const int saved = JobListUpdate(store, 0ms).RemoveJob(Sjis("甲"));
    ::umask(umask_before);
    EXPECT_EQ(saved, 1);
    struct stat st {};
    ASSERT_EQ(::stat(lock.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, c.lock);
  }
  ASSERT_EQ(::chmod(dir.path().c_str(), 0700), 0);

  // Made by another user without a right for us (as root, every file opens).
  if (::geteuid() != 0) {
    ASSERT_EQ(::chmod(lock.c_str(), 0), 0);
    ui.messages.clear();
    EXPECT_EQ(JobListUpdate(store, 0ms).SaveJobAndList(Entry("甲"), std::nullopt), 0);
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].text,
              JobListLockPath(store) + "Open" + Sjis(":ファイル アクセス禁止"));
  }
}

// Each change starts from the list as it is on disk, not from the copy the
// program read earlier: what another program added or removed meanwhile
// stays added or removed.
TEST_F(JobListUpdateTest, ChangesStartFromTheListOnDiskNotFromAnOlderCopy) {
  store.m_arrJobList = {Entry("甲")};  // read when the program started
  dir.Write("GyoumumeiList.dat", JobList({Entry("甲"), Entry("外")}).str());

  ASSERT_EQ(JobListUpdate(store).SaveJobAndList(Entry("乙"), std::nullopt), 1);
  EXPECT_EQ(OnDisk(), (std::vector{Entry("甲"), Entry("外"), Entry("乙")}));
  EXPECT_EQ(store.m_arrJobList, OnDisk());

  // A change replaces the first job of the row's name; a name no longer
  // listed is appended, as the user confirmed it.
  CGyoumumeiListData renamed = Entry("丙");
  ASSERT_EQ(JobListUpdate(store).SaveJobAndList(renamed, Sjis("甲")), 1);
  ASSERT_EQ(JobListUpdate(store).SaveJobAndList(Entry("丁"), Sjis("消えた")), 1);
  EXPECT_EQ(OnDisk(), (std::vector{renamed, Entry("外"), Entry("乙"), Entry("丁")}));

  // Removing a job another program removed already changes nothing.
  dir.Write("GyoumumeiList.dat", JobList({Entry("外")}).str());
  const std::string before = ListBytes();
  EXPECT_EQ(JobListUpdate(store).RemoveJob(Sjis("乙")), 1);
  EXPECT_EQ(ListBytes(), before);
  EXPECT_EQ(JobListUpdate(store).RemoveJob(Sjis("外")), 1);
  EXPECT_TRUE(OnDisk().empty());
  EXPECT_TRUE(ui.messages.empty());
}

TEST_F(JobListUpdateTest, AMissingOrEmptyListIsAnEmptyListWithoutAMessage) {
  for (const bool empty_file : {false, true}) {
    SCOPED_TRACE(empty_file);
    std::filesystem::remove(dir.path() / "GyoumumeiList.dat");
    if (empty_file) dir.Write("GyoumumeiList.dat", "");
    store.m_arrJobList = {Entry("古い")};
    ASSERT_EQ(JobListUpdate(store).SaveJobAndList(Entry("甲"), std::nullopt), 1);
    EXPECT_EQ(OnDisk(), std::vector{Entry("甲")});
  }
  EXPECT_TRUE(ui.messages.empty());
}

TEST_F(JobListUpdateTest, AListReadOnlyInPartIsNotWrittenBack) {
  // Three jobs announced, one there: the rest would be lost by a write.
  const std::string damaged = test::Bytes().Int(3).Str("A").Str("a.dats").str();
  dir.Write("GyoumumeiList.dat", damaged);
  EXPECT_EQ(JobListUpdate(store).SaveJobAndList(Entry("甲"), std::nullopt), 0);
  EXPECT_EQ(JobListUpdate(store).RemoveJob("A"), 0);
  EXPECT_EQ(ListBytes(), damaged);
  EXPECT_FALSE(dir.Exists("甲.dats"));
  EXPECT_EQ(ui.messages.size(), 2u);
}

// The job file is written first: a job file that cannot be written leaves
// the list as it was, never naming a job that is not there.
TEST_F(JobListUpdateTest, AJobFileThatCannotBeWrittenLeavesTheListUnchanged) {
  dir.Write("GyoumumeiList.dat", JobList({Entry("甲")}).str());
  const std::string before = ListBytes();
  struct Case {
    const char* what;
    std::string name;  // CP932
    bool make_folder;
  };
  const Case cases[] = {
      {"a folder of that name", Sjis("乙"), true},
      {"a file name longer than the file system allows", std::string(251, 'x'), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ui.messages.clear();
    const CGyoumumeiListData entry{c.name, dir.Dir() + c.name + ".dats"};
    if (c.make_folder) std::filesystem::create_directory(NativePath(entry.m_szJobFileName.str()));
    store.m_data.m_szInputFile = "in.csv";
    EXPECT_EQ(JobListUpdate(store).SaveJobAndList(entry, c.name), 0);
    EXPECT_EQ(ListBytes(), before);
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].text.rfind(entry.m_szJobFileName.str() + "Open", 0), 0u)
        << ui.messages[0].text;
    EXPECT_EQ(store.m_arrJobList, std::vector{Entry("甲")});
  }
}

}  // namespace
}  // namespace colvane
