// The items of a source file as the layout dialog lists them: named after
// the fields of the file's first line.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "dialogs/layout_rows.h"

namespace colvane {

// The item names of the file at `cp932_path`. The first line is cut at its
// first CR (each cut also drops a double quote at both ends, as the CSV rules
// do) and split at every comma. A file that cannot be opened or read counts
// as an empty first line: one item with an empty name. Never shows a message.
std::vector<std::string> ReadSourceItemNames(std::string_view cp932_path);

// The rows of a source list: (kind, position as "%03d", name) per item.
std::vector<LayoutRow> SourceRowsOf(std::string_view kind, const std::vector<std::string>& names);

}  // namespace colvane
