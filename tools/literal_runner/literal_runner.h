// The runner exactly as the system's algorithm is written, for comparison:
// every line an owned string, the additional file scanned from its start
// for every "H" item of every row with both keys extracted anew, and the
// n²/2 exchange sort comparing freshly extracted key texts each time (keys
// 1 to 3, the first key on which two lines differ deciding).
#pragma once

#include "job/store.h"

namespace colvane::bench {

// Runs the store's job; returns false when a file cannot be opened.
bool RunJobLiterally(const CGyoumuStore& store);

}  // namespace colvane::bench
