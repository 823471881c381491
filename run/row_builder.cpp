#include "run/row_builder.h"

#include <charconv>

#include "run/convert.h"
#include "run/output_lines.h"

namespace colvane {

RowBuilder::RowBuilder(const LayoutPlan& plan, const std::vector<CHukaFileData>& huka_files,
                       const std::array<std::string, kMaxHukaFiles>& huka_bytes)
    : plan_(plan) {
  joins_.reserve(kMaxHukaFiles);
  for (std::size_t j = 0; j < kMaxHukaFiles; ++j) {
    join_of_file_[j] = -1;
    if (!plan.uses_huka[j]) continue;
    const CHukaFileData& file = huka_files[j];
    join_of_file_[j] = static_cast<int>(joins_.size());
    Join& join = joins_.emplace_back();
    join.base_key_pos = file.m_nBaseKeyPos;
    join.index.Build(huka_bytes[j], file.m_bTitleRow == 1 ? 1 : 0, file.m_nHukaKeyPos);
  }
}

void RowBuilder::LookUpBlock(Join& join, const std::string_view* rows, std::size_t count) {
  std::array<std::string_view, kBlock> keys;
  std::array<std::uint32_t, kBlock> hashes;
  for (std::size_t r = 0; r < count; ++r) {
    keys[r] = csv::Item(rows[r], join.base_key_pos);
    hashes[r] = KeyIndex::HashOf(keys[r]);
    join.index.PrefetchSlot(hashes[r]);
  }
  for (std::size_t r = 0; r < count; ++r) join.index.PrefetchLine(hashes[r]);
  for (std::size_t r = 0; r < count; ++r) {
    join.found[r] = join.index.Find(keys[r], hashes[r], join.match[r]);
  }
}

void RowBuilder::AppendRows(const std::string_view* rows, std::size_t count, OutputLines& out) {
  for (Join& join : joins_) LookUpBlock(join, rows, count);
  for (std::size_t r = 0; r < count; ++r) {
    AppendRow(r, rows[r], out.arena());
    out.EndLine();
  }
}

void RowBuilder::AppendRow(std::size_t r, std::string_view row, std::string& out) {
  base_.Split(row);
  std::array<bool, kMaxHukaFiles> split_done{};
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
      case ItemSource::kHuka: {
        const auto j = static_cast<std::size_t>(join_of_file_[static_cast<std::size_t>(item.file)]);
        Join& join = joins_[j];
        if (!join.found[r]) break;  // no line with the row's key: empty
        if (!split_done[j]) {
          join.split.Split(join.match[r]);
          split_done[j] = true;
        }
        value = join.split.Item(item.pos);
        break;
      }
      case ItemSource::kSerial: {
        const auto end = std::to_chars(digits, digits + sizeof digits, serial_++).ptr;
        value = std::string_view(digits, static_cast<std::size_t>(end - digits));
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
