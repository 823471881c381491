/*
 * Applies the Tab-key rule to template rows. IsTabStop judges a row from its own spec.
 * RadioGroupRows finds the group a radio button belongs to by walking its neighbouring rows.
 * IsTabStopNow puts these together with the live checked state.
 */
#include "dialogs/tab_stops.h"

namespace colvane {

bool IsTabStop(const ControlSpec& spec) {
  if ((spec.styles & ctl::kNoTabStop) != 0) return false;
  switch (spec.kind) {
    case CtlKind::kEdit:
    case CtlKind::kPushButton:
    case CtlKind::kCheckBox:
    case CtlKind::kListView:
    case CtlKind::kTabControl:
      return true;
    case CtlKind::kRadioButton:
      return (spec.styles & ctl::kGroup) != 0;
    default:
      return false;
  }
}

std::vector<std::size_t> RadioGroupRows(const DialogTemplate& t, std::size_t row) {
  const auto& rows = t.controls;
  if (row >= rows.size() || rows[row].kind != CtlKind::kRadioButton) return {};
  std::size_t first = row;
  // Walks back until it reaches a kGroup button or a row whose predecessor is not a radio button:
  // rows radio(kGroup), radio, radio reach row 0 from row 2.
  while (first > 0 && (rows[first].styles & ctl::kGroup) == 0 && rows[first - 1].kind == CtlKind::kRadioButton) {
    --first;
  }
  std::vector<std::size_t> group{first};
  for (std::size_t next = first + 1;
       next < rows.size() && rows[next].kind == CtlKind::kRadioButton && (rows[next].styles & ctl::kGroup) == 0;
       ++next) {
    group.push_back(next);
  }
  return group;
}

bool IsTabStopNow(const DialogTemplate& t, std::size_t row, const std::function<bool(std::size_t)>& checked) {
  if (row >= t.controls.size()) return false;
  const ControlSpec& spec = t.controls[row];
  if (spec.kind != CtlKind::kRadioButton) return IsTabStop(spec);
  if ((spec.styles & ctl::kNoTabStop) != 0) return false;
  const std::vector<std::size_t> group = RadioGroupRows(t, row);
  for (std::size_t member : group) {
    // The first checked member decides the stop; any later checked member is never looked at.
    if (checked(member)) return member == row;
  }
  return group.front() == row;
}

}  // namespace colvane
