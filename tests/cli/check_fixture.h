// The fixture of the check tests: a base file and an additional file, and a
// job over them that can run.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "cli_fixture.h"
#include "platform/text/cp932.h"

namespace colvane::test {

class CheckTest : public CliTest {
 protected:
  void SetUp() override {
    WriteSjis("売上.csv", "伝票,商品,数量\r\n1,A1,5\r\n");
    WriteSjis("商品.csv", "コード,名前\r\nA1,りんご\r\n");
  }
  // A job that can run: base and one additional file, relative paths.
  static JobFileSpec GoodJob() {
    JobFileSpec job;
    job.input_file = Sjis("売上.csv");
    job.add_huka_items = 1;
    job.huka_files = {{Sjis("商品.csv"), 1, 2, 1}};
    job.output_file = Sjis("出力.csv");
    job.items = {{"N", Sjis("伝票"), 1, 0}, {"H1", Sjis("名前"), 2, 0}};
    job.sort = 1;
    job.sort_names[0] = Sjis("名前");
    job.sort_pos[0] = 1;
    return job;
  }
  // The job folder as findings spell it (UTF-8), ending in the separator
  // the system joins a data path to it with.
  std::string DirWithSeparator() const { return cp932::ToUtf8(dir_.Dir()); }
  // Writes each job as "<name>.dats" and lists them in order.
  void WriteJobs(const std::vector<std::pair<std::string, JobFileSpec>>& jobs) const {
    std::vector<std::pair<std::string, std::string>> list;
    for (const auto& [name, job] : jobs) {
      dir_.Write(name + ".dats", JobFileBytes(job));
      list.emplace_back(name, name + ".dats");
    }
    WriteList(list);
  }
};

}  // namespace colvane::test
