// The example job folder of the repository, run from a copy as the README
// runs it: from the repository root, from inside the folder and from
// anywhere else, since its paths are relative to the folder itself.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "cli_fixture.h"

namespace colvane::test {
namespace {

using nlohmann::ordered_json;

class ExampleTest : public CliTest {
 protected:
  void SetUp() override {
    std::filesystem::copy(std::filesystem::path(COLVANE_SOURCE_DIR) / "examples",
                          dir_.Path("examples"));
    std::filesystem::remove(dir_.Path("examples/売上レポート.csv"));
  }
  ordered_json ExampleJson() const {
    return ordered_json::parse(dir_.Read("examples/monthly-sales.json"));
  }
};

TEST_F(ExampleTest, StoredJobIsTheJobOfItsJsonFile) {
  const CliResult r = RunCli({"show", "--json", "--dir", "examples", "月次売上"}, dir_.path());
  ASSERT_EQ(r.status, 0) << r.err;
  ordered_json expected = ordered_json::object();
  const ordered_json example = ExampleJson();
  for (const auto& [key, value] : example.items()) {
    expected[key] = value;
    if (key == "name") expected["jobFile"] = "月次売上.dats";
  }
  EXPECT_EQ(ordered_json::parse(r.raw_out), expected);
}

// The output of the example job, checked line by line against its JSON form.
void ExpectExampleOutput(const std::string& output_cp932, const ordered_json& example,
                         const std::string& sales) {
  const std::string output = cp932::ToUtf8(output_cp932);
  // A title line of the item names, then one line per sales row, each
  // ending with the constant item and CR LF.
  std::string title;
  const ordered_json items = example["outputItems"];
  for (const auto& item : items) {
    if (!title.empty()) title += ',';
    title += item["itemName"].get<std::string>();
  }
  const auto sales_rows = std::count(sales.begin(), sales.end(), '\n') - 1;
  ASSERT_EQ(output.substr(0, title.size() + 2), title + "\r\n");
  EXPECT_EQ(std::count(output.begin(), output.end(), '\n'), sales_rows + 1);
  const std::string constant = items.back()["itemName"];
  for (std::size_t at = output.find("\r\n"); at + 2 < output.size();
       at = output.find("\r\n", at + 2)) {
    EXPECT_EQ(output.compare(at - constant.size(), constant.size(), constant), 0) << output;
  }
}

TEST_F(ExampleTest, ReadmeCommandRunsTheExampleJob) {
  const CliResult listed = RunCli({"list", "--dir", "examples"}, dir_.path());
  EXPECT_EQ(listed.out, "月次売上\n");

  const CliResult r = RunCli({"run", "--dir", "examples", "月次売上"}, dir_.path());
  ASSERT_EQ(r.status, 0) << r.err;
  ExpectExampleOutput(dir_.Read("examples/売上レポート.csv"), ExampleJson(),
                      dir_.Read("examples/sales.csv"));
}

TEST_F(ExampleTest, RunsTheSameFromAnyFolder) {
  const std::string first = [&] {
    const CliResult r = RunCli({"run", "--dir", "examples", "月次売上"}, dir_.path());
    EXPECT_EQ(r.status, 0) << r.err;
    return dir_.Read("examples/売上レポート.csv");
  }();
  ASSERT_FALSE(first.empty());

  // A folder beside it holds a job file of the same name, other data files
  // and no output: none of it may be used.
  const std::filesystem::path decoy = dir_.path() / "別の場所";
  std::filesystem::create_directory(decoy);
  WriteFileBytes(decoy / "月次売上.dats", Example82Bytes());
  WriteFileBytes(decoy / "sales.csv", "x\r\n");
  const std::string absolute = (dir_.path() / "examples").string();
  const struct {
    const char* what;
    std::filesystem::path cwd;
    std::string dir;
  } cases[] = {
      {"inside the folder", dir_.path() / "examples", "."},
      {"another folder, absolute DIR", decoy, absolute},
      {"another folder, relative DIR", decoy, "../examples"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    std::filesystem::remove(dir_.path() / "examples" / "売上レポート.csv");
    const CliResult r = RunCli({"run", "--dir", c.dir, "月次売上"}, c.cwd);
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(dir_.Read("examples/売上レポート.csv"), first);
  }
  EXPECT_FALSE(std::filesystem::exists(decoy / "売上レポート.csv"));
}

}  // namespace
}  // namespace colvane::test
