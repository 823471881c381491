// The texts of the window 業務の確認, made from what a JobReview found: the
// rows of its three sections and the whole report as text to copy. Kept
// apart from the window so that they are tested without one. All texts are
// CP932; the window's own words are Japanese.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "check/job_check.h"
#include "job/records.h"

namespace colvane {

class RunReport;

namespace review {

// A row of a two-column section: what, and what about it.
struct Row {
  std::string label;
  std::string text;
};

// 確認結果: one row per finding (エラー or 警告, and its Japanese text); a
// job without findings has the one row that says so.
std::vector<Row> FindingRows(const std::vector<CheckFinding>& findings);

// 結合の結果: per additional file of the run, the lines it indexed, the keys
// found on several lines (the first few, with their line numbers) and the
// base rows that found no line (the count, the first few keys with their
// base line numbers). A job without additional files has one row saying so.
std::vector<Row> JoinRows(const RunReport& report, const std::vector<CHukaFileData>& files,
                          bool joins);

// 出力プレビュー: the column headers (the layout's item names, after a
// column of line numbers) and the cells of each output line, cut at its
// commas as a spreadsheet would read them. A line with more items than the
// layout (a constant holding a comma) gets columns without a name.
std::vector<std::string> PreviewHeaders(const CGyoumuData& job, std::string_view preview);
std::vector<std::vector<std::string>> PreviewCells(std::string_view preview);

// 実行履歴: the job's last `count` runs from the job folder's history rows
// (job/run_history.h), the newest first: when, and 完了 with the output's
// lines or 中断 with the reason. A job never run has one row saying so.
inline constexpr std::size_t kHistoryRuns = 5;
std::vector<Row> HistoryRows(const std::vector<std::vector<std::string>>& history,
                             std::string_view job_name, std::size_t count = kHistoryRuns);

// The whole report as text to copy, lines ended by CR LF: the job's name,
// then each section with a heading; the preview's lines as the file would
// hold them.
std::string ReportText(std::string_view job_name, const std::vector<Row>& findings,
                       std::string_view preview, std::uint64_t output_lines,
                       const std::vector<Row>& joins, const std::vector<Row>& history = {});

}  // namespace review
}  // namespace colvane
