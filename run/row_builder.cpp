#include "run/row_builder.h"

#include <charconv>

#include "run/convert.h"

namespace colvane {

RowBuilder::RowBuilder(const LayoutPlan& plan, const std::vector<CHukaFileData>& huka_files,
                       const std::array<InputLines, kMaxHukaFiles>& huka_lines)
    : plan_(plan) {
  for (std::size_t j = 0; j < joins_.size(); ++j) {
    if (!plan.uses_huka[j]) continue;
    const CHukaFileData& file = huka_files[j];
    Join& join = joins_[j];
    join.lines = &huka_lines[j].lines;
    join.base_key_pos = file.m_nBaseKeyPos;
    join.index.Build(huka_lines[j].lines, file.m_bTitleRow == 1 ? 1 : 0, file.m_nHukaKeyPos);
  }
}

std::string_view RowBuilder::HukaValue(int file, int pos) {
  Join& join = joins_[static_cast<std::size_t>(file)];
  if (join.looked_up_for != row_) {
    join.looked_up_for = row_;
    const std::uint32_t h = join.index.Find(base_.Item(join.base_key_pos));
    join.found = h != KeyIndex::kAbsent;
    if (join.found) join.match.Split((*join.lines)[h]);
  }
  return join.found ? join.match.Item(pos) : std::string_view();
}

void RowBuilder::AppendRow(std::string_view base_row, std::string& out) {
  ++row_;
  base_.Split(base_row);
  bool first = true;
  for (const PlannedItem& item : plan_.items) {
    if (!first) out.push_back(',');
    first = false;
    std::string_view value;
    char digits[24];
    switch (item.source) {
      case ItemSource::kBase:
        value = base_.Item(item.pos);
        break;
      case ItemSource::kHuka:
        value = HukaValue(item.file, item.pos);
        break;
      case ItemSource::kSerial: {
        const auto r = std::to_chars(digits, digits + sizeof digits, serial_++);
        value = std::string_view(digits, static_cast<std::size_t>(r.ptr - digits));
        break;
      }
      case ItemSource::kConstant:
        value = item.text;
        break;
      case ItemSource::kEmpty:
        break;
    }
    AppendConverted(out, value, item.convert);
  }
}

}  // namespace colvane
