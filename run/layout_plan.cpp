#include "run/layout_plan.h"

#include <algorithm>

#include "run/run_messages.h"
#include "util/my_tool.h"

namespace colvane {

namespace {

// The item count may name more items than the array holds; a loop bound by
// the count would then step outside the array.
bool CountFits(const CGyoumuData& job, std::string& stop_text) {
  if (job.m_nOutputItemCount > 0 &&
      static_cast<std::size_t>(job.m_nOutputItemCount) > job.m_arrOutputItems.size()) {
    stop_text = ItemCountText(job.m_nOutputItemCount, job.m_arrOutputItems.size());
    return false;
  }
  return true;
}

std::size_t ItemsInUse(const CGyoumuData& job) {
  return job.m_nOutputItemCount > 0 ? static_cast<std::size_t>(job.m_nOutputItemCount) : 0;
}

}  // namespace

int AdditionalFileNumber(std::string_view kind) {
  return kind.empty() ? 0 : CMyTool::ToInt(kind.substr(1));
}

bool PlanLayout(const CGyoumuData& job, const std::vector<CHukaFileData>& additional,
                bool additional_lines_read, LayoutPlan& plan, std::string& stop_text) {
  plan = LayoutPlan{};
  const std::size_t count = ItemsInUse(job);
  const std::size_t present = std::min(count, job.m_arrOutputItems.size());
  plan.items.reserve(present);
  for (std::size_t i = 0; i < present; ++i) {
    const CShuturyokuKoumokuData& item = job.m_arrOutputItems[i];
    PlannedItem p;
    p.convert = item.m_nConvert;
    const std::string_view kind = item.m_szKind.view();
    const char first = kind.empty() ? '\0' : kind.front();
    if (first == 'N') {
      p.source = ItemSource::kBase;
      p.pos = item.m_nItemPos;
    } else if (first == 'H') {
      const int k = AdditionalFileNumber(kind);
      if (k >= 1 && k <= kMaxHukaFiles) {
        if (static_cast<std::size_t>(k) > additional.size()) {
          stop_text = MissingAdditionalFileText(static_cast<int>(i), k);
          return false;
        }
        if (additional_lines_read) {
          p.source = ItemSource::kAdditional;
          p.pos = item.m_nItemPos;
          p.file = k - 1;
          plan.uses_additional[k - 1] = true;
        }
      }
    } else if (first == 'O') {
      if (item.m_nItemPos == 0) p.source = ItemSource::kSerial;
      if (item.m_nItemPos == 1) {
        p.source = ItemSource::kConstant;
        p.text = item.m_szItemName.view();
      }
    }
    plan.items.push_back(p);
  }
  return CountFits(job, stop_text);
}

bool BuildTitleLine(const CGyoumuData& job, std::string& out, std::string& stop_text) {
  if (!CountFits(job, stop_text)) return false;
  const std::size_t count = ItemsInUse(job);
  for (std::size_t i = 0; i < count; ++i) {
    if (i > 0) out.push_back(',');
    out.append(job.m_arrOutputItems[i].m_szItemName.view());
  }
  return true;
}

}  // namespace colvane
