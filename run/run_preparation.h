// Everything that can stop a run before it writes a byte, found by the
// run's own steps: the output checked against the files the run must keep,
// each input opened as the run reads it, the job's layout compiled as the
// run compiles it, and the output target looked at as the writer will
// create it. The run calls this first and stops at the first finding; the
// dry run and the preview are the run itself; `check` and the window
// 業務の確認 list every finding. So whatever answers "can this run?" before
// a run answers it with the run's own steps and the run's own text.
#pragma once

#include <string>
#include <vector>

#include "platform/files/file_cause.h"

namespace colvane {

class CGyoumuStore;

struct RunStop {
  enum class Step {
    kOutputNotRegular,  // the output leads to a FIFO, a device or a socket
    kOutputIsKept,      // the output is a file the run reads or that holds the job
    kBaseOpen,
    kEmptyBase,         // an empty base file whose first line is to be a title row
    kItemCount,         // the item count names more items than the layout holds
    kAdditionalOpen,
    kLayout,            // an output item of an additional file the job does not have
    kOutputOpen,        // the output target cannot be created or replaced
  };
  Step step = Step::kOutputOpen;
  std::string path;             // CP932: the file the step is about, as the run resolves it
  std::string text;             // CP932: the run's own message
  FileCause cause = kFileNone;  // where a file could not be opened
  int additional = -1;          // kAdditionalOpen: which additional file (0-based)
  std::string kept_role;        // kOutputIsKept: which file (UTF-8, "ベースファイル", ...)
  bool in_folder = false;   // kOutputOpen: the cause is the output's folder
  std::string folder;       // kOutputOpen: that folder, links followed (CP932)
};

// Every step in the run's order. `every`: go on after a finding (check);
// else stop at the first (the run). An empty result: the run goes ahead.
std::vector<RunStop> PrepareRun(const CGyoumuStore& store, bool every = false);

}  // namespace colvane
