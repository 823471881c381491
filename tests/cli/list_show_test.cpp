// list and show over job folders whose files the tests write byte by byte.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "cli_fixture.h"

namespace colvane::test {
namespace {

using nlohmann::json;

class ListShowTest : public CliTest {
 protected:
  // A job with every kind of value, stored under a Japanese name.
  JobFileSpec RichJob() const {
    JobFileSpec j;
    j.job_name = Sjis("内部名");
    j.input_file = Sjis("C:\\データ\\売上.csv");
    j.input_title_row = 0;
    j.add_huka_items = 1;
    j.huka_files = {{Sjis("C:\\データ\\商品.csv"), 1, 3, 1}, {"C:\\c.csv", 0, 4, 2}};
    j.output_file = "C:\\out.csv";
    j.insert_title_row = 0;
    j.sort = 1;
    j.sort_names[0] = Sjis("商品名");
    j.sort_names[1] = Sjis("数量");
    j.sort_pos[0] = 2;
    j.sort_pos[1] = 3;
    j.sort_pos[2] = -1;
    j.sort_order[0] = 0;
    j.sort_order[1] = 1;
    j.sort_order[2] = -1;
    j.items = {{"O", Sjis("連番"), 0, 0},
               {"N", Sjis("伝票番号"), 1, 0},
               {"H1", Sjis("商品名"), 2, 0},
               {"N", Sjis("数量"), 5, 1},
               {"O", Sjis("定数,カンマ"), 1, 0}};
    return j;
  }
  json RichJobJson() const {
    return json{
        {"name", "月次売上"},
        {"jobFile", dir_.Utf8("月次.dats")},
        {"jobName", "内部名"},
        {"inputFile", "C:\\データ\\売上.csv"},
        {"inputTitleRow", 0},
        {"addHukaItems", 1},
        {"hukaFiles",
         {{{"fileName", "C:\\データ\\商品.csv"},
           {"titleRow", 1},
           {"baseKeyPos", 3},
           {"hukaKeyPos", 1}},
          {{"fileName", "C:\\c.csv"}, {"titleRow", 0}, {"baseKeyPos", 4}, {"hukaKeyPos", 2}}}},
        {"outputFile", "C:\\out.csv"},
        {"insertTitleRow", 0},
        {"sort", 1},
        {"sortKeyName1", "商品名"},
        {"sortKeyName2", "数量"},
        {"sortKeyName3", ""},
        {"sortKeyPos1", 2},
        {"sortKeyPos2", 3},
        {"sortKeyPos3", -1},
        {"sortOrder1", 0},
        {"sortOrder2", 1},
        {"sortOrder3", -1},
        {"outputItems",
         {{{"kind", "O"}, {"itemName", "連番"}, {"itemPos", 0}, {"convert", 0}},
          {{"kind", "N"}, {"itemName", "伝票番号"}, {"itemPos", 1}, {"convert", 0}},
          {{"kind", "H1"}, {"itemName", "商品名"}, {"itemPos", 2}, {"convert", 0}},
          {{"kind", "N"}, {"itemName", "数量"}, {"itemPos", 5}, {"convert", 1}},
          {{"kind", "O"}, {"itemName", "定数,カンマ"}, {"itemPos", 1}, {"convert", 0}}}},
    };
  }
  void WriteRichFolder() const {
    dir_.Write("月次.dats", JobFileBytes(RichJob()));
    dir_.Write("other.dats", Example82Bytes());
    WriteList({{"B", "other.dats"}, {"月次売上", "月次.dats"}, {"月次売上", "other.dats"}});
  }
};

TEST_F(ListShowTest, ListPrintsNamesInListOrderIncludingDuplicates) {
  WriteRichFolder();
  const CliResult r = RunCli({"list", "--dir", DirArg()});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out, "B\n月次売上\n月次売上\n");
  EXPECT_EQ(r.err, "");
}

TEST_F(ListShowTest, FolderWithoutJobsListsNothingAndCreatesNothing) {
  for (const bool empty_list_file : {false, true}) {
    if (empty_list_file) dir_.Write("GyoumumeiList.dat", "");
    const auto before = Snapshot();
    const CliResult r = RunCli({"list", "--dir", DirArg()});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(Snapshot(), before);
  }
}

TEST_F(ListShowTest, JobFolderIsTheProgramsOwnFolderWithoutDir) {
  WriteRichFolder();
  const std::filesystem::path copy = dir_.path() / CliProgram().filename();
  std::filesystem::copy_file(CliProgram(), copy);
  TempDir elsewhere;
  const CliResult r = RunCli({"list"}, elsewhere.path(), copy);
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out, "B\n月次売上\n月次売上\n");
}

TEST_F(ListShowTest, DamagedListFailsWithTheLabelOfTheMissingValue) {
  // The count promises two jobs; the second has a name but no path.
  dir_.Write("GyoumumeiList.dat",
             ArchiveInt(2) + ArchiveString("A") + ArchiveString("A.dats") + ArchiveString("B"));
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{"list", "--dir", DirArg()},
        std::vector<std::string>{"show", "--dir", DirArg(), "A"},
        std::vector<std::string>{"run", "--dir", DirArg(), "A"}}) {
    const CliResult r = RunCli(args);
    SCOPED_TRACE(args.front());
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.out, "");
    EXPECT_NE(r.err.find("GyoumumeiList.dat業務ファイル名"), std::string::npos) << r.err;
  }
}

TEST_F(ListShowTest, ShowJsonGivesEveryFieldOfTheFirstJobOfThatName) {
  WriteRichFolder();
  const CliResult r = RunCli({"show", "--json", "--dir", DirArg(), "月次売上"});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(json::parse(r.raw_out), RichJobJson());
  // Keys come in the order of the records.
  EXPECT_LT(r.raw_out.find("\"hukaFiles\""), r.raw_out.find("\"outputFile\""));
  EXPECT_LT(r.raw_out.find("\"sortOrder3\""), r.raw_out.find("\"outputItems\""));
}

TEST_F(ListShowTest, ShowTextGivesEveryFieldReadably) {
  WriteRichFolder();
  const CliResult r = RunCli({"show", "--dir", DirArg(), "月次売上"});
  ASSERT_EQ(r.status, 0) << r.err;
  const std::string expected_lines[] = {
      "Job:                   月次売上",
      "Job file:              " + dir_.Utf8("月次.dats"),
      "Name inside the file:  内部名",
      "Base file:             C:\\データ\\売上.csv",
      "Additional file H1:    C:\\データ\\商品.csv",
      "  key columns:         base file 3 = additional file 1",
      "Additional file H2:    C:\\c.csv",
      "  key columns:         base file 4 = additional file 2",
      "Output file:           C:\\out.csv",
      "  key 1:               item 2, ascending, \"商品名\"",
      "  key 2:               item 3, descending, \"数量\"",
      "  key 3:               item -1, not in use, \"\"",
      "Output items:          5",
      "  0: O 000  serial number, conversion 0 (none), \"連番\"",
      "  2: H1 002  additional file 1 column 2, conversion 0 (none), \"商品名\"",
      "  3: N 005  base file column 5, conversion 1 (half-width digits to full-width), \"数量\"",
      "  4: O 001  constant text, conversion 0 (none), \"定数,カンマ\"",
  };
  for (const std::string& line : expected_lines) {
    EXPECT_NE(r.out.find(line + "\n"), std::string::npos) << line << "\n--- got:\n" << r.out;
  }
}

// show tells what the run takes for an item by the run's own reading of
// its kind: the first character decides, and a file number outside 1 to 5
// or an odd kind gives an empty value.
TEST_F(ListShowTest, ShowCallsEachKindWhatTheRunTakesItFor) {
  JobFileSpec job;
  job.input_file = "in.csv";
  job.output_file = "out.csv";
  job.items = {{"N1", "a", 3, 0}, {"H9", "b", 2, 0}, {"B", "c", 1, 0}, {"H2", "d", 4, 0}};
  dir_.Write("k.dats", JobFileBytes(job));
  WriteList({{"種類", "k.dats"}});
  const CliResult r = RunCli({"show", "--dir", DirArg(), "種類"});
  ASSERT_EQ(r.status, 0) << r.err;
  for (const std::string line : {"  0: N1 003  base file column 3,", "  1: H9 002  position 2 (an empty value),",
                                 "  2: B 001  position 1 (an empty value),",
                                 "  3: H2 004  additional file 2 column 4,"}) {
    EXPECT_NE(r.out.find(line), std::string::npos) << line << "\n--- got:\n" << r.out;
  }
}

TEST_F(ListShowTest, UnknownJobIsWrongUsage) {
  WriteRichFolder();
  for (const std::string name : {"月次", "月次売上 ", "b"}) {
    const CliResult r = RunCli({"show", "--dir", DirArg(), name});
    EXPECT_EQ(r.status, 2) << name;
    EXPECT_NE(r.err.find("\"" + name + "\""), std::string::npos) << r.err;
  }
}

TEST_F(ListShowTest, JobFileThatFailsToLoadIsReportedAndNotShown) {
  // The file stops after the count of output items: the items are missing.
  JobFileSpec job = RichJob();
  std::string bytes = JobFileBytes(job);
  const std::string tail = ArchiveInt(5) + ArchiveString("O");
  bytes.resize(bytes.find(tail) + 4);
  dir_.Write("月次.dats", bytes);
  WriteList({{"月次売上", "月次.dats"}, {"消えた", "missing.dats"}});

  CliResult r = RunCli({"show", "--json", "--dir", DirArg(), "月次売上"});
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.out, "");
  // The path of the job file, then the label of an output item value.
  EXPECT_NE(r.err.find(dir_.Utf8("月次.dats") + "出力項目"), std::string::npos) << r.err;

  r = RunCli({"show", "--dir", DirArg(), "消えた"});
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.err.find("missing.datsOpen"), std::string::npos) << r.err;
  EXPECT_FALSE(dir_.Exists("missing.dats")) << "a missing job file must not be created";
}

// JSON holds Unicode: a text that would not come back as the same bytes
// (no Unicode form, or a code that shares its character with another code)
// is refused rather than printed as another text.
TEST_F(ListShowTest, ShowJsonRefusesATextThatWouldNotComeBackAsItsBytes) {
  struct Case {
    const char* what;
    std::string text;  // CP932
  };
  const Case cases[] = {
      {"unassigned code", "\x85\x40"},
      {"NEC row duplicate of 0x81E0", "a\x87\x90"},
      {"NEC-selected IBM duplicate of 0xFA40", "\xEE\xEF"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    JobFileSpec job = RichJob();
    job.items[1].name = c.text;
    dir_.Write("月次.dats", JobFileBytes(job));
    WriteList({{"月次売上", "月次.dats"}});
    const CliResult r = RunCli({"show", "--json", "--dir", DirArg(), "月次売上"});
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.out, "");
    EXPECT_NE(r.err.find("outputItems[1].itemName"), std::string::npos) << r.err;
  }
}

// What a command prints must arrive whole: a full disk (here /dev/full, which
// refuses every write) makes the command fail, never pass with nothing.
TEST_F(ListShowTest, OutputThatCannotBeWrittenFailsTheCommand) {
  WriteRichFolder();
  const std::vector<std::string> commands[] = {
      {"list", "--dir", DirArg()},
      {"show", "--dir", DirArg(), "月次売上"},
      {"show", "--json", "--dir", DirArg(), "月次売上"},
      {"--help"},
  };
  for (const std::vector<std::string>& args : commands) {
    SCOPED_TRACE(args.front() + " " + args.back());
    if (FullDevice().empty()) GTEST_SKIP() << "no device that is always full here";
    const CliResult r = RunCliWithStdout(args, FullDevice());
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find("colvane-cli: cannot write standard output: No space left on device"),
              std::string::npos)
        << r.err;
  }
}

// list prints every name so that run and show find its job with it: codes
// that share one Unicode character with another code (the NEC and IBM rows),
// bytes without a Unicode form and control characters are printed as \xHH,
// a backslash as \\. A control character never reaches the terminal raw.
TEST_F(ListShowTest, EveryNameThatListPrintsFindsItsJob) {
  struct Case {
    std::string name;     // CP932
    std::string printed;  // UTF-8
  };
  const Case cases[] = {
      {"\x81\xE0", "≒"},                    // the code ≒ converts back to
      {"a\x87\x90", "a\\x87\\x90"},         // NEC row ≒, a duplicate of 0x81E0
      {"\xFA\x40", "ⅰ"},                    // IBM row ⅰ, the code ⅰ converts back to
      {"\xEE\xEF", "\\xEE\\xEF"},           // NEC-selected IBM ⅰ, a duplicate of 0xFA40
      {"\x85\x40", "\\x85\\x40"},           // no Unicode form
      {"red\x1B[31m", "red\\x1B[31m"},       // a terminal escape sequence
      {"tab\there\r", "tab\\x09here\\x0D"},  // control characters
      {"a\\x41", "a\\\\x41"},               // a backslash that is not an escape
      {"A", "A"},                           // what a\x41 would mean
      {Sjis("表ソ"), "表ソ"},               // 0x5C as a trail byte is no backslash
  };
  std::vector<std::pair<std::string, std::string>> entries;
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    const std::string file = "job" + std::to_string(i) + ".dats";
    dir_.Write(file, Example82Bytes());
    entries.emplace_back(cases[i].name, SjisPath(file));
  }
  dir_.Write("GyoumumeiList.dat", JobListBytes(entries));

  const CliResult listed = RunCli({"list", "--dir", DirArg()});
  ASSERT_EQ(listed.status, 0) << listed.err;
  std::string expected;
  for (const Case& c : cases) expected += c.printed + "\n";
  EXPECT_EQ(listed.out, expected);

  for (std::size_t i = 0; i < std::size(cases); ++i) {
    SCOPED_TRACE(cases[i].printed);
    const CliResult shown = RunCli({"show", "--dir", DirArg(), cases[i].printed});
    ASSERT_EQ(shown.status, 0) << shown.err;
    EXPECT_NE(shown.out.find("Job:                   " + cases[i].printed + "\n"), std::string::npos)
        << shown.out;
    EXPECT_NE(shown.out.find("Job file:              " +
                             dir_.Utf8("job" + std::to_string(i) + ".dats") + "\n"),
              std::string::npos)
        << shown.out;
    EXPECT_EQ(shown.out.find('\x1B'), std::string::npos);
  }
  // run takes the same name; the job's base file is missing, which it says
  // with the path, escaped too.
  const CliResult run = RunCli({"run", "--dir", DirArg(), "red\\x1B[31m"});
  EXPECT_EQ(run.status, 1);
  EXPECT_NE(run.err.find("C:\\a.csv"), std::string::npos) << run.err;
  EXPECT_EQ(run.err.find('\x1B'), std::string::npos);
}

}  // namespace
}  // namespace colvane::test
