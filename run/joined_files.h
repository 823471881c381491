// Hands the observer of a run each joined additional file once more, after
// the last row and before the run lets the files go: what the near-miss
// advice reads (check/near_miss_watch.h). Kept apart from the runner so
// that the runner's own steps stay as they are.
#pragma once

#include <vector>

#include "job/records.h"

namespace colvane {

class JoinObserver;
class LineRecipe;

void TellJoinedFiles(const LineRecipe& recipe, const std::vector<CHukaFileData>& huka_files,
                     JoinObserver& observer);

}  // namespace colvane
