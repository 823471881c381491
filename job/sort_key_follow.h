// Sort keys are stored as positions in the layout (and a name that is only
// shown). When the layout is replaced, a key must go on naming the item the
// user chose, not whatever item now stands at its old position: otherwise
// the output is sorted by a column nobody chose while the sort dialog
// still shows the old name.
#pragma once

#include <string>
#include <vector>

#include "job/records.h"

namespace colvane {

// Moves each sort key in use to the new position of its item in `job`'s
// layout (the same kind, position and name; the n-th of identical items
// stays the n-th). A key whose item is gone is cleared and the keys after
// it move up; with no key left the job no longer sorts. Returns the stored
// names of the cleared keys (CP932), in key order. `before` is the layout
// the keys were chosen on.
std::vector<std::string> FollowSortKeys(CGyoumuData& job,
                                        const std::vector<CShuturyokuKoumokuData>& before);

}  // namespace colvane
