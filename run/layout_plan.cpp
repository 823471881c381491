/*
 * Turns a job's output items into a plan of where each item's value comes from, and builds the
 * title line from the item names. Both check that the item count does not exceed the items held,
 * so later loops bounded by the count stay inside the array.
 */
#include "run/layout_plan.h"

#include <algorithm>

#include "run/run_messages.h"
#include "util/my_tool.h"

namespace colvane {

namespace {

// The item count may name more items than the array holds; a loop bound by
// the count would then step outside the array.
Status CountFits(const CGyoumuData& job) {
  if (job.m_nOutputItemCount > 0 &&
      static_cast<std::size_t>(job.m_nOutputItemCount) > job.m_arrOutputItems.size()) {
    return Status::Stop(ItemCountText(job.m_nOutputItemCount, job.m_arrOutputItems.size()));
  }
  return Status::Ok();
}

std::size_t ItemsInUse(const CGyoumuData& job) {
  // A count of zero or less uses no items.
  return job.m_nOutputItemCount > 0 ? static_cast<std::size_t>(job.m_nOutputItemCount) : 0;
}

}  // namespace

Status PlanLayout(const CGyoumuData& job, const std::vector<CHukaFileData>& additional,
                  bool additional_lines_read, LayoutPlan& plan) {
  // Cleared first, so a plan used again keeps none of an earlier job's items or flags.
  plan = LayoutPlan{};
  const std::size_t count = ItemsInUse(job);
  // Bounded by the array size, so the loop stays inside it even when the count is too large.
  const std::size_t present = std::min(count, job.m_arrOutputItems.size());
  plan.items.reserve(present);
  for (std::size_t i = 0; i < present; ++i) {
    const CShuturyokuKoumokuData& item = job.m_arrOutputItems[i];
    PlannedItem p;
    p.convert = item.m_nConvert;
    const ItemKind parsed = ParseItemKind(item.m_szKind.view(), item.m_nItemPos);
    switch (parsed.source) {
      case ItemSource::kBase:
        p.source = ItemSource::kBase;
        p.pos = item.m_nItemPos;
        break;
      case ItemSource::kAdditional:
        // The file number is 1-based: with 2 additional files, file 2 names additional[1], and
        // file 3 stops.
        if (static_cast<std::size_t>(parsed.file) > additional.size()) {
          return Status::Stop(MissingAdditionalFileText(static_cast<int>(i), parsed.file));
        }
        // When the additional lines were not read, the item stays kEmpty and its file is not
        // marked as used.
        if (additional_lines_read) {
          p.source = ItemSource::kAdditional;
          p.pos = item.m_nItemPos;
          p.file = parsed.file - 1;
          plan.uses_additional[parsed.file - 1] = true;
        }
        break;
      case ItemSource::kSerial:
        p.source = ItemSource::kSerial;
        break;
      case ItemSource::kConstant:
        p.source = ItemSource::kConstant;
        p.text = item.m_szItemName.view();
        break;
      case ItemSource::kEmpty:
        break;
    }
    plan.items.push_back(p);
  }
  // The count is checked only after the items are planned, so an oversized count still yields a
  // filled plan along with the stop.
  return CountFits(job);
}

Status BuildTitleLine(const CGyoumuData& job, std::string& out) {
  if (Status fits = CountFits(job); !fits.ok()) return fits;
  const std::size_t count = ItemsInUse(job);
  for (std::size_t i = 0; i < count; ++i) {
    // Names are joined by commas without quoting, and appended to whatever `out` already holds.
    if (i > 0) out.push_back(',');
    out.append(job.m_arrOutputItems[i].m_szItemName.view());
  }
  return Status::Ok();
}

}  // namespace colvane
