// The output layout compiled once per run: what each item takes, so that
// building a row does no parsing of kind codes.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "job/item_kind.h"
#include "job/records.h"
#include "util/status.h"

namespace colvane {

// What an item takes, as job/item_kind.h decodes it.
using ItemSource = ItemSourceKind;

struct PlannedItem {
  ItemSource source = ItemSource::kEmpty;
  int pos = 0;          // column number for kBase and kAdditional
  int convert = 0;      // m_nConvert
  int file = 0;         // 0-based additional file for kAdditional
  std::string_view text;  // kConstant (points into the job)
};

struct LayoutPlan {
  std::vector<PlannedItem> items;
  bool uses_additional[kMaxHukaFiles] = {};
};

// Compiles the layout for rows of a job whose additional files are `additional`
// (`additional_lines_read`: whether their lines were read at all). A stop
// with the text of the message when building a row would step outside an
// array: an item count beyond the items, or an "H" item naming an
// additional file the job does not have.
Status PlanLayout(const CGyoumuData& job, const std::vector<CHukaFileData>& additional,
                  bool additional_lines_read, LayoutPlan& plan);

// The title line: the item names of items 0 .. count - 1 joined by ",".
// A stop with the message text when the count exceeds the items.
Status BuildTitleLine(const CGyoumuData& job, std::string& out);

}  // namespace colvane
