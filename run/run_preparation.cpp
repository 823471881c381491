#include "run/run_preparation.h"

#include <string_view>

#include "job/store.h"
#include "platform/files/file.h"
#include "run/input_source.h"
#include "run/layout_plan.h"
#include "run/run_files.h"
#include "run/run_messages.h"

namespace colvane {

namespace {

// What the base file's first block tells: enough to know whether it is
// empty; whether it has a data row is read on only when that matters.
constexpr std::size_t kPeekBytes = std::size_t{64} << 10;

class Findings {
 public:
  explicit Findings(bool every) : every_(every) {}
  // False when the caller is to stop here.
  bool Add(RunStop stop) {
    stops_.push_back(std::move(stop));
    return every_;
  }
  std::vector<RunStop>& stops() { return stops_; }

 private:
  bool every_;
  std::vector<RunStop> stops_;
};

RunStop Stop(RunStop::Step step, std::string path, std::string text) {
  RunStop stop;
  stop.step = step;
  stop.path = std::move(path);
  stop.text = std::move(text);
  return stop;
}

// The base file as the run meets it: opened, then its first bytes.
class BasePeek {
 public:
  BasePeek(const std::string& path, bool title_row) : path_(path), title_row_(title_row) {}

  Status Open() {
    if (Status opened = source_.Open(path_); !opened.ok()) return opened;
    return Read();
  }
  FileCause open_cause() const { return source_.open_cause(); }
  bool empty() const { return empty_; }

  // Whether a data row follows the title row, if there is one: the run
  // builds rows only then, and only a row can meet a layout that cannot be
  // made. Reads on through the first line, a block at a time.
  Status HasDataRow(bool& has_row) {
    bool seen_title = !title_row_;
    for (;;) {
      std::string_view rest = block_;
      if (!seen_title) {
        const std::size_t lf = rest.find('\n');
        seen_title = lf != std::string_view::npos;
        rest = seen_title ? rest.substr(lf + 1) : std::string_view();
      }
      if (seen_title && !rest.empty()) {
        has_row = true;
        return Status::Ok();
      }
      if (end_) {
        has_row = false;
        return Status::Ok();
      }
      if (Status read = Read(); !read.ok()) return read;
    }
  }

 private:
  Status Read() {
    block_.clear();
    if (Status read = source_.Append(block_, kPeekBytes, end_); !read.ok()) return read;
    if (!block_.empty()) empty_ = false;
    return Status::Ok();
  }

  std::string path_;
  bool title_row_;
  InputSource source_;
  InputBytes block_;
  bool end_ = false;
  bool empty_ = true;
};

// The output against what it must not be. True to go on.
bool PrepareOutputAgainstKeptFiles(const CGyoumuStore& store, const std::string& output,
                                   Findings& findings) {
  // An empty output path fails when it is opened, as it always has.
  if (output.empty()) return true;
  if (GetFileKind(output) == FileKind::kOther) {
    return findings.Add(Stop(RunStop::Step::kOutputNotRegular, output, NotRegularOutputText(output)));
  }
  for (const KeptFile& file : FilesToKeep(store)) {
    if (file.path.empty() || !IsSameFile(output, file.path)) continue;
    RunStop stop = Stop(RunStop::Step::kOutputIsKept, output,
                        SameAsOutputText(file.role_utf8, output, file.path));
    stop.kept_role = file.role_utf8;
    if (!findings.Add(std::move(stop))) return false;
  }
  return true;
}

}  // namespace

std::vector<RunStop> PrepareRun(const CGyoumuStore& store, bool every) {
  const CGyoumuData& job = store.m_data;
  Findings findings(every);
  const std::string output = store.DataPath(job.m_szOutputFile.view());
  if (!PrepareOutputAgainstKeptFiles(store, output, findings)) return std::move(findings.stops());

  // The base file: a run opens it first and sizes its output by its lines.
  const std::string base_path = store.DataPath(job.m_szInputFile.view());
  BasePeek base(base_path, job.m_bInputTitleRow == 1);
  const Status base_opened = base.Open();
  const bool base_open = base_opened.ok();
  if (!base_open) {
    RunStop stop = Stop(RunStop::Step::kBaseOpen, base_path, base_opened.text());
    stop.cause = base.open_cause();
    if (!findings.Add(std::move(stop))) return std::move(findings.stops());
  } else if (job.m_bInputTitleRow == 1 && base.empty()) {
    // No first line to be the title row: no place for the title line and
    // no count of data lines.
    if (!findings.Add(Stop(RunStop::Step::kEmptyBase, base_path, EmptyBaseText(base_path)))) {
      return std::move(findings.stops());
    }
  }

  std::string title;
  bool count_stopped = false;
  if (job.m_bInsertTitleRow == 1) {
    if (const Status built = BuildTitleLine(job, title); !built.ok()) {
      count_stopped = true;
      if (!findings.Add(Stop(RunStop::Step::kItemCount, {}, built.text()))) return std::move(findings.stops());
    }
  }

  if (job.m_bAddHukaItems == 1) {
    for (std::size_t j = 0; j < store.m_arrHukaFiles.size(); ++j) {
      const std::string path = store.DataPath(store.m_arrHukaFiles[j].m_szFileName.view());
      InputSource additional;
      const Status opened = additional.Open(path);
      if (opened.ok()) continue;
      RunStop stop = Stop(RunStop::Step::kAdditionalOpen, path, opened.text());
      stop.cause = additional.open_cause();
      stop.additional = static_cast<int>(j);
      if (!findings.Add(std::move(stop))) return std::move(findings.stops());
    }
  }

  // The layout stops only a run that has a row to build.
  LayoutPlan plan;
  if (const Status planned = PlanLayout(job, store.m_arrHukaFiles, job.m_bAddHukaItems == 1, plan);
      !planned.ok()) {
    const bool count = planned.text() == ItemCountText(job.m_nOutputItemCount, job.m_arrOutputItems.size());
    bool has_row = true;
    // A base file that cannot be read on is taken to have a row.
    if (base_open && !base.HasDataRow(has_row).ok()) has_row = true;
    if (has_row && !(count && count_stopped)) {
      const RunStop::Step step = count ? RunStop::Step::kItemCount : RunStop::Step::kLayout;
      if (!findings.Add(Stop(step, {}, planned.text()))) return std::move(findings.stops());
    }
  }

  // A FIFO or a device in the output's place has been said already.
  const bool refused = !findings.stops().empty() &&
                       findings.stops().front().step == RunStop::Step::kOutputNotRegular;
  const ReplaceCheck target = CheckReplace(output);
  if (target.cause != kFileNone && !refused) {
    RunStop stop = Stop(RunStop::Step::kOutputOpen, output, OutputOpenErrorText(output));
    stop.cause = target.cause;
    stop.in_folder = target.in_folder;
    stop.folder = target.folder;
    findings.Add(std::move(stop));
  }
  return std::move(findings.stops());
}

}  // namespace colvane
