// The job list's lock, on every system: two holders in one process hold it
// through two opens of the lock file, which conflict as two programs would
// (an open file description under flock, a handle under LockFileEx). The
// POSIX-only cases (forked holders, FIFOs in the lock's place) are in
// job_list_update_test.cpp.
#include "platform/system/file_lock.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "platform/files/file.h"
#include "support/test_support.h"

namespace colvane {
namespace {

using namespace std::chrono_literals;
using test::TempDir;

TEST(FileLockTest, OneHolderAtATimeAndAWaiterGetsItOnceItIsLetGo) {
  TempDir dir;
  const std::string path = dir.File("一覧.dat.lock");
  FileLock first;
  ASSERT_EQ(first.Lock(path, 0ms), kFileNone);
  EXPECT_TRUE(first.Held());
  // The lock file is made, empty, when missing.
  EXPECT_TRUE(dir.Exists("一覧.dat.lock"));
  EXPECT_EQ(dir.Read("一覧.dat.lock"), "");

  FileLock second;
  EXPECT_EQ(second.Lock(path, 50ms), kFileLockViolation);
  EXPECT_FALSE(second.Held());

  // Let go while the second one waits: it gets the lock within its wait.
  std::thread releaser([&first] {
    std::this_thread::sleep_for(100ms);
    first.Unlock();
  });
  EXPECT_EQ(second.Lock(path, 10s), kFileNone);
  releaser.join();
  EXPECT_TRUE(second.Held());
  EXPECT_FALSE(first.Held());

  // Its end lets go too.
  {
    FileLock scoped;
    second.Unlock();
    ASSERT_EQ(scoped.Lock(path, 0ms), kFileNone);
  }
  EXPECT_EQ(first.Lock(path, 0ms), kFileNone);
}

TEST(FileLockTest, APlaceThatCannotHoldALockFileIsRefused) {
  TempDir dir;
  std::filesystem::create_directory(dir.Path("フォルダ.lock"));
  struct Case {
    const char* what;
    std::string path;
  };
  const Case cases[] = {
      {"an empty path", ""},
      {"a folder in the lock file's place", dir.File("フォルダ.lock")},
      {"a folder that does not exist", dir.File("無い/一覧.dat.lock")},
  };
  for (const Case& c : cases) {
    FileLock lock;
    EXPECT_NE(lock.Lock(c.path, 0ms), kFileNone) << c.what;
    EXPECT_FALSE(lock.Held()) << c.what;
  }
  EXPECT_FALSE(dir.Exists("無い"));
}

}  // namespace
}  // namespace colvane
