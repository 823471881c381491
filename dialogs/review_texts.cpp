/*
 * Builds the CP932 rows and copyable text of the job review window from check findings, a run
 * report, an output preview and history rows. Helpers split the preview into lines and comma
 * cells; each builder returns one section's rows, with a single placeholder row when it would be
 * empty, and ReportText joins the finished sections.
 */
#include "dialogs/review_texts.h"

#include <algorithm>

#include "job/run_history.h"
#include "platform/text/cp932.h"
#include "run/run_report.h"

namespace colvane::review {

namespace {

// Every Japanese literal passes through here, so literals and job data are joined in one encoding.
std::string Ja(std::string_view utf8) { return cp932::Text(utf8); }

std::string Number(std::uint64_t n) { return std::to_string(n); }

// Each section's rows are indented as a tree: a file, its figures, their cases.
const std::string& Indent(int level) {
  // Built once; level must be 0, 1 or 2, and each step adds one ideographic space.
  static const std::string kIndents[] = {"", Ja("　"), Ja("　　")};
  return kIndents[level];
}

// {3, 7} gives "3, 7 行目"; an empty list leaves only the suffix.
std::string LineList(const std::vector<std::uint64_t>& lines) {
  std::string text;
  for (std::uint64_t line : lines) {
    if (!text.empty()) text += ", ";
    text += Number(line);
  }
  return text + Ja(" 行目");
}

// The lines of the preview, each without its CR LF.
std::vector<std::string_view> Lines(std::string_view preview) {
  std::vector<std::string_view> lines;
  while (!preview.empty()) {
    const std::size_t lf = preview.find('\n');
    // The cut keeps the '\n' so that remove_prefix moves past it; a last line without one is taken
    // whole, and "a\r\nb" yields "a" and "b".
    std::string_view line = preview.substr(0, lf == std::string_view::npos ? preview.size() : lf + 1);
    preview.remove_prefix(line.size());
    if (line.ends_with("\r\n")) line.remove_suffix(2);
    lines.push_back(line);
  }
  return lines;
}

// Splits at every comma with no quoting, so "x,,y" gives three cells and an empty line gives one
// empty cell.
std::vector<std::string> Cut(std::string_view line) {
  std::vector<std::string> cells;
  while (true) {
    const std::size_t comma = line.find(',');
    cells.emplace_back(line.substr(0, comma));
    if (comma == std::string_view::npos) break;
    line.remove_prefix(comma + 1);
  }
  return cells;
}

}  // namespace

std::vector<Row> FindingRows(const std::vector<CheckFinding>& findings) {
  std::vector<Row> rows;
  for (const CheckFinding& f : findings) {
    // Any level other than kError is labelled 警告.
    rows.push_back({Ja(f.level == CheckFinding::kError ? "エラー" : "警告"), f.text_ja});
  }
  if (rows.empty()) rows.push_back({Ja("問題なし"), Ja("実行を妨げる問題は見つかりませんでした。")});
  return rows;
}

std::vector<Row> JoinRows(const RunReport& report, const std::vector<CHukaFileData>& files,
                          bool joins) {
  std::vector<Row> rows;
  // With joins off no file is listed; otherwise at most kMaxHukaFiles are listed, and
  // report.file(j) is taken to belong to files[j].
  const std::size_t count = joins ? std::min<std::size_t>(files.size(), kMaxHukaFiles) : 0;
  for (std::size_t j = 0; j < count; ++j) {
    const RunReport::AdditionalFile& f = report.file(static_cast<int>(j));
    rows.push_back({Ja("付加ファイル") + Number(j + 1), files[j].m_szFileName.str()});
    // A file the run did not index has no figures to show, so the rest of its rows are skipped.
    if (!f.indexed) {
      rows.push_back({Indent(1) + Ja("結合なし"), Ja("このファイルの列を使う出力項目がありません。")});
      continue;
    }
    rows.push_back({Indent(1) + Ja("索引にした行"), Number(f.lines_indexed) + Ja(" 行")});
    std::string duplicates = Number(f.duplicate_keys) + Ja(" 件");
    if (f.duplicate_keys > 0) {
      duplicates += Ja("（最初の行を使います。後の ") + Number(f.unused_lines) +
                    Ja(" 行は使われません）");
    }
    rows.push_back({Indent(1) + Ja("複数の行にあるキー"), duplicates});
    for (const RunReport::Duplicate& d : f.duplicates) {
      rows.push_back({Indent(2) + d.key, LineList(d.lines)});
    }
    // The report lists only some cases; when fewer are listed than counted, e.g. 5 of 12 keys, a
    // "…" row stands for the rest.
    if (f.duplicates.size() < f.duplicate_keys) rows.push_back({Indent(2) + Ja("…"), ""});
    rows.push_back({Indent(1) + Ja("一致する行のないベースの行"), Number(f.unmatched_rows) + Ja(" 行")});
    for (const RunReport::Miss& m : f.misses) {
      rows.push_back({Indent(2) + m.key, Ja("ベースファイルの ") + Number(m.base_line) + Ja(" 行目")});
    }
    if (f.misses.size() < f.unmatched_rows) rows.push_back({Indent(2) + Ja("…"), ""});
  }
  if (rows.empty()) rows.push_back({Ja("結合なし"), Ja("この業務は付加ファイルを結合しません。")});
  return rows;
}

std::vector<std::string> PreviewHeaders(const CGyoumuData& job, std::string_view preview) {
  std::vector<std::string> headers = {Ja("行")};
  // A negative item count counts as zero, and the count never reaches past the stored items.
  const std::size_t items =
      std::min(job.m_arrOutputItems.size(),
               static_cast<std::size_t>(std::max(job.m_nOutputItemCount, 0)));
  for (std::size_t i = 0; i < items; ++i) headers.push_back(job.m_arrOutputItems[i].m_szItemName.str());
  std::size_t widest = 0;
  for (std::string_view line : Lines(preview)) widest = std::max(widest, Cut(line).size());
  while (headers.size() < widest + 1) headers.emplace_back();
  return headers;
}

std::vector<std::vector<std::string>> PreviewCells(std::string_view preview) {
  std::vector<std::vector<std::string>> rows;
  for (std::string_view line : Lines(preview)) {
    std::vector<std::string> cells = {Number(rows.size() + 1)};
    for (std::string& cell : Cut(line)) cells.push_back(std::move(cell));
    rows.push_back(std::move(cells));
  }
  return rows;
}

std::vector<Row> HistoryRows(const std::vector<std::vector<std::string>>& history,
                             std::string_view job_name, std::size_t count) {
  std::vector<Row> rows;
  // Takes rows from the end of the history and stops after count rows of this job; a count of 0
  // yields only the placeholder row.
  for (auto it = history.rbegin(); it != history.rend() && rows.size() < count; ++it) {
    const std::vector<std::string>& run = *it;
    if (run[kHistJob] != job_name) continue;
    const bool done = run[kHistResult] == Ja(kHistDone);
    std::string text = done ? Ja("完了　出力 ") + run[kHistOutputLines] + Ja(" 行") : Ja("中断　") + run[kHistFailure];
    text += Ja("　（") + run[kHistSeconds] + Ja(" 秒、") + run[kHistUser] + Ja("）");
    rows.push_back({run[kHistWhen], std::move(text)});
  }
  if (rows.empty()) rows.push_back({Ja("履歴なし"), Ja("この業務はまだ実行されていません。")});
  return rows;
}

std::string ReportText(std::string_view job_name, const std::vector<Row>& findings,
                       std::string_view preview, std::uint64_t output_lines,
                       const std::vector<Row>& joins, const std::vector<Row>& history) {
  const std::string crlf = "\r\n";
  std::string text = Ja("業務の確認: ") + std::string(job_name) + crlf;
  text += crlf + Ja("［確認結果］") + crlf;
  for (const Row& row : findings) text += row.label + "\t" + row.text + crlf;
  const std::vector<std::string_view> lines = Lines(preview);
  // The first count is of preview lines; the total is added only when output_lines is nonzero.
  text += crlf + Ja("［出力プレビュー］ 先頭 ") + Number(lines.size()) + Ja(" 行");
  if (output_lines > 0) text += Ja("（全 ") + Number(output_lines) + Ja(" 行）");
  text += crlf;
  for (std::string_view line : lines) text += std::string(line) + crlf;
  text += crlf + Ja("［結合の結果］") + crlf;
  for (const Row& row : joins) text += row.label + "\t" + row.text + crlf;
  // The history section and its heading are left out when no rows are passed, which is the
  // default.
  if (!history.empty()) {
    text += crlf + Ja("［実行履歴］") + crlf;
    for (const Row& row : history) text += row.label + "\t" + row.text + crlf;
  }
  return text;
}

}  // namespace colvane::review
