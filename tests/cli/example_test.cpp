// The example job folder of the repository, run from a copy of the
// repository root as the README runs it.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "cli/cli_fixture.h"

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
    if (key == "name") expected["jobFile"] = "examples/月次売上.dats";
  }
  EXPECT_EQ(ordered_json::parse(r.out), expected);
}

TEST_F(ExampleTest, ReadmeCommandRunsTheExampleJob) {
  const CliResult listed = RunCli({"list", "--dir", "examples"}, dir_.path());
  EXPECT_EQ(listed.out, "月次売上\n");

  const CliResult r = RunCli({"run", "--dir", "examples", "月次売上"}, dir_.path());
  ASSERT_EQ(r.status, 0) << r.err;
  const std::string output = cp932::ToUtf8(dir_.Read("examples/売上レポート.csv"));

  // A title line of the item names, then one line per sales row, each
  // ending with the constant item and CR LF.
  std::string title;
  const ordered_json items = ExampleJson()["outputItems"];
  for (const auto& item : items) {
    if (!title.empty()) title += ',';
    title += item["itemName"].get<std::string>();
  }
  const std::string sales = dir_.Read("examples/sales.csv");
  const auto sales_rows = std::count(sales.begin(), sales.end(), '\n') - 1;
  ASSERT_EQ(output.substr(0, title.size() + 2), title + "\r\n");
  EXPECT_EQ(std::count(output.begin(), output.end(), '\n'), sales_rows + 1);
  const std::string constant = items.back()["itemName"];
  for (std::size_t at = output.find("\r\n"); at + 2 < output.size();
       at = output.find("\r\n", at + 2)) {
    EXPECT_EQ(output.compare(at - constant.size(), constant.size(), constant), 0) << output;
  }
}

}  // namespace
}  // namespace colvane::test
