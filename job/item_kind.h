// What an output item takes, read from its kind code (m_szKind) and its
// position the one way the run reads them: by the kind's first character.
// "N…" is a base column, "H" followed by a number an additional file's
// column, "O" with position 0 a serial number and with position 1 a
// constant text; anything else gives an empty value. Every reader of a
// layout (the run, check, show, the layout dialog) decodes kinds here, so
// that none of them calls an item something the run does not make of it.
#pragma once

#include <string_view>

namespace colvane {

// The kind codes as the layout dialog writes them.
inline constexpr std::string_view kKindBase = "N";
inline constexpr std::string_view kKindOther = "O";
inline constexpr char kKindAdditionalLetter = 'H';

enum class ItemSourceKind {
  kEmpty,       // an odd kind or position: the value stays empty
  kBase,        // a column of the base row
  kAdditional,  // a column of the first matching line of an additional file
  kSerial,      // the next value of the serial counter
  kConstant,    // the item's own text
};

struct ItemKind {
  ItemSourceKind source = ItemSourceKind::kEmpty;
  // kAdditional: the additional file the kind names, from 1, as the rest of
  // the kind after its first character reads as a number (0 when it is
  // none). Only 1 to 5 take a value; any other number stays empty.
  int file = 0;
};

// `pos` is the item's m_nItemPos, which tells a serial from a constant.
ItemKind ParseItemKind(std::string_view kind, int pos);

}  // namespace colvane
