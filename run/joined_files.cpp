#include "run/joined_files.h"

#include "run/row_builder.h"
#include "run/run_report.h"

namespace colvane {

void TellJoinedFiles(const LineRecipe& recipe, const std::vector<CHukaFileData>& huka_files,
                     JoinObserver& observer) {
  for (const LineRecipe::Join& join : recipe.joins()) {
    const CHukaFileData& file = huka_files[static_cast<std::size_t>(join.file)];
    // The index's bytes are the file as read, even after its slots are let go.
    observer.OnJoinedFile(join.file, join.index.bytes(), file.m_bTitleRow == 1 ? 1 : 0, file.m_nHukaKeyPos);
  }
}

}  // namespace colvane
