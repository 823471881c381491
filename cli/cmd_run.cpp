// colvane-cli run: one job through the core's runner.
#include <CLI/CLI.hpp>
#include <chrono>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "check/near_miss_watch.h"
#include "cli/command.h"
#include "cli/job_folder.h"
#include "cli/run_report_output.h"
#include "cli/terminal_text.h"
#include "cli/terminal_ui.h"
#include "job/storage_format.h"
#include "job/store.h"
#include "platform/files/file.h"
#include "platform/system/terminal.h"
#include "platform/text/encoding.h"
#include "run/job_runner.h"
#include "run/output_sink.h"
#include "run/run_files.h"
#include "run/run_history_row.h"
#include "run/run_report.h"
#include "util/my_tool.h"

namespace colvane::cli {

namespace {

// The encodings an output may be written in: the rows of the table that can
// be written, by their command-line names; `marked`: only those with a mark.
std::vector<const EncodingInfo*> OutputRows(bool marked) {
  std::vector<const EncodingInfo*> rows;
  for (const EncodingInfo& info : Encodings()) {
    if (info.output_name.empty() || (marked && info.mark.empty())) continue;
    rows.push_back(&info);
  }
  return rows;
}

// "a", "a or b", "a, b or c".
std::string Alternatives(const std::vector<std::string>& names) {
  std::string text;
  for (std::size_t i = 0; i < names.size(); ++i) {
    if (i > 0) text += i + 1 == names.size() ? " or " : ", ";
    text += names[i];
  }
  return text;
}

// The output rows' command-line names, each with what else is said of it:
// the first row is CP932, the job's own form, and a row's other names.
std::string OutputChoices() {
  std::vector<std::string> choices;
  for (const EncodingInfo* info : OutputRows(false)) {
    std::string notes = choices.empty() ? "the job's own form, default" : "";
    if (!info->other_output_names.empty()) {
      if (!notes.empty()) notes += "; ";
      notes += "also ";
      for (std::size_t i = 0; i < info->other_output_names.size(); ++i) {
        if (i > 0) notes += ", ";
        notes += info->other_output_names[i];
      }
    }
    choices.emplace_back(info->output_name);
    if (!notes.empty()) choices.back() += " (" + notes + ")";
  }
  return Alternatives(choices);
}

// Every name the command line takes for an output encoding, to its row's own.
std::map<std::string, std::string> OutputNames() {
  std::map<std::string, std::string> names;
  for (const EncodingInfo* info : OutputRows(false)) {
    names.emplace(info->output_name, info->output_name);
    for (std::string_view other : info->other_output_names) {
      names.emplace(other, info->output_name);
    }
  }
  return names;
}

// "--output-encoding utf-8": what --bom needs.
std::string MarkedOutputOption() {
  std::vector<std::string> names;
  for (const EncodingInfo* info : OutputRows(true)) names.emplace_back(info->output_name);
  return "--output-encoding " + Alternatives(names);
}

class RunCommand final : public Command {
 public:
  void Define(CLI::App& sub) override {
    AddDirOption(sub, dir_);
    job_.Define(sub, "Run the job file at PATH instead of a listed job");
    sub.add_option("--output-encoding", encoding_,
                   "Write the output as " + OutputChoices() + "; the job file is not changed")
        ->type_name("ENC")
        ->transform(CLI::CheckedTransformer(OutputNames(), CLI::ignore_case));
    sub.add_flag("--dry-run", dry_run_,
                 "Read and join as the run would, but write no output file (with --report: "
                 "see what the run would do)");
    sub.add_flag("--report", report_,
                 "After the run, print to stderr what it read, joined and wrote");
    sub.add_option("--report-json", report_json_,
                   "After the run, write the same report as JSON to FILE (- for stdout)")
        ->type_name("FILE");
    const std::string marked = MarkedOutputOption();
    CLI::Option* bom = sub.add_flag(
        "--bom", bom_, "With " + marked + ": start the output with a byte-order mark");
    sub.callback([this, bom, marked] {
      job_.RequireOne();
      if (bom->count() > 0 && OutputEncoding().mark.empty()) {
        throw CLI::ValidationError("--bom", "needs " + marked);
      }
    });
  }

  int Run(TerminalUi& ui) override {
    CGyoumuStore store(JobFolder(dir_, ui), ui);
    // A job that did not load whole is not run: its output would be made
    // from a half-read layout.
    job_.Load(store);
    // The report's file is looked at when the run starts, as the output is:
    // exit status 1 then always means that nothing was written.
    AtomicFileWriter report_file;
    if (!report_json_.empty() && report_json_ != "-") OpenReportFile(store, ui, report_file);
    RunOptions options;
    options.output_encoding = OutputEncoding().encoding;
    options.output_bom = bom_;
    // A dry run makes every line as the run would and lets it go: the
    // output file is neither opened nor replaced.
    PreviewSink nowhere(0);
    if (dry_run_) options.sink = &nowhere;
    // Without a report only the history's counter watches the run; the
    // near misses are looked for only when a report is asked for.
    const bool reporting = report_ || !report_json_.empty();
    RunReport report;
    NearMissWatch near(report);
    if (reporting) options.observer = &near;
    bool done = false;
    double seconds = 0;
    if (dry_run_) {
      // A dry run writes nothing, and so leaves no row in the history either.
      const auto started = std::chrono::steady_clock::now();
      done = RunJob(store, ui, options);
      seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    } else {
      FileCause history_cause = kFileNone;
      done = RunAndRecord(store, ui, options, reporting ? &report : nullptr, seconds, history_cause);
      // A history that cannot be written is a warning: the run's own
      // result and exit status stand.
      if (history_cause != kFileNone) {
        ui.Report("warning: the run history could not be written: " +
                  TextForTerminal(HistoryWarningText(store, history_cause)));
      }
    }
    if (!done) return kExitFailed;
    if (!dry_run_) ui.ChangeMade();
    if (!reporting) return kExitOk;
    if (report_) {
      std::string text = ReportText(report, store.m_arrHukaFiles, seconds, dry_run_, &near);
      if (!text.empty() && text.back() == '\n') text.pop_back();
      ui.Report(text);
    }
    if (!report_json_.empty()) {
      WriteJson(ReportJson(report, store.m_arrHukaFiles, seconds, dry_run_, &near).dump(2) + "\n",
                report_file, store, ui);
    }
    return kExitOk;
  }

 private:
  // Refuses a report file that is one of the run's files, and opens its
  // replacement beside it: a missing folder, a folder or a FIFO in its
  // place, or a folder that takes no new file ends the command here.
  void OpenReportFile(const CGyoumuStore& store, TerminalUi& ui, AtomicFileWriter& file) const {
    const std::string path = ArgumentToCp932("--report-json", report_json_);
    if (!CheckReportFile(store, path, ui)) throw CommandError(kExitFailed, "");
    if (const int cause = file.Open(path); cause != kFileNone) {
      CMyTool::CheckFileException(cause, path + std::string(storage::kLabelOpen), 1, ui);
      throw CommandError(kExitFailed, "the report could not be written to " +
                                          TextForTerminal(path) + "; nothing was run");
    }
  }

  // The report is made from the run, so it can only be written after the
  // output was committed. Should it then fail (a full disk, a closed pipe),
  // the output is in place all the same: exit status 1 would say that
  // nothing was written, and a script would run the job again. So a real
  // run ends with status 0 and a warning that names the report; a dry run,
  // whose report is all it gives, fails.
  void WriteJson(const std::string& json, AtomicFileWriter& file, const CGyoumuStore& store,
                 TerminalUi& ui) const {
    std::string failed;  // where the report went, when it did not get there
    if (report_json_ == "-") {
      if (!WriteUtf8(stdout, json) || std::fflush(stdout) != 0) {
        failed = "stdout";
        ui.StandardOutputFailureTold();
      }
    } else {
      int cause = file.Write(json);
      if (cause == kFileNone) cause = file.Commit();
      if (cause != kFileNone) {
        const std::string path = ArgumentToCp932("--report-json", report_json_);
        CMyTool::CheckFileException(cause, path + "Close", 1, ui);
        failed = TextForTerminal(path);
      }
    }
    if (failed.empty()) return;
    if (dry_run_) throw CommandError(kExitFailed, "the report could not be written to " + failed);
    ui.Report("warning: the report could not be written to " + failed + "; the output " +
              TextForTerminal(store.DataPath(store.m_data.m_szOutputFile.view())) +
              " was written and is in place");
  }

  // The row --output-encoding names (the transform has made the name the
  // row's own).
  const EncodingInfo& OutputEncoding() const {
    for (const EncodingInfo& info : Encodings()) {
      if (!info.output_name.empty() && info.output_name == encoding_) return info;
    }
    return Encodings().front();
  }

  std::string dir_;
  ChosenJob job_;
  std::string encoding_ = "cp932";
  bool bom_ = false;
  bool report_ = false;
  bool dry_run_ = false;
  std::string report_json_;
};

}  // namespace

std::unique_ptr<Command> MakeRunCommand() { return std::make_unique<RunCommand>(); }

}  // namespace colvane::cli
