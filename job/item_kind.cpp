/*
 * Maps an item's kind code and position to where the run takes its value; only the first character
 * picks the branch, and any unmatched case returns the default kEmpty.
 */
#include "job/item_kind.h"

#include "job/records.h"
#include "util/my_tool.h"

namespace colvane {

ItemKind ParseItemKind(std::string_view kind, int pos) {
  ItemKind parsed;
  // An empty kind reads as NUL, which matches no code, so it stays kEmpty.
  const char first = kind.empty() ? '\0' : kind.front();
  if (first == kKindBase.front()) {
    parsed.source = ItemSourceKind::kBase;
  } else if (first == kKindAdditionalLetter) {
    parsed.file = CMyTool::ToInt(kind.substr(1));
    // file keeps the number even when out of range, e.g. "H9" beyond kMaxHukaFiles: source stays
    // kEmpty.
    if (parsed.file >= 1 && parsed.file <= kMaxHukaFiles) parsed.source = ItemSourceKind::kAdditional;
  } else if (first == kKindOther.front()) {
    // An "O" item at any other position stays kEmpty.
    if (pos == 0) parsed.source = ItemSourceKind::kSerial;
    if (pos == 1) parsed.source = ItemSourceKind::kConstant;
  }
  return parsed;
}

}  // namespace colvane
