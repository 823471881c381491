// A user's file replaced by one of the three writers (a run's output, a
// saved job file, the job list) keeps what made it the user's file: a
// symbolic link stays a link and its target gets the new bytes, a FIFO or a
// device is never replaced, the mode and owner stay, and a name the system
// takes is never refused for want of room for a temporary name.
#include <gtest/gtest.h>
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
using test::RecordingUi;
using test::Sjis;
using test::TempDir;

enum class Via { kOutput, kJobFile, kList };

const char* NameOf(Via via) {
  switch (via) {
    case Via::kOutput: return "output";
    case Via::kJobFile: return "job file";
    case Via::kList: return "job list";
  }
  return "";
}

class ReplaceFileTest : public ::testing::Test {
 protected:
  // The name each writer writes in `folder` (the list's name is fixed).
  static std::string NameIn(Via via) {
    switch (via) {
      case Via::kOutput: return "out.csv";
      case Via::kJobFile: return "job.dats";
      case Via::kList: return "GyoumumeiList.dat";
    }
    return "";
  }

  // Writes through `via` to `path` (UTF-8; for the list, the list of the
  // path's folder). Returns whether the writer reported success.
  bool WriteVia(Via via, const fs::path& path, RecordingUi& ui) const {
    CGyoumuStore store(Sjis(path.parent_path().string() + "/"), ui);
    switch (via) {
      case Via::kOutput:
        store.m_data.m_szInputFile = inputs_.File("base.csv");
        store.m_data.m_szOutputFile = Sjis(path.string());
        store.m_data.m_bInputTitleRow = 1;
        store.m_data.SetOutputItems({Item("N", "b", 2), Item("N", "a", 1)});
        return RunJob(store, ui);
      case Via::kJobFile:
        store.m_data.m_szInputFile = "base.csv";
        store.m_data.SetOutputItems({Item("N", "a", 1)});
        return store.SaveJob(Sjis(path.string())) == 1;
      case Via::kList:
        store.m_arrJobList = {{"A", "a.dats"}, {Sjis("月次"), "m.dats"}};
        return store.WriteJobList() == 1;
    }
    return false;
  }

  // The bytes the writer gives a plain new file.
  std::string Expected(Via via) const {
    TempDir fresh;
    RecordingUi ui;
    EXPECT_TRUE(WriteVia(via, fresh.path() / NameIn(via), ui));
    return fresh.Read(NameIn(via));
  }

  static std::vector<std::string> Entries(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(folder)) names.push_back(e.path().filename());
    std::sort(names.begin(), names.end());
    return names;
  }
  static void ExpectNoTemporaryFile(const fs::path& folder) {
    for (const std::string& name : Entries(folder)) {
      EXPECT_EQ(name.find(".tmp"), name.npos) << folder << ": " << name;
    }
  }

  void SetUp() override { inputs_.Write("base.csv", "a,b\r\n1,2\r\n"); }

  TempDir inputs_;
  static constexpr Via kAll[] = {Via::kOutput, Via::kJobFile, Via::kList};
};

TEST_F(ReplaceFileTest, SymbolicLinkIsFollowedAndStays) {
  struct Case {
    const char* name;
    // From the link's folder `dir` and the real folder `real`: makes the
    // link at `link`; returns the file that must get the bytes.
    std::function<fs::path(const fs::path& link, const fs::path& real)> make;
  };
  const Case cases[] = {
      {"absolute link to an existing file",
       [](const fs::path& link, const fs::path& real) {
         test::WriteFileBytes(real / "target", "old");
         fs::create_symlink(real / "target", link);
         return real / "target";
       }},
      {"relative link into another folder",
       [](const fs::path& link, const fs::path& real) {
         test::WriteFileBytes(real / "target", "old");
         fs::create_symlink(fs::relative(real / "target", link.parent_path()), link);
         return real / "target";
       }},
      {"link to a link",
       [](const fs::path& link, const fs::path& real) {
         test::WriteFileBytes(real / "target", "old");
         fs::create_symlink("target", real / "second");
         fs::create_symlink(real / "second", link);
         return real / "target";
       }},
      {"link to a file not yet made",
       [](const fs::path& link, const fs::path& real) {
         fs::create_symlink(real / "new", link);
         return real / "new";
       }},
  };
  // The target on another file system, where one exists: a temporary file
  // beside the link could not be renamed there.
  const bool shm = fs::is_directory("/dev/shm");
  for (Via via : kAll) {
    const std::string expected = Expected(via);
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(NameOf(via)) + ": " + c.name);
      TempDir dir;
      TempDir real_dir;
      fs::path real = real_dir.path() / "real";
      if (shm) real = fs::path("/dev/shm") / real_dir.path().filename();
      fs::create_directories(real);
      const fs::path link = dir.path() / NameIn(via);
      const fs::path target = c.make(link, real);
      const fs::path link_text = fs::read_symlink(link);

      RecordingUi ui;
      EXPECT_TRUE(WriteVia(via, link, ui));
      EXPECT_TRUE(ui.messages.empty());
      EXPECT_TRUE(fs::is_symlink(link));
      EXPECT_EQ(fs::read_symlink(link), link_text);
      EXPECT_EQ(test::ReadFileBytes(target), expected);
      ExpectNoTemporaryFile(dir.path());
      ExpectNoTemporaryFile(real);
      if (shm) fs::remove_all(real);
    }
  }
}

TEST_F(ReplaceFileTest, FifoOrDeviceIsNeverReplaced) {
  const bool root = ::geteuid() == 0;
  struct Case {
    const char* name;
    std::function<void(const fs::path&)> make;
    bool needs_root;
  };
  const Case cases[] = {
      {"FIFO", [](const fs::path& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0); }, false},
      {"link to /dev/null", [](const fs::path& p) { fs::create_symlink("/dev/null", p); }, false},
      {"device node",
       [](const fs::path& p) { ASSERT_EQ(::mknod(p.c_str(), S_IFCHR | 0666, makedev(1, 3)), 0); },
       true},
  };
  for (Via via : kAll) {
    for (const Case& c : cases) {
      if (c.needs_root && !root) continue;
      SCOPED_TRACE(std::string(NameOf(via)) + ": " + c.name);
      TempDir dir;
      const fs::path path = dir.path() / NameIn(via);
      c.make(path);
      const fs::file_type kind = fs::status(path).type();

      RecordingUi ui;
      EXPECT_FALSE(WriteVia(via, path, ui));
      ASSERT_EQ(ui.messages.size(), 1u);
      const std::string shown = Sjis(path.string());
      if (via == Via::kOutput) {
        EXPECT_EQ(ui.messages[0].text,
                  Sjis("通常のファイルではないため、出力ファイルにできません:") + shown);
      } else {
        EXPECT_EQ(ui.messages[0].text, shown + "Open" + Sjis(":ファイル アクセス禁止"));
      }
      EXPECT_EQ(fs::status(path).type(), kind);
      EXPECT_EQ(fs::is_symlink(path), std::string(c.name).find("link") != std::string::npos);
      ExpectNoTemporaryFile(dir.path());
    }
  }
}

TEST_F(ReplaceFileTest, ReplacementKeepsModeAndOwner) {
  const bool root = ::geteuid() == 0;
  struct Case {
    const char* name;
    mode_t mode;
    bool other_owner;  // root only: owned by uid 1234, gid 5678
  };
  const Case cases[] = {
      {"private file", 0600, false},
      {"group-readable file", 0640, false},
      {"executable file", 0755, false},
      {"file of another user", 0604, true},
  };
  for (Via via : kAll) {
    const std::string expected = Expected(via);
    for (const Case& c : cases) {
      if (c.other_owner && !root) continue;
      SCOPED_TRACE(std::string(NameOf(via)) + ": " + c.name);
      TempDir dir;
      const fs::path path = dir.path() / NameIn(via);
      test::WriteFileBytes(path, "old");
      ASSERT_EQ(::chmod(path.c_str(), c.mode), 0);
      if (c.other_owner) {
        ASSERT_EQ(::chown(path.c_str(), 1234, 5678), 0);
      }
      struct stat before {};
      ASSERT_EQ(::stat(path.c_str(), &before), 0);

      RecordingUi ui;
      EXPECT_TRUE(WriteVia(via, path, ui));
      EXPECT_EQ(test::ReadFileBytes(path), expected);
      struct stat after {};
      ASSERT_EQ(::stat(path.c_str(), &after), 0);
      EXPECT_NE(after.st_ino, before.st_ino) << "replaced whole, not written in place";
      EXPECT_EQ(after.st_mode & 07777, c.mode);
      EXPECT_EQ(after.st_uid, before.st_uid);
      EXPECT_EQ(after.st_gid, before.st_gid);
      ExpectNoTemporaryFile(dir.path());
    }
  }
}

TEST_F(ReplaceFileTest, NewFileTakesTheUsualPermissions) {
  const mode_t old_mask = ::umask(027);
  for (Via via : kAll) {
    SCOPED_TRACE(NameOf(via));
    TempDir dir;
    RecordingUi ui;
    EXPECT_TRUE(WriteVia(via, dir.path() / NameIn(via), ui));
    struct stat st {};
    ASSERT_EQ(::stat((dir.path() / NameIn(via)).c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0640u);
  }
  ::umask(old_mask);
}

// The longest names a folder takes (255 bytes here) are written, over an old
// file and as a new one: the temporary name never depends on the final one.
TEST_F(ReplaceFileTest, LongestNamesAreWritten) {
  const struct {
    Via via;
    std::string name;  // UTF-8
  } cases[] = {
      {Via::kOutput, std::string(251, 'o') + ".csv"},
      {Via::kOutput, [] {
         std::string n;
         for (int i = 0; i < 83; ++i) n += "売";  // 249 bytes of UTF-8
         return n + "1.csv";                       // 254 bytes in all
       }()},
      {Via::kJobFile, std::string(250, 'j') + ".dats"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(NameOf(c.via)) + ": " + std::to_string(c.name.size()) + " bytes");
    ASSERT_LE(c.name.size(), 255u);
    const std::string expected = Expected(c.via);
    for (bool old_file : {false, true}) {
      TempDir dir;
      const fs::path path = dir.path() / c.name;
      if (old_file) test::WriteFileBytes(path, "old");
      RecordingUi ui;
      EXPECT_TRUE(WriteVia(c.via, path, ui));
      EXPECT_TRUE(ui.messages.empty());
      EXPECT_EQ(test::ReadFileBytes(path), expected);
      EXPECT_EQ(Entries(dir.path()), std::vector<std::string>{c.name});
    }
  }
}

}  // namespace
}  // namespace colvane
