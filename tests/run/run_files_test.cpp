// The files a run is handed, looked at before they are used: an output that
// is one of the run's inputs or one of the files holding the job is refused
// before a byte is written, and an input that is not a regular file is
// refused before it is opened (a FIFO would keep the run waiting for ever,
// /dev/zero would never end).
#include <fcntl.h>
#include <gtest/gtest.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <filesystem>
#include <functional>

#include "runner_fixture.h"

namespace colvane {
namespace {

namespace fs = std::filesystem;
using test::Item;
using test::Sjis;

class RunFilesTest : public test::RunnerTest {
 protected:
  // A job over base.csv with two additional files, saved as job.dats and
  // listed in the folder's job list, then loaded as a run loads it.
  void SetUpSavedJob() {
    SetUpJob("k,v\r\n1,a\r\n", {Item("N", "k", 1), Item("H2", "w", 2)});
    AddHukaFile("h1.csv", "k,x\r\n1,b\r\n");
    AddHukaFile("h2.csv", "k,w\r\n1,c\r\n");
    store.m_arrJobList = {{"J", dir.File("job.dats")}};
    ASSERT_EQ(store.SaveJob(dir.File("job.dats")), 1);
    ASSERT_EQ(store.WriteJobList(), 1);
    ASSERT_EQ(store.LoadJob(dir.File("job.dats")), 1);
  }
  static std::string SameFileText(const char* role, const std::string& output,
                                  const std::string& other) {
    return Sjis("出力ファイルが") + Sjis(role) +
           Sjis("と同じファイルのため、出力できません。\n出力ファイル:") + output + "\n" +
           Sjis(role) + ":" + other;
  }
};

TEST_F(RunFilesTest, OutputThatIsAFileOfTheJobIsRefusedBeforeAnythingIsWritten) {
  struct Case {
    const char* name;
    const char* role;
    std::string other;  // the file the output turns out to be (CP932)
    // Makes the output path lead to `other`; returns the output path.
    std::function<std::string(const test::TempDir&, const std::string&)> output_for;
  };
  const auto same_text = [](const test::TempDir&, const std::string& other) { return other; };
  const auto hard_link = [](const test::TempDir& d, const std::string& other) {
    fs::create_hard_link(other, d.path() / "hard.csv");
    return d.File("hard.csv");
  };
  const auto symlink = [](const test::TempDir& d, const std::string& other) {
    fs::create_symlink(fs::path(other).filename(), d.path() / "link.csv");
    return d.File("link.csv");
  };
  const auto other_spelling = [](const test::TempDir& d, const std::string& other) {
    fs::create_directory(d.path() / "sub");
    return d.Dir() + "sub/../" + fs::path(other).filename().string();
  };
  const Case cases[] = {
      {"base file, same text", "ベースファイル", dir.File("base.csv"), same_text},
      {"base file, hard link", "ベースファイル", dir.File("base.csv"), hard_link},
      {"base file, symbolic link", "ベースファイル", dir.File("base.csv"), symlink},
      {"base file, other spelling", "ベースファイル", dir.File("base.csv"), other_spelling},
      {"additional file 1", "付加ファイル 1", dir.File("h1.csv"), same_text},
      {"additional file 2, hard link", "付加ファイル 2", dir.File("h2.csv"), hard_link},
      {"the loaded job file", "業務ファイル", dir.File("job.dats"), symlink},
      {"the job list", "業務名リスト", dir.File("GyoumumeiList.dat"), other_spelling},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    for (const std::string& name : Files()) fs::remove_all(dir.path() / name);
    ui = {};
    store.m_arrHukaFiles.clear();
    SetUpSavedJob();
    const std::vector<std::string> files_before = Files();
    const std::string other_bytes = test::ReadFileBytes(c.other);
    const std::string output = c.output_for(dir, c.other);
    store.m_data.m_szOutputFile = output;

    EXPECT_FALSE(Run());
    ExpectStopped(SameFileText(c.role, output, c.other));
    EXPECT_EQ(test::ReadFileBytes(c.other), other_bytes);
    for (const std::string& name : Files()) EXPECT_EQ(name.find(".tmp"), name.npos) << name;
    EXPECT_EQ(ui.progress_calls, 0) << "refused before the base file is read";
  }
}

TEST_F(RunFilesTest, JobListNotYetMadeIsKnownByItsPlace) {
  // A job run from its file alone has not read the list: there is no list
  // file to compare with, and the output would become the list.
  SetUpJob("k\r\n1\r\n", {Item("N", "k", 1)});
  const std::string output = dir.Dir() + "./GyoumumeiList.dat";
  store.m_data.m_szOutputFile = output;
  EXPECT_FALSE(Run());
  ExpectStopped(SameFileText("業務名リスト", output, store.JobListPath()));
  EXPECT_FALSE(dir.Exists("GyoumumeiList.dat"));
}

TEST_F(RunFilesTest, OutputBesideTheInputsUnderAnotherNameIsWritten) {
  SetUpSavedJob();
  fs::create_directory(dir.path() / "out");
  dir.Write("out/base.csv", "old");  // the same name in another folder
  store.m_data.m_szOutputFile = dir.File("out/base.csv");
  ASSERT_TRUE(Run());
  EXPECT_EQ(dir.Read("out/base.csv"), "k,w\r\n1,c\r\n");
}

TEST_F(RunFilesTest, InputThatIsNotARegularFileIsNotOpened) {
  const bool root = ::geteuid() == 0;
  struct Case {
    const char* name;
    bool huka;  // the additional file rather than the base file
    std::function<void(const fs::path&)> make;
  };
  const Case cases[] = {
      {"FIFO as base file", false,
       [](const fs::path& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0); }},
      {"FIFO as additional file", true,
       [](const fs::path& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0); }},
      {"link to /dev/zero as base file", false,
       [](const fs::path& p) { fs::create_symlink("/dev/zero", p); }},
      {"link to /dev/zero as additional file", true,
       [](const fs::path& p) { fs::create_symlink("/dev/zero", p); }},
      {"device node as base file (root only)", false,
       [root](const fs::path& p) {
         if (root) {
           ASSERT_EQ(::mknod(p.c_str(), S_IFCHR | 0600, makedev(1, 5)), 0);
         }
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    for (const std::string& name : Files()) fs::remove_all(dir.path() / name);
    ui = {};
    store.m_arrHukaFiles.clear();
    SetUpJob("k\r\n1\r\n", {Item("N", "k", 1), Item("H1", "v", 2)});
    AddHukaFile("h1.csv", "k,v\r\n1,x\r\n");
    dir.Write("out.csv", "old output\r\n");
    const fs::path node = dir.path() / (c.huka ? "h1.csv" : "base.csv");
    fs::remove(node);
    c.make(node);
    if (!fs::exists(fs::symlink_status(node))) continue;  // a device node needs root

    EXPECT_FALSE(Run());
    ExpectStopped(Sjis("通常のファイルではないため、読み込めません:") + dir.File(node.filename().string()));
    EXPECT_EQ(Output(), "old output\r\n");
    EXPECT_FALSE(fs::is_regular_file(node));
  }
}

// An output that may be written, in a folder that takes no new file: the
// new output is made beside the old one, so the folder is the cause, and
// the message names it after the open error's own line.
TEST_F(RunFilesTest, OutputInAFolderThatTakesNoNewFileNamesTheFolder) {
  SetUpJob("k\r\n1\r\n", {Item("N", "k", 1)});
  const fs::path folder = dir.path() / "locked";
  fs::create_directory(folder);
  dir.Write("locked/out.csv", "old output\r\n");
  store.m_data.m_szOutputFile = dir.File("locked/out.csv");
  // Permissions stop every user but root; root is stopped by the immutable
  // flag, where the file system has one.
  struct Locked {
    fs::path folder;
    bool immutable = false;
    bool Set(bool on) {
      const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY);
      if (fd < 0) return false;
      int flags = 0;
      bool ok = ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
      flags = on ? (flags | FS_IMMUTABLE_FL) : (flags & ~FS_IMMUTABLE_FL);
      ok = ok && ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
      ::close(fd);
      return ok;
    }
    ~Locked() {
      if (immutable) Set(false);
      fs::permissions(folder, fs::perms::owner_all);
    }
  } locked{folder};
  fs::permissions(folder, fs::perms::owner_read | fs::perms::owner_exec);
  if (::geteuid() == 0) {
    locked.immutable = locked.Set(true);
    if (!locked.immutable) GTEST_SKIP() << "no immutable flag here, and root may write anything";
  }
  EXPECT_FALSE(Run());
  ExpectStopped(Sjis("ファイルオープンエラー:") + dir.File("locked/out.csv") + "\n" +
                Sjis("出力先のフォルダーに新しいファイルを作れません:") + dir.Dir() + "locked/");
  EXPECT_EQ(dir.Read("locked/out.csv"), "old output\r\n");
}

TEST_F(RunFilesTest, FolderAsInputIsStillAnOpenError) {
  SetUpJob("k\r\n1\r\n", {Item("N", "k", 1)});
  fs::remove(dir.path() / "base.csv");
  fs::create_directory(dir.path() / "base.csv");
  EXPECT_FALSE(Run());
  ExpectStopped(Sjis("ファイルオープンエラー:") + dir.File("base.csv"));
}

}  // namespace
}  // namespace colvane
