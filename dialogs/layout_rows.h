// The rows of the layout dialog's lists. A row is nothing but its texts
// (CP932 bytes): kind, number, item name and, in the output list, the
// conversion kind. Rows are matched to each other and to output items only
// through these texts, so the same rules serve the list views, the sort
// dialog's key lists and the confirmation.
#pragma once

#include <iosfwd>
#include <string>
#include <string_view>
#include <vector>

#include "job/item_kind.h"
#include "job/records.h"

namespace colvane {

// Positions of the two other items: the serial number and a constant text.
inline constexpr int kOtherSerial = 0;
inline constexpr int kOtherConstant = 1;

struct LayoutRow {
  std::string kind;     // "N", "H1".."H5", "O"
  std::string number;   // the position as "%03d"
  std::string name;     // the item name
  std::string convert;  // the conversion code as "%d"; empty on source rows

  friend bool operator==(const LayoutRow&, const LayoutRow&) = default;
};
// For test failure output: the four texts, bytes as they are.
std::ostream& operator<<(std::ostream& os, const LayoutRow& row);

// "H%d" of the 1-based index of an additional file.
std::string HukaKind(int file_index0);
// "%03d" and "%d".
std::string NumberText(int pos);
std::string ConvertText(int code);

// A row of a source list (base file or additional file), or of the output
// list when it is brought over (conversion "0").
LayoutRow SourceRow(std::string_view kind, int pos, std::string_view name);
LayoutRow AddedRow(const LayoutRow& source);
// The row of the serial number ("連番") or of a constant text.
LayoutRow OtherItemRow(int other_item, std::string_view constant);

// The row that shows a stored output item (also the sort dialog's key rows).
LayoutRow OutputRowOf(const CShuturyokuKoumokuData& item);

// Two rows denote the same item when kind, number and name are equal bytes.
bool SameItem(const LayoutRow& a, const LayoutRow& b);

// The output item a row becomes on confirmation. Numbers are read as
// decimal text; a name longer than an item holds is cut at a character
// boundary.
CShuturyokuKoumokuData OutputItemOf(const LayoutRow& row);
std::vector<CShuturyokuKoumokuData> OutputItemsOf(const std::vector<LayoutRow>& rows);

}  // namespace colvane
