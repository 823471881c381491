// The advice of the near misses (check/near_miss.h) as check's warnings:
// "一致しない 120 行のうち 118 行は英数字の全角・半角の違いだけです（例: ベース
// 5 行目「Ａ１００」と付加ファイル 2 行目「A100」）".
#include <string>

#include "check/job_check.h"
#include "check/key_match.h"
#include "check/near_miss.h"
#include "check/near_miss_watch.h"
#include "platform/text/cp932.h"

namespace colvane {

// Adds one warning for each difference the finder reports, in English and in Japanese. j is
// zero-based and shown as j + 1. first_rows tells that only the first kKeyMatchRows base rows were
// matched. whole_file false tells that only the first kRateBytes >> 20 MiB of the additional file
// were searched.
void AddNearMissFindings(const CheckedJob& job, std::size_t j, const NearMissFinder& near, bool first_rows,
                         bool whole_file, std::vector<CheckFinding>& findings) {
  // Every Japanese literal is passed through cp932::Text, so it joins keys and file names in one
  // encoding.
  const auto ja = [](std::string_view utf8) { return cp932::Text(utf8); };
  const std::size_t missing = near.missing();
  // When no base row missed, there is nothing to explain and no warning is added.
  if (missing == 0) return;
  for (const NearMiss& miss : near.Misses()) {
    const std::string examples = NearMissExamples(miss);
    std::string examples_ja;
    // The Japanese examples are joined with 、, as NearMissExamples joins the English ones with ";
    // ".
    for (const NearMissExample& e : miss.examples) {
      if (!examples_ja.empty()) examples_ja += ja("、");
      examples_ja += ja("ベース ") + std::to_string(e.base_line) + ja(" 行目「") + ShownName(e.base_key) +
                     ja("」と付加ファイル ") + std::to_string(e.line) + ja(" 行目「") + ShownName(e.key) + ja("」");
    }
    const std::string rows = std::to_string(miss.rows);
    const std::string of = std::to_string(missing);
    // kRateBytes >> 20 divides the byte count by 1,048,576 to give whole MiB. With j = 1 the text
    // starts "hukaFiles[2]: 118 of the 120 base rows …".
    std::string text = "hukaFiles[" + std::to_string(j + 1) + "]: " + rows + " of the " + of + " base rows " +
                       (first_rows ? "(of the first " + std::to_string(kKeyMatchRows) + ") " : "") +
                       "that find no line in " + job.additional[j] + " differ from a line only in " +
                       std::string(DifferenceName(miss.difference)) +
                       (whole_file ? "" : " among the lines of its first " + std::to_string(kRateBytes >> 20) + " MiB") +
                       " (e.g. " + examples + ")";
    std::string text_ja = ja("付加ファイル") + std::to_string(j + 1) + " " + job.additional[j] + ja("：") +
                          (first_rows ? ja("ベースファイルの先頭 ") + std::to_string(kKeyMatchRows) + ja(" 行で") : "") +
                          ja("一致しない ") + of + ja(" 行のうち ") + rows + ja(" 行は") +
                          ja(DifferenceNameJa(miss.difference)) + ja("だけです") +
                          (whole_file ? "" : ja("（付加ファイルの先頭 ") + std::to_string(kRateBytes >> 20) + ja(" MiB の行で調べました）")) +
                          ja("（例: ") + examples_ja +
                          ja("）。実行ではこれらの行は一致しません。ファイルの書き方をそろえてください。");
    // Both wordings go into one finding, so a difference counts as a single warning.
    findings.push_back({CheckFinding::kWarning, std::move(text), std::move(text_ja)});
  }
}

}  // namespace colvane
