#include "dialogs/source_items.h"

#include "run/input_decoding.h"
#include "util/csv_text.h"
#include "util/my_tool.h"

namespace colvane {

std::vector<std::string> ReadSourceItemNames(std::string_view cp932_path) {
  std::string line;
  ReadInputFirstLine(cp932_path, line);  // an unreadable file leaves the line empty
  // First at CR, then at CR LF: the order matters for a line whose quotes
  // are doubled at both ends, since each step strips one enclosing pair.
  line = CMyTool::GetFirstField("\r", line);
  line = CMyTool::GetFirstField("\r\n", line);

  // One pass over the line; as a comma is never a trail byte, the fields are
  // exactly CountOf(line, ",") + 1 and field i is GetCsvItem(line, i).
  csv::SplitLine split;
  split.Split(line);
  std::vector<std::string> names;
  names.reserve(split.size());
  for (std::size_t i = 1; i <= split.size(); ++i) names.emplace_back(split.Item(static_cast<int>(i)));
  return names;
}

std::vector<LayoutRow> SourceRowsOf(std::string_view kind, const std::vector<std::string>& names) {
  std::vector<LayoutRow> rows;
  rows.reserve(names.size());
  for (std::size_t i = 0; i < names.size(); ++i)
    rows.push_back(SourceRow(kind, static_cast<int>(i) + 1, names[i]));
  return rows;
}

}  // namespace colvane
