// import: the JSON form of a job into a job folder, as New and Change save.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <algorithm>
#include <functional>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "cli_fixture.h"
#include "platform/system/folders.h"

namespace colvane::test {
namespace {

using nlohmann::json;
using nlohmann::ordered_json;

class ImportTest : public CliTest {
 protected:
  // Writes the JSON into a file outside the job folder and imports it.
  CliResult Import(const std::string& json_text) {
    json_dir_.Write("job.json", json_text);
    return RunCli({"import", "--dir", DirArg(), json_dir_.Utf8("job.json")});
  }
  CliResult ShowJson(const std::string& name) {
    return RunCli({"show", "--json", "--dir", DirArg(), name});
  }
  // The job file path the naming rule gives, as show prints it (UTF-8).
  std::string JobFileOf(const std::string& name) const {
    return dir_.Utf8(name + ".dats");
  }

  static ordered_json FullJob() {
    return ordered_json::parse(R"({
      "name": "月次売上",
      "jobName": "",
      "inputFile": "売上/売上.csv",
      "inputTitleRow": 1,
      "addHukaItems": 1,
      "hukaFiles": [
        {"fileName": "商品.csv", "titleRow": 1, "baseKeyPos": 3, "hukaKeyPos": 1},
        {"fileName": "得意先.csv", "titleRow": 0, "baseKeyPos": 4, "hukaKeyPos": 2}
      ],
      "outputFile": "出力.csv",
      "insertTitleRow": 0,
      "sort": 1,
      "sortKeyName1": "得意先名", "sortKeyName2": "日付", "sortKeyName3": "",
      "sortKeyPos1": 4, "sortKeyPos2": 2, "sortKeyPos3": -1,
      "sortOrder1": 0, "sortOrder2": 1, "sortOrder3": -1,
      "outputItems": [
        {"kind": "O", "itemName": "連番", "itemPos": 0, "convert": 0},
        {"kind": "N", "itemName": "伝票番号", "itemPos": 1, "convert": 0},
        {"kind": "N", "itemName": "日付", "itemPos": 2, "convert": 1},
        {"kind": "H1", "itemName": "商品名", "itemPos": 2, "convert": 0},
        {"kind": "H2", "itemName": "得意先名", "itemPos": 2, "convert": 0},
        {"kind": "O", "itemName": "～①㈱", "itemPos": 1, "convert": 2}
      ]
    })");
  }

  TempDir json_dir_;
};

TEST_F(ImportTest, ImportedJobShowsAsTheSameJson) {
  ordered_json job = FullJob();
  const CliResult imported = Import(job.dump());
  ASSERT_EQ(imported.status, 0) << imported.err;
  EXPECT_EQ(imported.err, "");

  const CliResult shown = ShowJson("月次売上");
  ASSERT_EQ(shown.status, 0) << shown.err;
  // show adds the job file path that the naming rule gave, right after the name.
  ordered_json expected = ordered_json::object();
  for (const auto& [key, value] : job.items()) {
    expected[key] = value;
    if (key == "name") expected["jobFile"] = JobFileOf("月次売上");
  }
  EXPECT_EQ(ordered_json::parse(shown.raw_out), expected);  // keys in order, too

  // What show printed imports again to the very same files.
  const auto files = Snapshot();
  ASSERT_EQ(Import(shown.raw_out).status, 0);
  EXPECT_EQ(Snapshot(), files);
}

TEST_F(ImportTest, ExampleJobIsWrittenAsItsExact82Bytes) {
  const CliResult r = Import(R"({
    "name": "例", "jobFile": "ignored", "jobName": "",
    "inputFile": "C:\\a.csv", "inputTitleRow": 1, "addHukaItems": 0, "hukaFiles": [],
    "outputFile": "C:\\b.csv", "insertTitleRow": 1, "sort": 0,
    "sortKeyName1": "", "sortKeyName2": "", "sortKeyName3": "",
    "sortKeyPos1": -1, "sortKeyPos2": -1, "sortKeyPos3": -1,
    "sortOrder1": 0, "sortOrder2": 0, "sortOrder3": 0, "outputItems": []})");
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(dir_.Read("例.dats"), Example82Bytes());
  EXPECT_EQ(dir_.Read("GyoumumeiList.dat"), JobListBytes({{Sjis("例"), SjisPath("例.dats")}}));
}

TEST_F(ImportTest, MissingKeysTakeTheValuesOfAResetRecord) {
  // Only what the job detail dialog insists on, and one bare element per list.
  const CliResult r = Import(R"({"name": "J", "inputFile": "C:\\a.csv", "outputFile": "C:\\b.csv",
      "hukaFiles": [{"fileName": "h.csv"}], "outputItems": [{"kind": "N"}]})");
  ASSERT_EQ(r.status, 0) << r.err;
  const CliResult shown = ShowJson("J");
  ASSERT_EQ(shown.status, 0) << shown.err;
  const json got = json::parse(shown.raw_out);
  EXPECT_EQ(got["jobName"], "");
  EXPECT_EQ(got["inputTitleRow"], 1);
  EXPECT_EQ(got["addHukaItems"], 0);
  EXPECT_EQ(got["insertTitleRow"], 1);
  EXPECT_EQ(got["sort"], 0);
  for (const char* k : {"sortKeyName1", "sortKeyName2", "sortKeyName3"}) EXPECT_EQ(got[k], "");
  for (const char* k : {"sortKeyPos1", "sortKeyPos2", "sortKeyPos3"}) EXPECT_EQ(got[k], -1);
  for (const char* k : {"sortOrder1", "sortOrder2", "sortOrder3"}) EXPECT_EQ(got[k], 0);
  EXPECT_EQ(
      got["hukaFiles"],
      json::parse(R"([{"fileName": "h.csv", "titleRow": 1, "baseKeyPos": 1, "hukaKeyPos": 1}])"));
  EXPECT_EQ(got["outputItems"],
            json::parse(R"([{"kind": "N", "itemName": "", "itemPos": 0, "convert": 0}])"));
}

TEST_F(ImportTest, NewJobIsAppendedAndAKnownNameReplacesItsFirstEntry) {
  dir_.Write("old-a.dats", Example82Bytes());
  WriteList({{"A", "old-a.dats"}, {"B", "b.dats"}, {"A", "second-a.dats"}});
  for (const std::string name : {"A", "新しい"}) {
    const CliResult r =
        Import(json{{"name", name}, {"inputFile", "in.csv"}, {"outputFile", "out.csv"}}.dump());
    ASSERT_EQ(r.status, 0) << r.err;
  }
  // The first A now points at the file of the naming rule; the second A and B keep theirs.
  EXPECT_EQ(dir_.Read("GyoumumeiList.dat"),
            JobListBytes({{"A", SjisPath("A.dats")},
                          {"B", SjisPath("b.dats")},
                          {"A", SjisPath("second-a.dats")},
                          {Sjis("新しい"), SjisPath("新しい.dats")}}));
  EXPECT_TRUE(dir_.Exists("A.dats"));
  EXPECT_TRUE(dir_.Exists("新しい.dats"));
  EXPECT_EQ(dir_.Read("old-a.dats"), Example82Bytes()) << "the old job file stays as it was";
}

TEST_F(ImportTest, RefusedJsonNamesTheKeyAndWritesNothing) {
  struct Case {
    const char* what;
    std::string patch;  // top-level keys that replace those of a valid job
    std::string key;    // must appear in the message
  };
  const Case cases[] = {
      {"unknown key", R"({"colour": 1})", "colour"},
      {"unknown key in an element", R"({"hukaFiles": [{"fileName": "x", "sheet": 2}]})",
       "hukaFiles[0].sheet"},
      {"text for a flag", R"({"inputTitleRow": "1"})", "inputTitleRow"},
      {"boolean for a flag", R"({"sort": true})", "sort"},
      {"fraction", R"({"sortKeyPos1": 1.5})", "sortKeyPos1"},
      {"beyond 32 bits", R"({"outputItems": [{"itemPos": 4294967296}]})", "outputItems[0].itemPos"},
      {"number for a text", R"({"inputFile": 7})", "inputFile"},
      {"object for a list", R"({"outputItems": {"kind": "N"}})", "outputItems"},
      {"null", R"({"jobName": null})", "jobName"},
      {"element not an object", R"({"hukaFiles": ["x.csv"]})", "hukaFiles[0]"},
      {"number for jobFile", R"({"jobFile": 1})", "jobFile"},
      {"no Shift-JIS form", R"({"outputItems": [{"itemName": "한국어"}]})",
       "outputItems[0].itemName"},
      // Text in a file or pipe on Windows is in the ANSI code page, which has
      // no emoji: it shows as "?" there, and the message names its code.
      {"emoji in the name", R"({"name": "月次😀"})",
       std::string("name: \"月次") + (folders::Separator() == '\\' ? "??" : "😀") +
           "\" has a character without a Shift-JIS (CP932) form: U+1F600 (character 3)"},
      {"kind longer than its field", R"({"outputItems": [{"kind": "H10"}]})",
       "outputItems[0].kind"},
      {"NUL inside a text", R"({"outputFile": "a\u0000b"})", "outputFile"},
      {"name too long", R"({"name": ")" + std::string(128, 'x') + std::string(128, 'y') + R"("})",
       "name"},
      {"empty name", R"({"name": ""})", "name"},
      {"empty base file", R"({"inputFile": ""})", "inputFile"},
      {"additional files asked, none given", R"({"addHukaItems": 1, "hukaFiles": []})",
       "hukaFiles"},
      {"six additional files",
       R"({"hukaFiles": [{"fileName":"1"},{"fileName":"2"},{"fileName":"3"},{"fileName":"4"},{"fileName":"5"},{"fileName":"6"}]})",
       "hukaFiles"},
  };
  WriteList({{"A", "a.dats"}});
  const auto before = Snapshot();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ordered_json job = FullJob();
    const ordered_json patch = ordered_json::parse(c.patch);
    for (const auto& [key, value] : patch.items()) job[key] = value;
    const CliResult r = Import(job.dump());
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find(c.key), std::string::npos) << r.err;
    EXPECT_EQ(Snapshot(), before);
  }
}

// The additional-file dialog refuses a file without a path or with a
// negative key position; import took such files as they were, and the job
// then ran with keys nobody could have chosen.
TEST_F(ImportTest, AdditionalFilesTheirDialogRefusesAreRefused) {
  struct Case {
    const char* what;
    std::string files;  // the hukaFiles list
    std::string key;
  };
  const Case cases[] = {
      {"no path", R"([{"fileName": ""}])", "hukaFiles[0].fileName: must not be empty"},
      {"no path given at all", R"([{"fileName": "a.csv"}, {"baseKeyPos": 2}])",
       "hukaFiles[1].fileName: must not be empty"},
      {"negative base key", R"([{"fileName": "a.csv", "baseKeyPos": -1}])",
       "hukaFiles[0].baseKeyPos: must not be negative"},
      {"negative additional key", R"([{"fileName": "a.csv", "hukaKeyPos": -2}])",
       "hukaFiles[0].hukaKeyPos: must not be negative"},
  };
  WriteList({{"A", "a.dats"}});
  const auto before = Snapshot();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ordered_json job = FullJob();
    job["hukaFiles"] = ordered_json::parse(c.files);
    const CliResult r = Import(job.dump());
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find("警告: 入力データに誤りがあります"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find(c.key), std::string::npos) << r.err;
    EXPECT_EQ(Snapshot(), before);
  }
  // Position 0 is taken, as the dialog takes it.
  ordered_json job = FullJob();
  job["hukaFiles"] = ordered_json::parse(R"([{"fileName": "a.csv", "baseKeyPos": 0, "hukaKeyPos": 0}])");
  EXPECT_EQ(Import(job.dump()).status, 0);
}

// The job detail dialog's name rules, the same ones: a name becomes the job
// file's name, and must keep it inside the job folder.
TEST_F(ImportTest, NamesThatWouldLeaveTheJobFolderAreRefusedAsTheDialogRefusesThem) {
  struct Case {
    std::string name;  // UTF-8
    const char* warning;
    std::string printed;  // as list prints names
  };
  const Case cases[] = {
      {"../x", "業務名に「\\」や「/」は使えません", "../x"},
      {"a/b", "業務名に「\\」や「/」は使えません", "a/b"},
      {"表\\x", "業務名に「\\」や「/」は使えません", "表\\\\x"},
      {".", "業務名に「.」や「..」は使えません", "."},
      {"..", "業務名に「.」や「..」は使えません", ".."},
  };
  WriteList({{"A", "a.dats"}});
  const auto before = Snapshot();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ordered_json job = FullJob();
    job["name"] = c.name;
    const CliResult r = Import(job.dump());
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find(std::string("警告: ") + c.warning), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("name: \"" + c.printed + "\""), std::string::npos) << r.err;
    EXPECT_EQ(Snapshot(), before);
  }
  EXPECT_FALSE(std::filesystem::exists(dir_.path().parent_path() / "x.dats"));
}

TEST_F(ImportTest, JobFileThatCannotBeWrittenLeavesTheListUnchanged) {
  // The job file first, then the list: the list never names a job file that
  // was not written.
  WriteList({{"A", "a.dats"}});
  const std::string list_before = dir_.Read("GyoumumeiList.dat");
  struct Case {
    const char* what;
    std::string name;  // UTF-8
    bool make_folder;
  };
  const Case cases[] = {
      {"a folder of that name", "月次売上", true},
      {"a file name longer than the file system allows", std::string(251, 'x'), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    if (c.make_folder) std::filesystem::create_directory(dir_.Path(c.name + ".dats"));
    ordered_json job = FullJob();
    job["name"] = c.name;
    const CliResult r = Import(job.dump());
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find(JobFileOf(c.name) + "Open"), std::string::npos) << r.err;
    EXPECT_EQ(dir_.Read("GyoumumeiList.dat"), list_before);
  }
}

// Each import reads the list, adds its job and writes the list back. Started
// at once, they take turns through the job folder's lock, so that none
// writes back a list read before another's job was in it.
TEST_F(ImportTest, ImportsStartedAtOnceAreAllListed) {
  constexpr int kAtOnce = 4;
  std::set<std::string> expected;
  for (int round = 0; round < 3; ++round) {
    std::vector<std::string> files;
    for (int i = 0; i < kAtOnce; ++i) {
      ordered_json job = FullJob();
      job["name"] = "job " + std::to_string(round) + "-" + std::to_string(i);
      expected.insert(job["name"].get<std::string>());
      files.push_back(json_dir_.Utf8(std::to_string(i) + ".json"));
      WriteFileBytes(Utf8Path(files.back()), job.dump());
    }
    std::vector<CliResult> results(kAtOnce);
    std::vector<std::thread> imports;
    for (int i = 0; i < kAtOnce; ++i) {
      imports.emplace_back([&, i] { results[i] = RunCli({"import", "--dir", DirArg(), files[i]}); });
    }
    for (std::thread& t : imports) t.join();
    for (const CliResult& r : results) EXPECT_EQ(r.status, 0) << r.err;

    const CliResult listed = RunCli({"list", "--dir", DirArg()});
    ASSERT_EQ(listed.status, 0);
    std::set<std::string> names;
    std::istringstream lines(listed.out);
    for (std::string line; std::getline(lines, line);) names.insert(line);
    EXPECT_EQ(names, expected) << "round " << round;
  }
}

// Editors and input methods outside Windows type 〜 − — ‖ ¢ £ ¬ where
// Windows has ～ － ― ∥ ￠ ￡ ￢: each has one Shift-JIS code.
TEST_F(ImportTest, TypedLookAlikesAreStoredAsTheirShiftJisCodes) {
  ordered_json job = FullJob();
  job["name"] = "月次〜集計";
  job["outputItems"] = ordered_json::parse(
      R"([{"kind": "N", "itemName": "−—‖¢£¬", "itemPos": 0, "convert": 0}])");
  const CliResult r = Import(job.dump());
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(dir_.Read("GyoumumeiList.dat"),
            JobListBytes({{"\x8C\x8E\x8E\x9F\x81\x60\x8F\x57\x8C\x76", SjisPath("月次～集計.dats")}}));
  // Shown with the Windows forms, and found by the name as typed.
  const CliResult shown = ShowJson("月次〜集計");
  ASSERT_EQ(shown.status, 0) << shown.err;
  const json got = json::parse(shown.raw_out);
  EXPECT_EQ(got["name"], "月次～集計");
  EXPECT_EQ(got["outputItems"][0]["itemName"], "－―∥￠￡￢");
}

TEST_F(ImportTest, UnreadableOrBrokenJsonFileFails) {
  CliResult r = RunCli({"import", "--dir", DirArg(), json_dir_.Utf8("nothing.json")});
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.err.find("nothing.jsonOpen"), std::string::npos) << r.err;

  for (const std::string text : {"", "{\"name\": ", "[1, 2]", "\"just a text\""}) {
    r = Import(text);
    EXPECT_EQ(r.status, 1) << text;
    EXPECT_NE(r.err.find("job.json"), std::string::npos) << r.err;
  }
  EXPECT_TRUE(Snapshot().empty());
}

// A name that is no file name of its own on Windows, or too long for one
// folder entry here, is refused as the job detail dialog refuses it, with
// the reason; nothing is written, not even the lock file.
TEST_F(ImportTest, NamesThatMakeNoJobFileOfTheirOwnAreRefusedWithTheReason) {
  const struct {
    std::string name;
    const char* reason;  // a part of stderr
  } cases[] = {
      {"売上*", "業務名「売上*」には、ファイル名に使えない文字「*」があります。"},
      {"売上?", "文字「?」"},
      {"a\"b", "文字「\"」"},
      {"売上<>", "文字「<」"},
      {"売上|x", "文字「|」"},
      {"売上:月次", "業務名「売上:月次」には、ファイル名に使えない文字「:」"},
      {"NUL", "業務名「NUL」は、業務ファイル名が Windows の装置名 NUL になるため使えません。"},
      {"com1.backup", "装置名 COM1"},
      {std::string(251, 'a'), "は長すぎます。業務ファイル名 (業務名と .dats) は 255 "},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const CliResult r =
        Import(json{{"name", c.name}, {"inputFile", "in.csv"}, {"outputFile", "out.csv"}}.dump());
    EXPECT_EQ(r.status, 1) << r.err;
    EXPECT_NE(r.err.find(c.reason), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("is not a usable job name"), std::string::npos) << r.err;
    EXPECT_TRUE(Snapshot().empty());
  }
}

// A job list marked read-only is not changed: said before anything is
// written, naming the list.
TEST_F(ImportTest, AReadOnlyJobListIsRefusedBeforeAnythingIsWritten) {
  WriteList({});
  std::filesystem::permissions(dir_.Path("GyoumumeiList.dat"),
                               std::filesystem::perms::owner_read | std::filesystem::perms::group_read |
                                   std::filesystem::perms::others_read);
  const auto before = Snapshot();
  const CliResult r =
      Import(json{{"name", "売上"}, {"inputFile", "in.csv"}, {"outputFile", "out.csv"}}.dump());
  EXPECT_EQ(r.status, 1) << r.err;
  EXPECT_NE(r.err.find("業務「売上」を保存できません。業務名リスト "), std::string::npos) << r.err;
  EXPECT_NE(r.err.find("GyoumumeiList.dat を書き換えられません (書き込みが許可されていません (読み取り専用))"),
            std::string::npos)
      << r.err;
  EXPECT_EQ(Snapshot(), before);
  std::filesystem::permissions(dir_.Path("GyoumumeiList.dat"), std::filesystem::perms::owner_write,
                               std::filesystem::perm_options::add);
}

// 0x8790 and 0x81E0 are both "≒": two job names that differ only there
// name one file on either system. The job already listed keeps its file;
// the import is refused naming it.
TEST_F(ImportTest, AJobWhoseFileIsAnotherListedJobsFileIsRefused) {
  const std::string nec = "a\x87\x90";  // the name as a Windows program may have stored it
  for (const std::string& stored : {dir_.Dir() + "a\x87\x90.dats", std::string("a\x87\x90.dats")}) {
    SCOPED_TRACE(stored);
    dir_.Write("a≒.dats", Example82Bytes());
    dir_.Write("GyoumumeiList.dat", JobListBytes({{nec, stored}}));
    dir_.Write("GyoumumeiList.dat.lock", "");  // left by an earlier change
    const auto before = Snapshot();
    const CliResult r =
        Import(json{{"name", "a≒"}, {"inputFile", "in.csv"}, {"outputFile", "out.csv"}}.dump());
    EXPECT_EQ(r.status, 1) << r.err;
    EXPECT_NE(r.err.find("業務ファイルが業務「a\\x87\\x90」の業務ファイルと同じファイルになるため、"
                         "保存できません。"),
              std::string::npos)
        << r.err;
    EXPECT_EQ(Snapshot(), before);
  }
}

// A job folder named relative to the current folder: the list holds job-file
// paths relative to the job folder, which lead to the same files from
// anywhere, and relocate has nothing to change in them, run once or twice.
TEST_F(ImportTest, AFolderNamedRelativelyListsItsJobFilesRelativeToItself) {
  std::filesystem::create_directory(dir_.path() / "jobs");
  const std::string jobs = dir_.Utf8("jobs");
  json_dir_.Write("job.json",
                  json{{"name", "月次"}, {"inputFile", "C:\\data\\in.csv"}, {"outputFile", "out.csv"}}.dump());
  const struct {
    const char* what;
    std::function<void()> make;
  } cases[] = {
      {"imported with --dir jobs",
       [&] {
         const CliResult r = RunCli({"import", "--dir", "jobs", json_dir_.Utf8("job.json")}, dir_.path());
         ASSERT_EQ(r.status, 0) << r.err;
       }},
      {"a list an earlier version made that way",
       [&] {
         dir_.Write("jobs/GyoumumeiList.dat",
                    JobListBytes({{Sjis("月次"), Sjis(std::string("jobs") + folders::Separator() + "月次.dats")}}));
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    c.make();
    // From another folder, by the folder's whole path.
    const CliResult shown = RunCli({"show", "--dir", jobs, "月次"}, json_dir_.path());
    ASSERT_EQ(shown.status, 0) << shown.err;
    for (int round = 0; round < 2; ++round) {
      const CliResult r = RunCli({"relocate", "--dir", "jobs", "C:\\data", "D:\\data"}, dir_.path());
      ASSERT_EQ(r.status, 0) << r.err;
      EXPECT_EQ(dir_.Read("jobs/GyoumumeiList.dat"), JobListBytes({{Sjis("月次"), Sjis("月次.dats")}}));
      if (round == 1) {
        EXPECT_NE(r.out.find("changed: 0 data paths in 0 of 1 jobs, 0 job-file paths in the list\n"
                             "nothing to change"),
                  std::string::npos)
            << r.out;
      }
    }
    // Back to the first state for the next case.
    const CliResult back = RunCli({"relocate", "--dir", "jobs", "D:\\data", "C:\\data"}, dir_.path());
    ASSERT_EQ(back.status, 0) << back.err;
  }
}

TEST_F(ImportTest, JsonSavedAsShiftJisIsToldToBeUtf8WithItsLine) {
  const struct {
    std::string text;
    const char* line;
  } cases[] = {
      // Saved by an editor as Shift-JIS: the name on line 2 is not UTF-8.
      {"{\n  \"name\": \"" + Sjis("月次売上") + "\"\n}\n", "line 2 "},
      // A UTF-8 text cut inside a character, on line 1.
      {"{\"name\": \"\xE6\x9C\"}", "line 1 "},
  };
  for (const auto& c : cases) {
    const CliResult r = Import(c.text);
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find("job.json: " + std::string(c.line) + "is not UTF-8"), std::string::npos)
        << r.err;
    EXPECT_NE(r.err.find("must be saved as UTF-8"), std::string::npos) << r.err;
    EXPECT_EQ(r.err.find("parse_error"), std::string::npos) << r.err;
  }
  EXPECT_TRUE(Snapshot().empty());
}

// The code points of a UTF-8 text, for writing it in the other Unicode forms.
std::u32string CodePoints(std::string_view utf8) {
  std::u32string out;
  for (std::size_t i = 0; i < utf8.size();) {
    const auto b = static_cast<unsigned char>(utf8[i]);
    const std::size_t n = b < 0x80 ? 1 : b < 0xE0 ? 2 : b < 0xF0 ? 3 : 4;
    char32_t c = n == 1 ? b : b & (0x7F >> n);
    for (std::size_t k = 1; k < n; ++k) {
      c = c << 6 | (static_cast<unsigned char>(utf8[i + k]) & 0x3F);
    }
    out.push_back(c);
    i += n;
  }
  return out;
}

// `utf8` in UTF-16 or UTF-32 (`unit` 2 or 4 bytes), marked.
std::string MarkedUnicode(std::string_view utf8, int unit, bool big_endian) {
  std::string out;
  const auto put = [&](char32_t u) {
    for (int k = 0; k < unit; ++k) {
      const int shift = 8 * (big_endian ? unit - 1 - k : k);
      out.push_back(static_cast<char>((u >> shift) & 0xFF));
    }
  };
  put(0xFEFF);
  for (char32_t c : CodePoints(utf8)) {
    if (unit == 2 && c >= 0x10000) {
      put(0xD800 + ((c - 0x10000) >> 10));
      put(0xDC00 + ((c - 0x10000) & 0x3FF));
    } else {
      put(c);
    }
  }
  return out;
}

// What Windows PowerShell 5.1 writes for "show --json > job.json" is UTF-16
// with its mark: import reads it as the same job. UTF-32 is refused by its
// name (its LE mark begins with the UTF-16LE one), and so is UTF-16 that
// is not whole.
TEST_F(ImportTest, JsonMarkedUtf16IsReadAndUtf32IsRefusedByName) {
  const std::string text = FullJob().dump(2);
  ASSERT_EQ(Import(text).status, 0);
  const std::string want = ShowJson("月次売上").raw_out;
  ASSERT_FALSE(want.empty());
  std::filesystem::remove_all(dir_.path());
  std::filesystem::create_directory(dir_.path());

  ordered_json pair = FullJob();
  pair["name"] = "月次\U00020BB7";  // a surrogate pair in UTF-16, no Shift-JIS form
  std::string odd = MarkedUnicode(text, 2, false);
  odd.pop_back();
  const struct {
    const char* what;
    std::string bytes;
    std::string message;  // empty: imported
  } cases[] = {
      {"UTF-16LE", MarkedUnicode(text, 2, false), ""},
      {"UTF-16BE", MarkedUnicode(text, 2, true), ""},
      {"UTF-16LE, a pair", MarkedUnicode(pair.dump(), 2, false), "U+20BB7 (character 3)"},
      {"UTF-16BE, a pair", MarkedUnicode(pair.dump(), 2, true), "U+20BB7 (character 3)"},
      // The cut is on the last line.
      {"UTF-16LE cut in a unit", odd,
       "job.json: line " + std::to_string(std::count(text.begin(), text.end(), '\n') + 1) +
           " is not UTF-16LE text"},
      {"UTF-32LE", MarkedUnicode(text, 4, false), "job.json: the file is marked as UTF-32LE"},
      {"UTF-32BE", MarkedUnicode(text, 4, true), "job.json: the file is marked as UTF-32BE"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const CliResult r = Import(c.bytes);
    if (c.message.empty()) {
      ASSERT_EQ(r.status, 0) << r.err;
      EXPECT_EQ(ShowJson("月次売上").raw_out, want);
      std::filesystem::remove_all(dir_.path());
      std::filesystem::create_directory(dir_.path());
      continue;
    }
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
    EXPECT_TRUE(Snapshot().empty());
  }
}

// Texts from the file that a message quotes (an unknown key, a text without
// a Shift-JIS form, the parser's own words) reach the terminal by the rule
// list, show and check print by: control characters as \xHH, never raw.
TEST_F(ImportTest, ControlCharactersFromTheFileAreShownEscapedInMessages) {
  const struct {
    const char* what;
    std::string patch;
    std::string message;
  } cases[] = {
      {"ESC and BEL in an unknown key", R"({"x\u001b[2Jy\u0007": 1})",
       "job.json: x\\x1B[2Jy\\x07: unknown key"},
      {"C1 CSI in an unknown key", R"({"a\u009b2Jb": 1})", "job.json: a\\xC2\\x9B2Jb: unknown key"},
      {"ESC in a text without a Shift-JIS form", R"({"inputFile": "\u001b]0;t\u0007한"})",
       "job.json: inputFile: \"\\x1B]0;t\\x07"},
      {"C1 in a text without a Shift-JIS form", R"({"outputFile": "\u0085\u009d한"})",
       "job.json: outputFile: \"\\xC2\\x85\\xC2\\x9D"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ordered_json job = FullJob();
    const ordered_json patch = ordered_json::parse(c.patch);
    for (const auto& [key, value] : patch.items()) job[key] = value;
    const CliResult r = Import(job.dump());
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
    for (const std::string raw : {"\x1B", "\x07", "\xC2\x85", "\xC2\x9B", "\xC2\x9D"}) {
      EXPECT_EQ(r.raw_err.find(raw), std::string::npos) << r.err;
    }
  }
  // Raw control bytes are no JSON: the parser's words quote them, escaped too.
  const CliResult r = Import("{\"name\": \"a\x1B[2J\"}");
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.err.find("not valid JSON"), std::string::npos) << r.err;
  EXPECT_EQ(r.raw_err.find('\x1B'), std::string::npos) << r.err;
}

TEST_F(ImportTest, ListThatCannotBeReadWholeIsNotOverwritten) {
  const std::string damaged = ArchiveInt(3) + ArchiveString("A") + ArchiveString("a.dats");
  dir_.Write("GyoumumeiList.dat", damaged);
  const CliResult r = Import(FullJob().dump());
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(dir_.Read("GyoumumeiList.dat"), damaged);
  EXPECT_FALSE(dir_.Exists("月次売上.dats"));
}

}  // namespace
}  // namespace colvane::test
