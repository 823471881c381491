// The checks of a job's layout against its files: positions that the first
// line of their file does not reach, and sort keys that name no output item.
// Both are warnings: a later line may have more items, and the run itself
// goes on (an item beyond a line gives its last item).
#include <algorithm>
#include <cstdio>
#include <optional>
#include <string>

#include "check/job_check.h"
#include "job/item_kind.h"
#include "job/store.h"
#include "platform/text/cp932.h"
#include "run/input_decoding.h"
#include "run/layout_plan.h"
#include "run/sort_output.h"
#include "util/my_tool.h"

namespace colvane {

namespace {

// A warning leaves run_text empty, since it stops no run.
CheckFinding Warning(std::string text, std::string text_ja) {
  return {CheckFinding::kWarning, std::move(text), std::move(text_ja)};
}

std::string Ja(std::string_view utf8) { return cp932::Text(utf8); }

// The 0-based index is shown 1-based in three digits: index 4 gives 出力項目 005「name」.
std::string ItemJa(std::size_t index, std::string_view name) {
  char number[16];
  std::snprintf(number, sizeof number, "%03zu", index + 1);
  return Ja("出力項目 ") + number + Ja("「") + std::string(name) + Ja("」");
}

// The number of items in the first line of a file; nullopt when it cannot be
// read. A first line past the limit is a finding of its own.
std::optional<int> FirstLineItems(const std::string& path, std::vector<CheckFinding>& findings) {
  std::string line;
  const FirstLine read = ReadInputFirstLineOf(path, line);
  // A first line past kFirstLineLimit adds its warning and gives nullopt; a file that cannot be
  // read gives nullopt with no finding here.
  if (read == FirstLine::kTooLong) {
    // The limit is shown in MiB by shifting out 20 bits: a limit of 1 << 24 bytes shows as 16.
    findings.push_back(Warning(path + ": no line break in its first " +
                                   std::to_string(kFirstLineLimit >> 20) +
                                   " MiB, so its first line is too long to name columns; item "
                                   "positions were not checked against it",
                               path + Ja(" は最初の ") + std::to_string(kFirstLineLimit >> 20) +
                                   Ja(" MiB に改行がないため、１行目を項目名として調べられません。"
                                      "CSV ファイルかどうか確かめてください。")));
  }
  // Only a line read whole is counted: "a,b,c" has two commas, so three items, and an empty line
  // counts as one item.
  if (read != FirstLine::kRead) return std::nullopt;
  // A comma is never a trail byte: the items are the commas plus one.
  return CMyTool::CountOf(CMyTool::LineContent(line), ",") + 1;
}

// `what_ja` names the setting as the window does; `where_ja` the dialog
// that changes it.
void CheckPosition(const std::string& what, const std::string& what_ja, const char* where_ja,
                   int pos, const std::optional<int>& items, const std::string& file,
                   std::vector<CheckFinding>& findings) {
  // Columns count from 1; the run reads any other number as "beyond the
  // line" and takes each line's last item, which nobody chose.
  if (pos < 1) {
    // A position below 1 is reported once, and the return keeps it from also being tested against
    // the item count.
    findings.push_back(Warning(
        what + ": item " + std::to_string(pos) +
            " is no column (columns count from 1); the run takes the last item of each line of " +
            file,
        what_ja + Ja("の位置 ") + std::to_string(pos) +
            Ja(" は列の番号ではありません（列は 1 から数えます）。実行では ") + file +
            Ja(" の各行の最後の項目が使われます。") + Ja(where_ja) + Ja("で位置を確かめてください。")));
    return;
  }
  // With no count (nullopt) only the test above applies; otherwise position 7 against a first line
  // of 5 items gives a warning, and 5 gives none.
  if (!items || pos <= *items) return;
  findings.push_back(Warning(
      what + ": item " + std::to_string(pos) + " is beyond the " + std::to_string(*items) +
          " items of the first line of " + file,
      what_ja + Ja("の位置 ") + std::to_string(pos) + Ja(" は ") + file + Ja(" の１行目の項目数 ") +
          std::to_string(*items) + Ja(" を超えています。") + Ja(where_ja) +
          Ja("で位置を確かめてください。")));
}

// These UTF-8 names reach CheckPosition as where_ja, which turns them into CP932.
constexpr const char* kLayoutJa = "レイアウトの設定";
constexpr const char* kAdditionalJa = "付加ファイルの設定";

}  // namespace

// Each file's first line is read once before the loops, so a file whose line is too long is
// reported once however many positions point into it; additional_items is indexed like
// job.additional.
void CheckPositionsWithinFirstLines(const CheckedJob& job, std::vector<CheckFinding>& findings) {
  const CGyoumuData& data = job.store.m_data;
  const std::optional<int> base_items = FirstLineItems(job.base, findings);
  std::vector<std::optional<int>> additional_items;
  for (const std::string& path : job.additional) {
    additional_items.push_back(FirstLineItems(path, findings));
  }

  // Every item in m_arrOutputItems is checked, not only the first m_nOutputItemCount. kind.file
  // counts from 1, and an item naming an additional file the job lacks is skipped here; a kind
  // that is neither base nor additional has no position to check.
  for (std::size_t i = 0; i < data.m_arrOutputItems.size(); ++i) {
    const CShuturyokuKoumokuData& item = data.m_arrOutputItems[i];
    const std::string what = "outputItems[" + std::to_string(i + 1) + "] " + item.m_szItemName.str();
    const std::string what_ja = ItemJa(i, item.m_szItemName.view());
    const ItemKind kind = ParseItemKind(item.m_szKind.view(), item.m_nItemPos);
    if (kind.source == ItemSourceKind::kBase) {
      CheckPosition(what, what_ja, kLayoutJa, item.m_nItemPos, base_items, job.base, findings);
    } else if (kind.source == ItemSourceKind::kAdditional &&
               static_cast<std::size_t>(kind.file) <= job.additional.size()) {
      CheckPosition(what, what_ja, kLayoutJa, item.m_nItemPos,
                    additional_items[static_cast<std::size_t>(kind.file - 1)],
                    job.additional[static_cast<std::size_t>(kind.file - 1)], findings);
    }
  }
  // m_arrHukaFiles is read with the indexes of job.additional, so it must hold at least as many
  // entries; baseKeyPos is measured against the base file and hukaKeyPos against file j.
  for (std::size_t j = 0; j < job.additional.size(); ++j) {
    const CHukaFileData& additional = job.store.m_arrHukaFiles[j];
    const std::string field = "hukaFiles[" + std::to_string(j + 1) + "].";
    const std::string file_ja = Ja("付加ファイル") + std::to_string(j + 1);
    CheckPosition(field + "baseKeyPos", file_ja + Ja(" のベースファイル側のキー"), kAdditionalJa,
                  additional.m_nBaseKeyPos, base_items, job.base, findings);
    CheckPosition(field + "hukaKeyPos", file_ja + Ja(" のキー"), kAdditionalJa,
                  additional.m_nHukaKeyPos, additional_items[j], job.additional[j], findings);
  }
}

// Either a count of 0 or less or an empty item array alone leaves the output without items.
void CheckLayoutHasItems(const CheckedJob& job, std::vector<CheckFinding>& findings) {
  const CGyoumuData& data = job.store.m_data;
  if (data.m_nOutputItemCount > 0 && !data.m_arrOutputItems.empty()) return;
  findings.push_back(Warning(
      "outputItems: the layout has no items; every output line would be empty",
      Ja("レイアウトに出力項目がありません。出力の各行は空になります。"
         "レイアウトの設定で出力する項目を選んでください。")));
}

// names holds three entries, so keys[k] is read beside the k-th sort key name and SortKeysInUse
// must give at most three keys in that order.
void CheckSortKeysNameOutputItems(const CheckedJob& job, std::vector<CheckFinding>& findings) {
  const CGyoumuData& data = job.store.m_data;
  const std::vector<SortKeyUse> keys = SortKeysInUse(data);
  const std::string_view names[] = {data.m_szSortKeyName1.view(), data.m_szSortKeyName2.view(),
                                    data.m_szSortKeyName3.view()};
  // Only the items the run outputs count: 10 items with a count of 6 give 6, and a count of -1
  // gives 0.
  const std::size_t items =
      std::min(data.m_arrOutputItems.size(),
               static_cast<std::size_t>(data.m_nOutputItemCount > 0 ? data.m_nOutputItemCount : 0));
  for (std::size_t k = 0; k < keys.size(); ++k) {
    const std::string what = "sortKeyName" + std::to_string(k + 1) + " " + std::string(names[k]);
    const std::string what_ja = Ja("並び替えキー") + std::to_string(k + 1) + Ja("「") +
                                std::string(names[k]) + Ja("」");
    const int n = keys[k].item_number;
    // item_number counts from 1, so it must fall within 1..items to name an output item.
    if (n < 1 || static_cast<std::size_t>(n) > items) {
      findings.push_back(Warning(
          what + ": names no output item (its position " + std::to_string(n - 1) +
              " is beyond the " + std::to_string(items) + " output items)",
          what_ja + Ja("に当たる出力項目がありません（位置 ") + std::to_string(n - 1) +
              Ja(" は出力項目の数 ") + std::to_string(items) +
              Ja(" を超えています）。並び替えの設定をし直してください。")));
    } else if (data.m_arrOutputItems[static_cast<std::size_t>(n - 1)].m_szItemName.view() !=
               names[k]) {
      const std::string_view sorted_by =
          data.m_arrOutputItems[static_cast<std::size_t>(n - 1)].m_szItemName.view();
      findings.push_back(Warning(
          what + ": names no output item at its position; the output is sorted by item " +
              std::to_string(n) + " " + std::string(sorted_by),
          what_ja + Ja("はその位置の出力項目の名前と違います。出力は ") +
              ItemJa(static_cast<std::size_t>(n - 1), sorted_by) +
              Ja(" で並び替えられます。並び替えの設定を確かめてください。")));
    }
  }
}

}  // namespace colvane
