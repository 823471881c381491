// colvane-cli history: the job folder's run history (実行履歴.csv), every
// job's or one job's, as text or as JSON.
#include <CLI/CLI.hpp>
#include <cstdio>
#include <nlohmann/json.hpp>

#include "cli/command.h"
#include "cli/job_folder.h"
#include "cli/terminal_text.h"
#include "cli/terminal_ui.h"
#include "job/run_history.h"
#include "job/store.h"
#include "platform/files/file.h"
#include "platform/system/terminal.h"
#include "platform/text/cp932.h"
#include "util/my_tool.h"

namespace colvane::cli {

namespace {

using Row = std::vector<std::string>;

// Any result text other than kHistDone in CP932 counts as a stopped run.
bool Done(const Row& row) { return row[kHistResult] == cp932::Text(kHistDone); }

// The columns that hold a count or a size, and the seconds.
bool IsCount(std::size_t c) {
  // The count columns are base rows, output lines, every column from kHistJoins up to
  // kHistBaseSize, base size, the columns at even offsets from kHistAdditionalFiles before
  // kHistOutputSize, and output size.
  return c == kHistBaseRows || c == kHistOutputLines || (c >= kHistJoins && c < kHistBaseSize) ||
         c == kHistBaseSize || (c >= kHistAdditionalFiles && c < kHistOutputSize && (c - kHistAdditionalFiles) % 2 == 0) ||
         c == kHistOutputSize;
}

// Builds one object that holds every column under its key, in column order, since ordered_json
// keeps insertion order. Each row must hold at least as many fields as RunHistoryColumns has,
// because row[c] is not checked.
nlohmann::ordered_json RowJson(const Row& row) {
  nlohmann::ordered_json out;
  const std::vector<RunHistoryColumnName>& columns = RunHistoryColumns();
  for (std::size_t c = 0; c < columns.size(); ++c) {
    const std::string& field = row[c];
    nlohmann::ordered_json value;
    if (c == kHistResult) {
      value = Done(row) ? "done" : "stopped";
    } else if (field.empty()) {
      value = nullptr;
    } else if (IsCount(c) && field.find_first_not_of("0123456789") == std::string::npos) {
      value = std::stoull(field);
    } else if (c == kHistSeconds) {
      // strtod gives 0 for a seconds field it cannot parse.
      value = std::strtod(field.c_str(), nullptr);
    } else {
      value = TextForTerminal(field);
    }
    out[columns[c].key] = std::move(value);
  }
  return out;
}

// Builds one line per run and a second line for a finished run that stored a SHA-256. For
// additional file j, the unmatched count is column kHistJoins + 2j + 1, so file 1 reads column
// kHistJoins + 1. Files with an empty field are left out.
std::string RowText(const Row& row) {
  std::string text = TextForTerminal(row[kHistWhen]) + "  " + JobNameForTerminal(row[kHistJob]) + "  ";
  if (Done(row)) {
    text += "done: " + row[kHistBaseRows] + " base rows, " + row[kHistOutputLines] + " output lines";
    for (std::size_t j = 0; j < kMaxHukaFiles; ++j) {
      const std::string& unmatched = row[kHistJoins + 2 * j + 1];
      if (!unmatched.empty()) text += ", file " + std::to_string(j + 1) + ": " + unmatched + " without a match";
    }
  } else {
    text += "stopped: " + TextForTerminal(row[kHistFailure]);
  }
  text += " (" + row[kHistSeconds] + " s, " + TextForTerminal(row[kHistUser]) + ")\n";
  if (Done(row) && !row[kHistOutputSha256].empty()) {
    text += "    output " + row[kHistOutputSize] + " bytes, SHA-256 " + row[kHistOutputSha256] + "\n";
  }
  return text;
}

class HistoryCommand final : public Command {
 public:
  void Define(CLI::App& sub) override {
    AddDirOption(sub, dir_);
    sub.add_option("JOB", job_, "Only the runs of this job (the first job of that name in the list)")
        ->type_name("");
    sub.add_flag("--json", json_, "Print the runs as JSON, one object each, every column by name");
    sub.add_option("--last", last_, "Only the last N runs")->type_name("N")->check(CLI::PositiveNumber);
  }

  // A read failure of the history is reported through CheckFileException and ends with
  // kExitFailed.
  int Run(TerminalUi& ui) override {
    CGyoumuStore store(JobFolder(dir_, ui), ui);
    std::string name;
    if (!job_.empty()) {
      ReadJobList(store);
      // The name is copied from the list's entry, so the filter compares rows against the name as
      // the list stores it.
      name = std::string(FindJob(store, job_).m_szJobName.view());
    }
    const std::string path = RunHistoryPath(store);
    std::vector<Row> rows;
    if (const FileCause cause = ReadRunHistory(path, rows); cause != kFileNone) {
      CMyTool::CheckFileException(cause, path + "Open", 1, ui);
      return kExitFailed;
    }
    if (!job_.empty()) {
      // A job named on the command line keeps only the rows whose job column equals that stored
      // name exactly.
      std::erase_if(rows, [&](const Row& row) { return row[kHistJob] != name; });
    }
    // Keeps only the newest last_ rows by erasing from the front. With 10 rows and --last 3, the
    // first 7 go.
    if (last_ > 0 && rows.size() > last_) rows.erase(rows.begin(), rows.end() - static_cast<std::ptrdiff_t>(last_));
    if (json_) {
      nlohmann::ordered_json runs = nlohmann::ordered_json::array();
      for (const Row& row : rows) runs.push_back(RowJson(row));
      // JSON is written as UTF-8 with an indent of 2. The text form goes through WriteText
      // instead.
      WriteUtf8(stdout, runs.dump(2) + "\n");
    } else {
      std::string out;
      for (const Row& row : rows) out += RowText(row);
      WriteText(stdout, out);
    }
    return kExitOk;
  }

 private:
  std::string dir_;
  std::string job_;
  bool json_ = false;
  std::size_t last_ = 0;
};

}  // namespace

std::unique_ptr<Command> MakeHistoryCommand() { return std::make_unique<HistoryCommand>(); }

}  // namespace colvane::cli
