// The job runner: from the job the store holds to its output file.
#pragma once

#include "run/run_options.h"

namespace colvane {

class CGyoumuStore;
class CGyoumuData;
class UiPort;

// Runs the job in store.m_data with store.m_arrHukaFiles. Shows the wait
// cursor, progress and any failure through `ui`. Returns true when the
// output file was written whole (or, with options.sink, the whole output
// went to the sink); on false nothing was written and an existing output
// file is untouched. A run stopped through options.stop returns false
// without a message.
bool RunJob(const CGyoumuStore& store, UiPort& ui, const RunOptions& options = {});

}  // namespace colvane
