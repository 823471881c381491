// An installed copy on Windows: the folder the installer recorded is the
// install folder, and a copy running from there keeps its jobs in the
// user's application data folder, never beside itself.
#include <windows.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/system/folders.h"
#include "support/test_support.h"
#include "util/job_folder.h"

namespace colvane::test {
namespace {

namespace fs = std::filesystem;

constexpr wchar_t kUninstallKey[] = L"Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Colvane";

// The uninstall entry as the installer writes it, removed again at the end.
class RecordedInstall {
 public:
  explicit RecordedInstall(const std::wstring& location) {
    ::RegSetKeyValueW(HKEY_CURRENT_USER, kUninstallKey, L"InstallLocation", REG_SZ, location.c_str(),
                      static_cast<DWORD>((location.size() + 1) * sizeof(wchar_t)));
  }
  ~RecordedInstall() { ::RegDeleteTreeW(HKEY_CURRENT_USER, kUninstallKey); }
  RecordedInstall(const RecordedInstall&) = delete;
  RecordedInstall& operator=(const RecordedInstall&) = delete;
};

TEST(InstalledCopyOnWindows, TheRecordedFolderIsTheInstallFolderAndKeepsNoJobs) {
  TempDir dir;
  const fs::path program = dir.Path("Programs/Colvane 業務");
  const fs::path user = dir.Path("Roaming");
  fs::create_directories(program);
  fs::create_directories(user);
  EXPECT_EQ(folders::InstalledProgramFolder(), "");
  {
    // With a trailing separator, as a path typed into the installer may end.
    RecordedInstall install(program.wstring() + L"\\");
    const std::string recorded = folders::InstalledProgramFolder();
    EXPECT_TRUE(folders::SameFolder(recorded, dir.Utf8("Programs/Colvane 業務")));
    EXPECT_NE(recorded.back(), '\\');

    // Writable as it is, the folder of the installed copy is not taken.
    const JobFolderPlaces places{recorded, folders::InstalledProgramFolder(), dir.Utf8("Roaming")};
    const JobFolderChoice choice = ChooseJobFolder("", places);
    EXPECT_EQ(choice.source, JobFolderSource::kUserFolder);
    EXPECT_EQ(choice.cause, 0);
    EXPECT_TRUE(fs::is_directory(user / L"colvane"));
  }
  EXPECT_EQ(folders::InstalledProgramFolder(), "");
}

}  // namespace
}  // namespace colvane::test
