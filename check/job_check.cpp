#include "check/job_check.h"

#include <new>

#include "job/store.h"
#include "job/stored_paths.h"
#include "platform/files/file.h"
#include "platform/text/cp932.h"
#include "platform/text/sjis.h"
#include "util/csv_text.h"
#include "util/ui_port.h"

namespace colvane {

namespace {

// Keeps what the loader would have shown, to report it as a finding.
class CollectingUi final : public UiPort {
 public:
  MsgResult ShowMessage(std::string_view text, std::string_view, MsgButtons, MsgIcon) override {
    if (!texts.empty()) texts.append(" / ");
    texts.append(text);
    return MsgResult::kNo;
  }
  void SetProgressRange(std::int64_t, std::int64_t) override {}
  void SetProgressPos(std::int64_t) override {}
  void BeginWaitCursor() override {}
  void EndWaitCursor() override {}

  std::string texts;
};

CheckFinding Error(std::string text, std::string text_ja) {
  return {CheckFinding::kError, std::move(text), std::move(text_ja)};
}

std::string Ja(std::string_view utf8) { return cp932::Text(utf8); }

}  // namespace

const std::vector<JobCheck>& JobChecks() {
  static const std::vector<JobCheck> checks = {
      CheckRunPreparation,
      CheckLayoutHasItems,
      CheckPositionsWithinFirstLines,
      CheckSortKeysNameOutputItems,
      CheckUnmarkedUtf8Inputs,
      CheckKeysMatch,
  };
  return checks;
}

std::string ShownName(std::string_view cp932_name) {
  if (cp932_name.size() <= kShownNameBytes) return std::string(cp932_name);
  // Cut between two characters, never inside one.
  std::string shown(cp932_name.substr(0, sjis::CharBoundaryAtOrBefore(cp932_name, kShownNameBytes)));
  return shown + Ja("…");
}

std::string ColumnName(std::string_view title_line, int pos) {
  std::string name = std::to_string(pos);
  if (!title_line.empty()) {
    name.append(" (").append(ShownName(csv::Item(csv::LineContent(title_line), pos))).append(")");
  }
  return name;
}

std::string ColumnNameJa(std::string_view title_line, int pos) {
  std::string name = std::to_string(pos) + Ja(" 列目");
  if (!title_line.empty()) {
    name.append(Ja("「")).append(ShownName(csv::Item(csv::LineContent(title_line), pos))).append(Ja("」"));
  }
  return name;
}

namespace {

std::vector<CheckFinding> CheckLoadedJob(std::string_view job_dir, const CGyoumumeiListData& entry) {
  std::vector<CheckFinding> findings;
  CollectingUi ui;
  CGyoumuStore store(std::string(job_dir), ui);
  const std::string job_file = store.JobFileOf(entry);
  // The loader would create a missing job file: it is only looked at.
  const FileKind kind = GetFileKind(job_file);
  if (kind == FileKind::kMissing) {
    findings.push_back(Error("job file " + job_file + " not found",
                             Ja("業務ファイル ") + job_file +
                                 Ja(" が見つかりません。業務を作り直すか、業務名リストを確かめてください。")));
    return findings;
  }
  if (kind != FileKind::kRegular) {
    findings.push_back(Error("job file " + job_file + " is not a regular file",
                             Ja("業務ファイル ") + job_file + Ja(" は通常のファイルではありません。")));
    return findings;
  }
  if (store.LoadJob(job_file) != 1) {
    findings.push_back(Error("job file " + job_file + " does not load: " + ui.texts,
                             Ja("業務ファイル ") + job_file + Ja(" を読み込めません: ") + ui.texts));
    return findings;
  }

  // A folder's jobs are the job files in it: one listed from elsewhere is
  // shared with wherever it lies (a copy of the folder would still change it).
  if (!JobFilePathInFolder(job_dir, job_file)) {
    findings.push_back({CheckFinding::kWarning,
                        "jobFile: " + job_file + " lies outside the job folder " +
                            std::string(job_dir) + "; it is not this folder's own file",
                        Ja("業務ファイル ") + job_file + Ja(" はジョブ フォルダ ") +
                            std::string(job_dir) +
                            Ja(" の外にあります。フォルダをコピーしても、この業務は外のファイルを使い続けます。")});
  }

  CheckedJob job{store, store.JobListPath(), job_file, store.DataPath(store.m_data.m_szInputFile.view()),
                 {}, store.DataPath(store.m_data.m_szOutputFile.view())};
  if (store.m_data.m_bAddHukaItems == 1) {
    for (const CHukaFileData& additional : store.m_arrHukaFiles) {
      job.additional.push_back(store.DataPath(additional.m_szFileName.view()));
    }
  }
  for (JobCheck check : JobChecks()) check(job, findings);
  return findings;
}

}  // namespace

std::vector<CheckFinding> CheckJob(std::string_view job_dir, const CGyoumumeiListData& entry) {
  // Memory running out (an additional file too large to be held whole) is
  // this job's finding; the caller goes on with the next job.
  try {
    return CheckLoadedJob(job_dir, entry);
  } catch (const std::bad_alloc&) {
    return {Error("memory ran out while the job was checked: a file it reads is too large to "
                  "be held whole",
                  Ja("メモリが不足したため、業務を確かめられませんでした。読み込むファイルが大きすぎます。"))};
  }
}

}  // namespace colvane
