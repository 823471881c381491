// The checks of a job's layout against its files: positions that the first
// line of their file does not reach, and sort keys that name no output item.
// Both are warnings: a later line may have more items, and the run itself
// goes on (an item beyond a line gives its last item).
#include <algorithm>
#include <optional>
#include <string>

#include "job/store.h"
#include "run/input_decoding.h"
#include "run/job_check.h"
#include "run/layout_plan.h"
#include "run/sort_output.h"
#include "util/my_tool.h"

namespace colvane {

namespace {

CheckFinding Warning(std::string text) { return {CheckFinding::kWarning, std::move(text)}; }

// The number of items in the first line of a file; nullopt when it cannot be read.
std::optional<int> FirstLineItems(const std::string& path) {
  std::string line;
  if (!ReadInputFirstLine(path, line)) return std::nullopt;
  // A comma is never a trail byte: the items are the commas plus one.
  return CMyTool::CountOf(CMyTool::LineContent(line), ",") + 1;
}

void CheckPosition(const std::string& what, int pos, const std::optional<int>& items,
                   const std::string& file, std::vector<CheckFinding>& findings) {
  if (!items || pos <= *items) return;
  findings.push_back(Warning(what + ": item " + std::to_string(pos) + " is beyond the " +
                             std::to_string(*items) + " items of the first line of " + file));
}

}  // namespace

void CheckPositionsWithinFirstLines(const CheckedJob& job, std::vector<CheckFinding>& findings) {
  const CGyoumuData& data = job.store.m_data;
  const std::optional<int> base_items = FirstLineItems(job.base);
  std::vector<std::optional<int>> huka_items;
  for (const std::string& path : job.huka) huka_items.push_back(FirstLineItems(path));

  for (std::size_t i = 0; i < data.m_arrOutputItems.size(); ++i) {
    const CShuturyokuKoumokuData& item = data.m_arrOutputItems[i];
    const std::string what = "outputItems[" + std::to_string(i + 1) + "] " + item.m_szItemName.str();
    const std::string_view kind = item.m_szKind.view();
    if (kind == "N") {
      CheckPosition(what, item.m_nItemPos, base_items, job.base, findings);
    } else if (!kind.empty() && kind.front() == 'H') {
      const int k = HukaFileNumber(kind);
      if (k >= 1 && static_cast<std::size_t>(k) <= job.huka.size()) {
        CheckPosition(what, item.m_nItemPos, huka_items[static_cast<std::size_t>(k - 1)],
                      job.huka[static_cast<std::size_t>(k - 1)], findings);
      }
    }
  }
  for (std::size_t j = 0; j < job.huka.size(); ++j) {
    const CHukaFileData& huka = job.store.m_arrHukaFiles[j];
    const std::string field = "hukaFiles[" + std::to_string(j + 1) + "].";
    CheckPosition(field + "baseKeyPos", huka.m_nBaseKeyPos, base_items, job.base, findings);
    CheckPosition(field + "hukaKeyPos", huka.m_nHukaKeyPos, huka_items[j], job.huka[j], findings);
  }
}

void CheckSortKeysNameOutputItems(const CheckedJob& job, std::vector<CheckFinding>& findings) {
  const CGyoumuData& data = job.store.m_data;
  const std::vector<SortKeyUse> keys = SortKeysInUse(data);
  const std::string_view names[] = {data.m_szSortKeyName1.view(), data.m_szSortKeyName2.view(),
                                    data.m_szSortKeyName3.view()};
  const std::size_t items =
      std::min(data.m_arrOutputItems.size(),
               static_cast<std::size_t>(data.m_nOutputItemCount > 0 ? data.m_nOutputItemCount : 0));
  for (std::size_t k = 0; k < keys.size(); ++k) {
    const std::string what = "sortKeyName" + std::to_string(k + 1) + " " + std::string(names[k]);
    const int n = keys[k].item_number;
    if (n < 1 || static_cast<std::size_t>(n) > items) {
      findings.push_back(Warning(what + ": names no output item (its position " +
                                 std::to_string(n - 1) + " is beyond the " +
                                 std::to_string(items) + " output items)"));
    } else if (data.m_arrOutputItems[static_cast<std::size_t>(n - 1)].m_szItemName.view() !=
               names[k]) {
      findings.push_back(Warning(
          what + ": names no output item at its position; the output is sorted by item " +
          std::to_string(n) + " " + data.m_arrOutputItems[static_cast<std::size_t>(n - 1)].m_szItemName.str()));
    }
  }
}

}  // namespace colvane
