// check: each problem that would stop or spoil a run, found without running.
#include <gtest/gtest.h>

#include "check_fixture.h"

namespace colvane::test {
namespace {

TEST_F(CheckTest, FindsEachProblemOfAJobFolder) {
  std::filesystem::create_directory(dir_.Path("フォルダ.csv"));
  const auto with = [](auto change) {
    JobFileSpec job = GoodJob();
    change(job);
    return job;
  };
  struct Case {
    std::string job;
    JobFileSpec spec;
    std::string line;  // the finding's line, paths spelled from the folder
  };
  const std::string d = DirWithSeparator();
  // An error is the finding that stops the run, and its line ends with the
  // message the run stops with, word for word.
  const auto stops = [](std::string line, std::string run) {
    return line + " (the run stops with: " + run + ")";
  };
  const auto same = [&](const std::string& output, const std::string& role, const std::string& other) {
    return "出力ファイルが" + role + "と同じファイルのため、出力できません。 / 出力ファイル:" + d + output +
           " / " + role + ":" + d + other;
  };
  const std::vector<Case> cases = {
      {"良い", GoodJob(), ""},
      {"元が無い", with([](JobFileSpec& j) { j.input_file = Sjis("無い.csv"); }),
       stops("error: inputFile: " + d + "無い.csv not found", "ファイルオープンエラー:" + d + "無い.csv")},
      {"元がフォルダ", with([](JobFileSpec& j) { j.input_file = Sjis("フォルダ.csv"); }),
       stops("error: inputFile: " + d + "フォルダ.csv is not a regular file",
             "ファイルオープンエラー:" + d + "フォルダ.csv")},
      {"付加が無い", with([](JobFileSpec& j) { j.huka_files[0].file = Sjis("C:\\マスタ\\商品.csv"); }),
       stops("error: hukaFiles[1].fileName: C:\\マスタ\\商品.csv not found",
             "ファイルオープンエラー:C:\\マスタ\\商品.csv")},
      {"出力先が無い", with([](JobFileSpec& j) { j.output_file = Sjis("無い/出力.csv"); }),
       stops("error: outputFile: the folder " + d + "無い/ does not exist",
             "ファイルオープンエラー:" + d + "無い/出力.csv")},
      {"出力が元", with([](JobFileSpec& j) { j.output_file = Sjis("./売上.csv"); }),
       stops("error: outputFile: " + d + "./売上.csv is the base file; the run would replace it",
             same("./売上.csv", "ベースファイル", "売上.csv"))},
      {"出力が付加", with([](JobFileSpec& j) { j.output_file = Sjis("商品.csv"); }),
       stops("error: outputFile: " + d + "商品.csv is additional file 1; the run would replace it",
             same("商品.csv", "付加ファイル 1", "商品.csv"))},
      {"出力が業務", with([](JobFileSpec& j) { j.output_file = Sjis("出力が業務.dats"); }),
       stops("error: outputFile: " + d + "出力が業務.dats is the job file; the run would replace it",
             same("出力が業務.dats", "業務ファイル", "出力が業務.dats"))},
      {"出力が一覧", with([](JobFileSpec& j) { j.output_file = Sjis("GyoumumeiList.dat"); }),
       stops("error: outputFile: " + d + "GyoumumeiList.dat is the job list; the run would replace it",
             same("GyoumumeiList.dat", "業務名リスト", "GyoumumeiList.dat"))},
      {"項目が遠い", with([](JobFileSpec& j) { j.items[0].pos = 4; }),
       "warning: outputItems[1] 伝票: item 4 is beyond the 3 items of the first line of " + d + "売上.csv"},
      {"キーが遠い", with([](JobFileSpec& j) { j.huka_files[0].huka_key = 3; }),
       "warning: hukaFiles[1].hukaKeyPos: item 3 is beyond the 2 items of the first line of " + d + "商品.csv"},
      {"並べ替えが違う", with([](JobFileSpec& j) { j.sort_names[0] = Sjis("数量"); }),
       "warning: sortKeyName1 数量: names no output item at its position; the output is sorted by item 2 名前"},
      {"並べ替えが遠い", with([](JobFileSpec& j) { j.sort_pos[0] = 5; }),
       "warning: sortKeyName1 名前: names no output item (its position 5 is beyond the 2 output items)"},
  };
  std::vector<std::pair<std::string, JobFileSpec>> jobs;
  for (const Case& c : cases) jobs.emplace_back(c.job, c.spec);
  WriteJobs(jobs);
  // A job whose file is gone, and one whose file is cut short.
  std::string cut = JobFileBytes(GoodJob());
  cut.resize(cut.size() / 2);
  dir_.Write("壊れた.dats", cut);
  std::vector<std::pair<std::string, std::string>> list;
  for (const Case& c : cases) list.emplace_back(Sjis(c.job), SjisPath(c.job + ".dats"));
  list.emplace_back(Sjis("消えた"), Sjis("C:\\Tool\\消えた.dats"));
  list.emplace_back(Sjis("壊れた"), Sjis("壊れた.dats"));
  dir_.Write("GyoumumeiList.dat", JobListBytes(list));
  const auto before = Snapshot();

  const CliResult r = RunCli({"check", "--dir", DirArg()});
  EXPECT_EQ(r.status, 1) << r.err;
  for (const Case& c : cases) {
    if (c.line.empty()) {
      EXPECT_EQ(r.out.find(c.job + ": "), std::string::npos) << r.out;
    } else {
      EXPECT_NE(r.out.find(c.job + ": " + c.line + "\n"), std::string::npos) << c.line << "\n" << r.out;
    }
  }
  EXPECT_NE(r.out.find("消えた: error: job file C:\\Tool\\消えた.dats not found\n"), std::string::npos)
      << r.out;
  EXPECT_NE(r.out.find("壊れた: error: job file " + d + "壊れた.dats does not load: "),
            std::string::npos)
      << r.out;
  // One line per finding and a summary; checking changed nothing.
  const std::size_t lines = static_cast<std::size_t>(std::count(r.out.begin(), r.out.end(), '\n'));
  // キーが遠い has a second finding: its key pair meets no base row.
  EXPECT_NE(r.out.find("キーが遠い: warning: hukaFiles[1]: 0 of 1 base rows"), std::string::npos)
      << r.out;
  EXPECT_EQ(lines, cases.size() - 1 + 2 + 1 + 1) << r.out;
  EXPECT_NE(r.out.find("15 jobs checked: 10 errors, 5 warnings\n"), std::string::npos) << r.out;
  EXPECT_EQ(Snapshot(), before);
}

TEST_F(CheckTest, NamedJobsOnlyAndWarningsAloneExitZero) {
  JobFileSpec far = GoodJob();
  far.items[0].pos = 9;
  JobFileSpec missing = GoodJob();
  missing.input_file = Sjis("無い.csv");
  WriteJobs({{"良い", GoodJob()}, {"遠い", far}, {"無い", missing}});

  CliResult r = RunCli({"check", "--dir", DirArg(), "良い", "遠い"});
  EXPECT_EQ(r.status, 0) << r.out << r.err;
  EXPECT_NE(r.out.find("2 jobs checked: 0 errors, 1 warning\n"), std::string::npos) << r.out;
  EXPECT_EQ(r.out.find("無い"), std::string::npos) << r.out;

  r = RunCli({"check", "--dir", DirArg(), "良い"});
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out, "1 job checked: 0 errors, 0 warnings\n");

  r = RunCli({"check", "--dir", DirArg(), "年次"});
  EXPECT_EQ(r.status, 2);
}

// The data checks: an input saved as UTF-8 without a mark, and an additional
// file that the job's key pair meets for fewer than half of the base rows,
// with the pair that would meet most of them.
TEST_F(CheckTest, WarnsOfUnmarkedUtf8AndSuggestsTheKeyPairThatMatches) {
  // The customer code is item 2 of the base file, the product code item 3;
  // "商品を得意先で" names the customer code against the product file.
  WriteSjis("明細.csv",
            "伝票,得意先,商品,数量\r\n1,C1,A1,5\r\n2,C2,A2,1\r\n3,C1,A3,2\r\n4,C3,A9,7\r\n");
  WriteSjis("品目.csv", "コード,名前\r\nA1,りんご\r\nA2,みかん\r\nA3,ぶどう\r\n");
  dir_.Write("品目utf8.csv", "コード,名前\r\nA1,りんご\r\nA2,みかん\r\nA3,ぶどう\r\n");
  dir_.Write("品目bom.csv", "\xEF\xBB\xBFコード,名前\r\nA1,りんご\r\nA2,みかん\r\nA3,ぶどう\r\n");
  const auto job = [](std::string huka, int base_key) {
    JobFileSpec j;
    j.input_file = Sjis("明細.csv");
    j.add_huka_items = 1;
    j.huka_files = {{Sjis(huka), 1, base_key, 1}};
    j.output_file = Sjis("出力.csv");
    j.items = {{"N", Sjis("伝票"), 1, 0}, {"H1", Sjis("名前"), 2, 0}};
    return j;
  };
  WriteJobs({{"商品で", job("品目.csv", 3)},
             {"商品を得意先で", job("品目.csv", 2)},
             {"印なしUTF8", job("品目utf8.csv", 3)},
             {"印付きUTF8", job("品目bom.csv", 3)}});

  const CliResult r = RunCli({"check", "--dir", DirArg()});
  EXPECT_EQ(r.status, 0) << r.err;
  const std::string d = DirWithSeparator();
  EXPECT_NE(r.out.find("商品を得意先で: warning: hukaFiles[1]: 0 of 4 base rows (0.0 %) find a line in " +
                       d + "品目.csv through baseKeyPos 2 (得意先) and hukaKeyPos 1 (コード); "
                       "baseKeyPos 3 (商品) and hukaKeyPos 1 (コード) would match 3 (75.0 %)\n"),
            std::string::npos)
      << r.out;
  EXPECT_NE(r.out.find("印なしUTF8: warning: " + d + "品目utf8.csv: looks like UTF-8 without a "
                       "byte-order mark"),
            std::string::npos)
      << r.out;
  // Read as Shift-JIS, its keys still meet (they are ASCII): the one warning.
  EXPECT_EQ(r.out.find("印なしUTF8: warning: hukaFiles"), std::string::npos) << r.out;
  // Three of four rows meet; a marked file is read as what it is.
  EXPECT_EQ(r.out.find("商品で: "), std::string::npos) << r.out;
  EXPECT_EQ(r.out.find("印付きUTF8: "), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("4 jobs checked: 0 errors, 2 warnings\n"), std::string::npos) << r.out;
}

// A job folder from elsewhere may hold names and paths with control
// characters: every command prints them through the one escaping rule, so
// that they are seen and never drive the terminal.
TEST_F(CheckTest, EveryCommandPrintsTextsFromTheFolderEscaped) {
  JobFileSpec job = GoodJob();
  job.input_file = Sjis("C:\\data\\\x1b[2J.csv");
  const std::string name = "\x1b]0;title\x07名";
  dir_.Write("job.dats", JobFileBytes(job));
  dir_.Write("GyoumumeiList.dat", JobListBytes({{Sjis(name), SjisPath("job.dats")}}));
  for (const std::vector<std::string>& command : {
           std::vector<std::string>{"check"},
           std::vector<std::string>{"relocate", "--dry-run", "C:\\data", "D:\\new"},
           std::vector<std::string>{"relocate", "C:\\data", "D:\\new"},
           std::vector<std::string>{"list"},
           std::vector<std::string>{"show", "\\x1B]0;title\\x07名"},
           std::vector<std::string>{"run", "\\x1B]0;title\\x07名"},
       }) {
    std::vector<std::string> args = command;
    args.insert(args.begin() + 1, {"--dir", DirArg()});
    SCOPED_TRACE(command.front() + " " + command.back());
    const CliResult r = RunCli(args);
    const std::string printed = r.out + r.err;
    EXPECT_EQ(printed.find('\x1b'), std::string::npos) << printed;
    EXPECT_EQ(printed.find('\x07'), std::string::npos) << printed;
    EXPECT_NE(printed.find("\\x1B"), std::string::npos) << printed;
  }
}

}  // namespace
}  // namespace colvane::test
