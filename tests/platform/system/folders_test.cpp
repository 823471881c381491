// The folders the job folder rule looks at, on the real file system.
#include "platform/system/folders.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include "platform/files/file.h"
#include "support/test_support.h"

namespace colvane::test {
namespace {

namespace fs = std::filesystem;

// Sets (or, with nullopt, removes) an environment variable for the life of
// the object and puts the old value back after.
class ScopedEnv {
 public:
  // Records the current value before setting the new one, so the destructor can put it back. When
  // the variable was unset, old_ stays nullopt, and the destructor then unsets it again rather
  // than setting it to an empty string.
  ScopedEnv(const char* name, std::optional<std::string> value) : name_(name) {
    if (const char* old = std::getenv(name)) old_ = old;
    Set(value);
  }
  ~ScopedEnv() { Set(old_); }
  ScopedEnv(const ScopedEnv&) = delete;
  ScopedEnv& operator=(const ScopedEnv&) = delete;

 private:
  void Set(const std::optional<std::string>& value) {
    if (value) {
      ::setenv(name_, value->c_str(), 1);
    } else {
      ::unsetenv(name_);
    }
  }
  // Holds the caller's pointer, not a copy of the text, so the name must outlive the object; every
  // use here passes a string literal.
  const char* name_;
  std::optional<std::string> old_;
};

// Each row sets both variables. An absolute XDG_DATA_HOME is used with any trailing slash dropped.
// An empty or relative one falls back to HOME plus /.local/share. A relative HOME with
// XDG_DATA_HOME unset gives an empty result.
TEST(Folders, UserDataHomeFollowsTheBaseDirectoryRules) {
  struct Case {
    std::optional<std::string> xdg_data_home, home;
    std::string expected;
  } const cases[] = {
      {"/srv/data", "/home/hanako", "/srv/data"},
      {"/srv/data/", "/home/hanako", "/srv/data"},
      {"relative/data", "/home/hanako", "/home/hanako/.local/share"},  // invalid: ignored
      {"", "/home/hanako/", "/home/hanako/.local/share"},
      {std::nullopt, "/home/花子", "/home/花子/.local/share"},
      {std::nullopt, "relative", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.xdg_data_home.value_or("(unset)") + " / " + c.home.value_or("(unset)"));
    // Both guards live inside the loop body, so each case's values are restored before the next
    // case sets its own.
    ScopedEnv xdg("XDG_DATA_HOME", c.xdg_data_home);
    ScopedEnv home("HOME", c.home);
    EXPECT_EQ(folders::UserDataHome(), c.expected);
  }
}

// With both variables unset, the result must still be an absolute path ending in /.local/share, so
// it cannot come from either variable.
TEST(Folders, UserDataHomeWithoutHomeAsksTheUserDatabase) {
  ScopedEnv xdg("XDG_DATA_HOME", std::nullopt);
  ScopedEnv home("HOME", std::nullopt);
  const std::string data = folders::UserDataHome();
  ASSERT_FALSE(data.empty());
  EXPECT_EQ(data.front(), '/');
  EXPECT_TRUE(data.ends_with("/.local/share")) << data;
}

TEST(Folders, CreateFoldersMakesEveryMissingLevelPrivate) {
  TempDir dir;
  const fs::path deep = dir.path() / "データ" / "a" / "colvane";
  // The trailing slash is passed on purpose; all three missing levels must still be made.
  ASSERT_EQ(folders::CreateFolders(deep.string() + "/"), kFileNone);
  EXPECT_TRUE(fs::is_directory(deep));
  for (const fs::path& level : {dir.path() / "データ", dir.path() / "データ" / "a", deep}) {
    struct stat st {};
    ASSERT_EQ(::stat(level.c_str(), &st), 0);
    // Masking with 07777 keeps the setuid, setgid and sticky bits as well, so each level made must
    // be exactly 0700.
    EXPECT_EQ(st.st_mode & 07777, 0700u) << level;
  }
  // Standing folders are left as they are, a link to a folder included.
  fs::permissions(deep, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec);
  fs::create_directory_symlink(deep, dir.path() / "link");
  EXPECT_EQ(folders::CreateFolders(deep.string()), kFileNone);
  // The link resolves to deep, so "more" is made inside deep itself.
  EXPECT_EQ(folders::CreateFolders((dir.path() / "link" / "more").string()), kFileNone);
  EXPECT_TRUE(fs::is_directory(deep / "more"));
  EXPECT_EQ(fs::status(deep).permissions() & fs::perms::group_read, fs::perms::group_read);
}

TEST(Folders, CreateFoldersRefusesAFileInTheWay) {
  TempDir dir;
  dir.Write("file", "x");
  // A file at the path or at a parent level, and an empty path, all give kFileBadPath; the last
  // check shows the file's bytes stay untouched.
  EXPECT_EQ(folders::CreateFolders((dir.path() / "file").string()), kFileBadPath);
  EXPECT_EQ(folders::CreateFolders((dir.path() / "file" / "colvane").string()), kFileBadPath);
  EXPECT_EQ(folders::CreateFolders(""), kFileBadPath);
  EXPECT_EQ(dir.Read("file"), "x");
}

TEST(Folders, FilesAndFoldersAreToldApartThroughLinks) {
  TempDir dir;
  dir.Write("list.dat", "");
  fs::create_directory(dir.path() / "sub");
  fs::create_symlink(dir.path() / "list.dat", dir.path() / "file-link");
  fs::create_directory_symlink(dir.path() / "sub", dir.path() / "sub-link");
  const std::string root = dir.path().string();

  EXPECT_TRUE(folders::IsRegularFile(root + "/list.dat"));
  EXPECT_TRUE(folders::IsRegularFile(root + "/file-link"));
  EXPECT_FALSE(folders::IsRegularFile(root + "/sub"));
  EXPECT_FALSE(folders::IsRegularFile(root + "/missing"));

  // Links and dot-dot segments lead to the same folder. Two files, or a missing path compared with
  // itself, never count as the same folder.
  EXPECT_TRUE(folders::SameFolder(root + "/sub", root + "/sub-link"));
  EXPECT_TRUE(folders::SameFolder(root + "/sub", root + "/sub/../sub/"));
  EXPECT_FALSE(folders::SameFolder(root + "/sub", root));
  EXPECT_FALSE(folders::SameFolder(root + "/list.dat", root + "/file-link"));  // not folders
  EXPECT_FALSE(folders::SameFolder(root + "/missing", root + "/missing"));

  EXPECT_TRUE(folders::TakesNewFiles(root));
  EXPECT_FALSE(folders::TakesNewFiles(root + "/missing"));
}

TEST(Folders, ProgramFolderHoldsTheRunningProgram) {
  const std::string dir = folders::ProgramFolder();
  ASSERT_FALSE(dir.empty());
  // The folder has no trailing slash and must hold the test program itself.
  EXPECT_NE(dir.back(), '/');
  EXPECT_TRUE(fs::is_regular_file(fs::path(dir) / "colvane_core_tests"));
}

}  // namespace
}  // namespace colvane::test
