// The values of a job file and of the job list, written into a writer the
// caller opened and commits. SaveJob and WriteJobList each write one file
// this way; a change of both files (job_list_update.h) writes both whole
// beside their targets before it replaces either.
#pragma once

#include <vector>

#include "job/records.h"

namespace colvane {

class CGyoumuStore;
class GuardedWriter;

// The store's current job (m_data, m_arrHukaFiles) in the current data
// version. False once a value failed (shown).
bool WriteJobValues(const CGyoumuStore& store, GuardedWriter& out);

// A job list: its count, then each job's name and job file path.
bool WriteJobListValues(const std::vector<CGyoumumeiListData>& list, GuardedWriter& out);

}  // namespace colvane
