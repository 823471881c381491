// The sort dialog's rules on its three keys: the choices it opens with, the
// chain of enabling, the check before storing and what is stored. The
// dialog reads its check boxes, list selections and order buttons into
// SortChoices and back; nothing here knows a widget.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "job/records.h"

namespace colvane {

inline constexpr int kSortKeyCount = 3;
inline constexpr int kNoChoice = -1;

struct SortKeyChoice {
  bool use = false;       // the key's check box
  int row = kNoChoice;    // the selected row of the key's list
  int order = kNoChoice;  // 0 ascending, 1 descending, -1 no button on

  friend bool operator==(const SortKeyChoice&, const SortKeyChoice&) = default;
};
using SortChoices = std::array<SortKeyChoice, kSortKeyCount>;

// The last row whose item name equals `name` (byte equality), or -1.
int LastRowNamed(const std::vector<std::string>& item_names, std::string_view name);

// The choices the dialog opens with: keys in use follow the record's chain
// (key 1 when it sorts, key k + 1 when key k is in use and has a name);
// rows are found by name, the stored positions are not used.
SortChoices OpeningSortChoices(const CGyoumuData& job, const std::vector<std::string>& item_names);

// What may be operated. A key's list and order buttons are enabled when it
// and every key before it are ticked; check box k + 1 is enabled when keys
// 1..k are ticked; check box 1 always is. Disabling never clears a tick.
struct SortEnabling {
  std::array<bool, kSortKeyCount> key{};
  std::array<bool, kSortKeyCount> check{};
};
SortEnabling SortKeyEnabling(const SortChoices& choices);

// Every key in use, up to the first one that is not, has a row and an order.
bool SortChoicesValid(const SortChoices& choices);

// Where the first fault of invalid choices lies: the key (from 0) and
// whether its row or its order is missing; key -1 when the choices are valid.
struct SortFault {
  int key = -1;
  bool row_missing = false;
};
SortFault FirstSortFault(const SortChoices& choices);

// Writes the sort fields of the job from valid choices: names and positions
// of the chosen rows and their orders; keys after the first unused one get
// the empty name, position -1 and order -1.
void StoreSortChoices(const SortChoices& choices, const std::vector<std::string>& item_names,
                      CGyoumuData& job);

}  // namespace colvane
