#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "job/job_name_rules.h"
#include "platform/files/native_path.h"
#include "support/test_support.h"

namespace colvane {
namespace {

using test::Sjis;

const std::string kDir = "/jobs/";

struct NameCase {
  const char* what;
  std::string name;
  bool refused;
};

TEST(JobNameProblemTest, RefusesNamesThatLeaveTheJobFolder) {
  const NameCase cases[] = {
      {"plain Japanese", Sjis("月次集計"), false},
      {"trail byte 0x5C of 表", Sjis("表"), false},
      {"trail byte 0x5C of ソ inside", Sjis("ソート表a"), false},
      {"three dots", "...", false},
      {"dot inside", "a.b", false},
      {"slash", "a/b", true},
      {"leading slash", "/etc", true},
      {"backslash", "a\\b", true},
      {"backslash after 表", Sjis("表") + "\\x", true},
      {"dot", ".", true},
      {"dot dot", "..", true},
      {"parent walk", "../x", true},
  };
  for (const auto& c : cases) {
    const std::string problem = JobNameProblem(kDir, c.name);
    EXPECT_EQ(!problem.empty(), c.refused) << c.what;
  }
  EXPECT_EQ(JobNameProblem(kDir, "a/b"), Sjis("業務名に「\\」や「/」は使えません"));
  EXPECT_EQ(JobNameProblem(kDir, ".."), Sjis("業務名に「.」や「..」は使えません"));
}

TEST(JobNameProblemTest, LengthLimitsOfNameAndJobFilePath) {
  EXPECT_EQ(JobNameProblem(kDir, std::string(255, 'a')), "");
  EXPECT_EQ(JobNameProblem(kDir, std::string(256, 'a')),
            Sjis("業務名が長すぎます（255バイトまで）"));
  // 127 double-byte characters are 254 bytes; one more is 256.
  std::string wide;
  for (int i = 0; i < 127; ++i) wide += Sjis("表");
  EXPECT_EQ(JobNameProblem(kDir, wide), "");
  EXPECT_NE(JobNameProblem(kDir, wide + Sjis("表")), "");

  // The job file path: folder + name + ".dats" must fit 1023 bytes.
  const std::string name(200, 'n');
  // "/ddd…d/", built in place (GCC 12 misjudges the copies of "/" + … + "/").
  const auto folder_of = [](std::size_t size) {
    std::string folder(size, 'd');
    folder.front() = folder.back() = '/';
    return folder;
  };
  const std::string fits_dir = folder_of(1023 - 200 - 5);
  ASSERT_EQ(JobFilePathIn(fits_dir, name).size(), 1023u);
  EXPECT_EQ(JobNameProblem(fits_dir, name), "");
  const std::string long_dir = folder_of(1023 - 200 - 5 + 1);
  EXPECT_EQ(JobNameProblem(long_dir, name),
            Sjis("業務ファイルのパスが長すぎます（1023バイトまで）。業務名を短くしてください"));
}

// What Windows makes of a file name, judged on every system: a job folder
// is copied and shared between the two, and a job named on Linux must be a
// job file on Windows too. The length is this system's own.
TEST(JobFileNameProblemTest, NamesWindowsResolvesToAnotherFileAreRefusedWithTheirReason) {
  std::string a126;  // 252 bytes in CP932, 378 + 5 bytes as a UTF-8 file name
  for (int i = 0; i < 126; ++i) a126 += Sjis("あ");
  const bool utf8_names = NativeNameLength(Sjis("あ")) == std::optional<std::size_t>(3);
  const struct {
    const char* what;
    std::string name;
    bool refused;
    const char* reason;  // a part of the warning (UTF-8)
  } cases[] = {
      {"plain", Sjis("売上"), false, ""},
      {"trail byte 0x7C of a kanji is no bar", Sjis("売上｜") + "\x83\x7C", false, ""},
      {"star", Sjis("売上*"), true, "ファイル名に使えない文字「*」"},
      {"question mark", Sjis("売上?"), true, "文字「?」"},
      {"double quote", "a\"b", true, "文字「\"」"},
      {"angle brackets", Sjis("売上<>"), true, "文字「<」"},
      {"bar", Sjis("売上|x"), true, "文字「|」"},
      {"colon: a stream of 売上", Sjis("売上:月次"), true, "文字「:」"},
      {"a control character", "a\tb", true, "文字「制御文字 0x09」"},
      {"ESC", "a\x1B", true, "制御文字 0x1B"},
      {"NUL", "NUL", true, "Windows の装置名 NUL"},
      {"nul in lower case", "nul", true, "装置名 NUL"},
      {"CON with an extension", "con.txt", true, "装置名 CON"},
      {"AUX then a space", "AUX ", true, "装置名 AUX"},
      {"PRN", "Prn", true, "装置名 PRN"},
      {"COM1", "COM1", true, "装置名 COM1"},
      {"LPT9", "lpt9.old", true, "装置名 LPT9"},
      {"CONOUT$", "CONOUT$", true, "装置名 CONOUT$"},
      {"COM10 is a name", "COM10", false, ""},
      {"NULL is a name", "NULL", false, ""},
      {"a dot ahead is a name", ".NUL", false, ""},
      {"full-width ＮＵＬ is a name", Sjis("ＮＵＬ"), false, ""},
      {"250 letters and .dats: 255", std::string(250, 'a'), false, ""},
      {"251 letters and .dats: 256", std::string(251, 'a'), true, "は長すぎます。業務ファイル名"},
      {"126 × あ", a126, utf8_names, "は長すぎます"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string problem = JobFileNameProblem(c.name);
    EXPECT_EQ(!problem.empty(), c.refused) << cp932::ToUtf8(problem);
    if (!c.refused) continue;
    EXPECT_NE(problem.find(Sjis(c.reason)), std::string::npos) << cp932::ToUtf8(problem);
    // The warning names the name as typed.
    EXPECT_EQ(problem.rfind(Sjis("業務名「") + c.name + Sjis("」"), 0), 0u) << cp932::ToUtf8(problem);
  }
  EXPECT_EQ(JobFileNameProblem(std::string(251, 'a')),
            Sjis("業務名「" + std::string(251, 'a') + "」は長すぎます。業務ファイル名 (業務名と .dats) は 255 ") +
                Sjis(std::string(NativeNameUnitUtf8())) + Sjis(" までです (256)。業務名を短くしてください"));
}

class JobSaveProblemTest : public ::testing::Test {
 protected:
  std::string List() const { return dir.File("GyoumumeiList.dat"); }
  test::TempDir dir;
};

TEST_F(JobSaveProblemTest, AnotherJobsFileAndFilesThatTakeNoChangeAreFoundBeforeSaving) {
  const std::string nec = "a\x87\x90";  // ≒ as a Windows program may store it
  const std::string ibm = "a\x81\xE0";  // the same character, the code Windows writes
  dir.Write("a≒.dats", "job");
  const std::vector<OtherJob> others = {{nec, dir.Dir() + nec + ".dats"}};
  EXPECT_EQ(JobSaveProblem(dir.Dir(), ibm, List(), others),
            SameJobFileText(nec, dir.Dir() + ibm + ".dats"));
  EXPECT_EQ(JobSaveProblem(dir.Dir(), Sjis("別"), List(), others), "");
  // Another job's file under another case: one file on Windows, two here.
#ifdef _WIN32
  constexpr bool kCaseIgnored = true;
#else
  constexpr bool kCaseIgnored = false;
#endif
  dir.Write("Keyboard.dats", "job");
  const std::vector<OtherJob> keyboard = {{"Keyboard", dir.File("Keyboard.dats")}};
  EXPECT_EQ(JobSaveProblem(dir.Dir(), "KEYBOARD", List(), keyboard),
            kCaseIgnored ? SameJobFileText("Keyboard", dir.Dir() + "KEYBOARD.dats") : "");
  // The name's own rules come first.
  EXPECT_EQ(JobSaveProblem(dir.Dir(), "NUL", List(), others), JobFileNameProblem("NUL"));
  EXPECT_EQ(JobSaveProblem(dir.Dir(), "a/b", List(), others), JobNameProblem(dir.Dir(), "a/b"));

  // A job list marked read-only (even root keeps the mark).
  dir.Write("GyoumumeiList.dat", "");
  const auto read_only = std::filesystem::perms::owner_read | std::filesystem::perms::group_read |
                         std::filesystem::perms::others_read;
  std::filesystem::permissions(dir.Path("GyoumumeiList.dat"), read_only);
  EXPECT_EQ(JobSaveProblem(dir.Dir(), Sjis("別"), List(), others),
            Sjis("業務「別」を保存できません。業務名リスト ") + List() +
                Sjis(" を書き換えられません (書き込みが許可されていません (読み取り専用))\n") +
                List() + "Open" + Sjis(":ファイル アクセス禁止"));
  std::filesystem::permissions(dir.Path("GyoumumeiList.dat"),
                               read_only | std::filesystem::perms::owner_write);
  // A job file marked read-only.
  dir.Write("固定.dats", "job");
  std::filesystem::permissions(dir.Path("固定.dats"), read_only);
  EXPECT_NE(JobSaveProblem(dir.Dir(), Sjis("固定"), List(), {}).find(Sjis("業務ファイル ")),
            std::string::npos);
  std::filesystem::permissions(dir.Path("固定.dats"), read_only | std::filesystem::perms::owner_write);
  // A folder in the job file's place is the save's to tell (it always has);
  // one in the list's place is told now.
  std::filesystem::create_directory(dir.Path("箱.dats"));
  EXPECT_EQ(JobSaveProblem(dir.Dir(), Sjis("箱"), List(), {}), "");
  std::filesystem::create_directory(dir.Path("list-folder"));
  EXPECT_EQ(JobSaveProblem(dir.Dir(), Sjis("箱2"), dir.File("list-folder"), {}).rfind(
                Sjis("業務「箱2」を保存できません。業務名リスト ") + dir.File("list-folder") +
                    Sjis(" と同じ名前のフォルダがあります\n") + dir.File("list-folder") + "Open",
                0),
            0u);
  // A job file name too long for one folder entry: what the write would say, too.
  EXPECT_EQ(JobSaveProblem(dir.Dir(), std::string(251, 'x'), List(), {}),
            JobFileNameProblem(std::string(251, 'x')) + "\n" + dir.Dir() + std::string(251, 'x') +
                ".datsOpen" + Sjis(":不正パス"));
  // A job folder that is gone.
  const std::string gone = dir.File("消えた") + "/";
  EXPECT_EQ(JobSaveProblem(gone, Sjis("別"), gone + "GyoumumeiList.dat", {}).rfind(
                Sjis("業務「別」を保存できません。ジョブ フォルダ "), 0),
            0u);
}

TEST(JobFilePathInTest, FolderNameExtension) {
  EXPECT_EQ(JobFilePathIn(Sjis("C:\\tools\\"), Sjis("月次集計")), Sjis("C:\\tools\\月次集計.dats"));
  EXPECT_EQ(JobFilePathIn("/j/", "a"), "/j/a.dats");
}

}  // namespace
}  // namespace colvane
