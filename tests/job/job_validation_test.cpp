// The job's checks before it is kept, as the job detail and additional-file
// dialogs and import meet them.
#include "job/job_validation.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/test_support.h"

namespace colvane {
namespace {

using test::Sjis;

TEST(PathProblemTest, PathsUpTo1023Bytes) {
  // 1023 bytes are accepted and 1024 refused; the refusal text begins with the label given as the
  // first argument.
  EXPECT_EQ(PathProblem("ベースファイル", std::string(1023, 'p')), "");
  EXPECT_EQ(PathProblem("ベースファイル", std::string(1024, 'p')),
            Sjis("ベースファイルのパスが長すぎます（1023バイトまで）"));
}

// What a refusal comes to: rule, field and text; nothing when accepted.
struct Verdict {
  // A default Verdict means the check accepts and returns nothing.
  bool refused = false;
  JobRule rule = JobRule::kFieldsMissing;
  JobField field = JobField::kJobName;
  std::string text_utf8;
  // The index of the additional file the refusal concerns, or -1 when it concerns none.
  int huka_file = -1;
};

void ExpectVerdict(const std::optional<JobRefusal>& got, const Verdict& want) {
  // Presence is asserted first, so a wrong accept or refuse stops before any field is read.
  ASSERT_EQ(got.has_value(), want.refused);
  if (!got) return;
  EXPECT_EQ(got->rule, want.rule);
  EXPECT_EQ(got->field, want.field);
  EXPECT_EQ(got->text, Sjis(want.text_utf8));
  EXPECT_EQ(got->huka_file, want.huka_file);
}

// Given as UTF-8 text; ExpectVerdict converts them with Sjis before comparing.
constexpr const char* kMissing = "入力データが正しくありません";
constexpr const char* kWrong = "入力データに誤りがあります";
constexpr const char* kSixth = "付加ファイルは５個を超えることができません";

TEST(JobValidationTest, DetailFieldsInTheDialogsOrder) {
  const std::string dir = "/jobs/";
  const std::string long_path(1024, 'p');
  struct Case {
    const char* what;
    JobDetailFields fields;
    Verdict want;
  };
  // Empty fields are reported in dialog order (name, base file, output file, additional files)
  // before the name's own rule, and the base path before the output path. The fifth value asks for
  // additional files only when it is exactly 1; when it is, a sixth value of 0 is refused.
  const Case cases[] = {
      {"complete", {dir, "月次", "in.csv", "out.csv", 0, 0}, {}},
      {"complete with files", {dir, "月次", "in.csv", "out.csv", 1, 2}, {}},
      {"files kept off the job", {dir, "月次", "in.csv", "out.csv", 0, 3}, {}},
      {"no name", {dir, "", "in.csv", "out.csv", 0, 0},
       {true, JobRule::kFieldsMissing, JobField::kJobName, kMissing}},
      {"no name nor paths: the name first", {dir, "", "", "", 1, 0},
       {true, JobRule::kFieldsMissing, JobField::kJobName, kMissing}},
      {"no base file", {dir, "月次", "", "out.csv", 0, 0},
       {true, JobRule::kFieldsMissing, JobField::kInputFile, kMissing}},
      {"no output file", {dir, "月次", "in.csv", "", 0, 0},
       {true, JobRule::kFieldsMissing, JobField::kOutputFile, kMissing}},
      {"files added, none given", {dir, "月次", "in.csv", "out.csv", 1, 0},
       {true, JobRule::kFieldsMissing, JobField::kHukaFiles, kMissing}},
      {"flag other than 1 asks for nothing", {dir, "月次", "in.csv", "out.csv", 2, 0}, {}},
      {"a name that leaves the folder", {dir, "../x", "in.csv", "out.csv", 0, 0},
       {true, JobRule::kJobNameUnusable, JobField::kJobName, "業務名に「\\」や「/」は使えません"}},
      {"empty fields before the name's rule", {dir, "../x", "", "out.csv", 0, 0},
       {true, JobRule::kFieldsMissing, JobField::kInputFile, kMissing}},
      {"base path too long", {dir, "月次", long_path, long_path, 0, 0},
       {true, JobRule::kPathTooLong, JobField::kInputFile, "ベースファイルのパスが長すぎます（1023バイトまで）"}},
      {"output path too long", {dir, "月次", "in.csv", long_path, 0, 0},
       {true, JobRule::kPathTooLong, JobField::kOutputFile, "出力ファイルのパスが長すぎます（1023バイトまで）"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ExpectVerdict(CheckJobDetail(c.fields), c.want);
  }
}

TEST(JobValidationTest, OneAdditionalFileAsItsDialogChecksIt) {
  struct Case {
    const char* what;
    std::string name;
    int base, huka;
    Verdict want;
  };
  // The path is checked before the keys, and the base key before the additional key. Key position
  // 0 is accepted, so only negative positions are refused.
  const Case cases[] = {
      {"complete", "a.csv", 1, 1, {}},
      {"positions 0 are taken", "a.csv", 0, 0, {}},
      {"no path", "", 1, 1, {true, JobRule::kHukaFileInvalid, JobField::kHukaFileName, kWrong}},
      {"no path and negative: the path first", "", -1, -1,
       {true, JobRule::kHukaFileInvalid, JobField::kHukaFileName, kWrong}},
      {"negative base key", "a.csv", -1, 1, {true, JobRule::kHukaFileInvalid, JobField::kBaseKeyPos, kWrong}},
      {"negative additional key", "a.csv", 1, -1,
       {true, JobRule::kHukaFileInvalid, JobField::kHukaKeyPos, kWrong}},
      {"path too long", std::string(1024, 'p'), 1, 1,
       {true, JobRule::kPathTooLong, JobField::kHukaFileName, "付加ファイルのパスが長すぎます（1023バイトまで）"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ExpectVerdict(CheckHukaFile(c.name, c.base, c.huka), c.want);
  }
}

TEST(JobValidationTest, RoomForFiveAdditionalFiles) {
  // Holding up to four files leaves room for one more; holding five refuses a sixth.
  for (std::size_t held = 0; held < 5; ++held) EXPECT_FALSE(CheckRoomForHukaFile(held)) << held;
  ExpectVerdict(CheckRoomForHukaFile(5), {true, JobRule::kTooManyHukaFiles, JobField::kHukaFiles, kSixth});
}

// Both keys default to 1, so a file built with only a name passes every check.
CHukaFileData File(std::string_view name, int base = 1, int huka = 1) {
  CHukaFileData f;
  f.m_szFileName = name;
  f.m_nBaseKeyPos = base;
  f.m_nHukaKeyPos = huka;
  return f;
}

// A whole job: each additional file as it is added, then the confirmation.
TEST(JobValidationTest, WholeJobInTheOrderTheDialogsMeetIt) {
  struct Case {
    const char* what;
    std::string name, input;
    int add;
    std::vector<CHukaFileData> files;
    Verdict want;
  };
  // Six files that are each valid, so the only refusal is the count, reported at index 5.
  const std::vector<CHukaFileData> six = {File("1"), File("2"), File("3"), File("4"), File("5"), File("6")};
  const Case cases[] = {
      {"complete", "月次", "in.csv", 1, {File("a.csv")}, {}},
      {"a bad file before the empty name", "", "in.csv", 1, {File("a.csv"), File("", 1, 1)},
       {true, JobRule::kHukaFileInvalid, JobField::kHukaFileName, kWrong, 1}},
      {"a negative key", "月次", "in.csv", 1, {File("a.csv", 2, -3)},
       {true, JobRule::kHukaFileInvalid, JobField::kHukaKeyPos, kWrong, 0}},
      {"a sixth file", "月次", "in.csv", 1, six, {true, JobRule::kTooManyHukaFiles, JobField::kHukaFiles, kSixth, 5}},
      {"a sixth file after a bad fifth", "", "in.csv", 1,
       {File("1"), File("2"), File("3"), File("4"), File(""), File("6")},
       {true, JobRule::kHukaFileInvalid, JobField::kHukaFileName, kWrong, 4}},
      {"six files, none added", "月次", "in.csv", 0, six,
       {true, JobRule::kTooManyHukaFiles, JobField::kHukaFiles, kSixth, 5}},
      // Files are added in the detail dialog only while a base file is named
      // and items of other files are on: otherwise the confirmation speaks.
      {"no base file: no file was ever added", "月次", "", 1, {File("")},
       {true, JobRule::kFieldsMissing, JobField::kInputFile, kMissing}},
      {"files off: they are dropped unchecked", "月次", "in.csv", 0, {File("", -1, -1)}, {}},
      {"the confirmation last", "", "in.csv", 1, {File("a.csv")},
       {true, JobRule::kFieldsMissing, JobField::kJobName, kMissing}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CGyoumumeiListData entry;
    entry.m_szJobName = c.name;
    CGyoumuData data;
    data.m_szInputFile = c.input;
    data.m_szOutputFile = "out.csv";
    // The add value becomes the flag that decides whether the additional files are checked.
    data.m_bAddHukaItems = c.add;
    ExpectVerdict(CheckJob("/jobs/", entry, data, c.files), c.want);
  }
}

}  // namespace
}  // namespace colvane
