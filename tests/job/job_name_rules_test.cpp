/*
 * Tests JobNameProblem and JobFilePathIn, the rules a job name must meet before a job file is made
 * for it in the job folder. JobNameProblem returns an empty string when the name is accepted;
 * otherwise it returns the refusal text as Sjis gives it. The tests cover path separators, dot
 * names, the 255-byte name limit and the 1023-byte limit on the folder, name and ".dats" joined.
 * JobFilePathIn appends the name and ".dats" to the folder as given, with no separator added.
 */
#include <gtest/gtest.h>

#include <string>

#include "job/job_name_rules.h"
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
    // The loop compares only whether a name is refused; the exact texts are checked below.
    EXPECT_EQ(!problem.empty(), c.refused) << c.what;
  }
  EXPECT_EQ(JobNameProblem(kDir, "a/b"), Sjis("業務名に「\\」や「/」は使えません"));
  EXPECT_EQ(JobNameProblem(kDir, ".."), Sjis("業務名に「.」や「..」は使えません"));
}

TEST(JobNameProblemTest, LengthLimitsOfNameAndJobFilePath) {
  // The name limit is in bytes: 255 single-byte characters are accepted and 256 are refused.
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
  // 1 + 816 + 1 = 818 bytes of folder, plus 200 of name, plus 5 of ".dats", make 1023 bytes, just
  // at the limit.
  const std::string fits_dir = "/" + std::string(1023 - 200 - 5 - 2, 'd') + "/";
  ASSERT_EQ(JobFilePathIn(fits_dir, name).size(), 1023u);
  EXPECT_EQ(JobNameProblem(fits_dir, name), "");
  // One more folder byte makes 1024 bytes, so the path-length text is returned instead of an empty
  // string.
  const std::string long_dir = "/" + std::string(1023 - 200 - 5 - 1, 'd') + "/";
  EXPECT_EQ(JobNameProblem(long_dir, name),
            Sjis("業務ファイルのパスが長すぎます（1023バイトまで）。業務名を短くしてください"));
}

TEST(JobFilePathInTest, FolderNameExtension) {
  EXPECT_EQ(JobFilePathIn(Sjis("C:\\tools\\"), Sjis("月次集計")), Sjis("C:\\tools\\月次集計.dats"));
  EXPECT_EQ(JobFilePathIn("/j/", "a"), "/j/a.dats");
}

}  // namespace
}  // namespace colvane
