// Moving the data paths of a job folder to another place: every stored data
// path that starts with a folder FROM gets TO in its place. Used when a job
// folder written on one machine (C:\売上データ\…) is brought to another.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace colvane {

class CGyoumuStore;

// `path` with the prefix `from` replaced by `to`, or nullopt when `path`
// does not start with `from`. The prefix matches as Windows compares paths:
// "\" and "/" are the same separator, ASCII letters match in either case,
// and only whole characters match (the second byte of 表 or ソ is 5C but no
// separator). The prefix ends at a separator or at the end of the path, so
// that C:\data does not take C:\database. In the rest of the path every
// separator becomes `separator`, the one of the system the folder now
// serves ("/" on POSIX, "\" on Windows). A path that already starts with TO
// where TO lies inside FROM (/data to /data/new) was moved by an earlier
// run: it is not moved again, so a relocate run twice moves nothing twice.
// All texts are CP932.
std::optional<std::string> RelocatePath(std::string_view path, std::string_view from,
                                        std::string_view to, char separator);

// One stored path that changes.
struct Relocation {
  std::string job_name;
  std::string field;  // "inputFile", "hukaFiles[1].fileName", "outputFile", "jobFile"
  std::string old_path;
  std::string new_path;
  bool exists = false;  // the new path leads to something on this machine
};

struct RelocationResult {
  // What was written (with a dry run: what would be); a job file or a list
  // that could not be written adds nothing here, only a failure.
  std::vector<Relocation> changes;
  int jobs_changed = 0;
  bool list_written = false;
  // The list could not be had (nothing was read or written): its failure
  // has been shown; `list_held` when another program held it all the wait long.
  bool list_unread = false;
  bool list_held = false;
  // Problems that left a job or the list unwritten, CP932, one a line.
  std::vector<std::string> failures;
  // Listed job files that lie outside the job folder and so were neither
  // read nor written, CP932, one a line.
  std::vector<std::string> skipped;
};

// Relocates every job of the store's job list, read afresh under the job
// folder's lock and held until the list is written (a dry run takes the
// list the caller read into the store, and takes no lock). Only the job
// folder's own files are read and written, each by its name in the folder
// (JobFileToWrite): a listed job file of another folder is skipped and
// named in `skipped`. A job with changes is written back (atomically), then
// the list, whose job-file paths that lead into the job folder become
// relative to it (a Windows path, a moved or copied folder, a folder named
// from another current folder), so that the folder goes on working
// wherever it is put. With `dry_run` nothing is
// written. A job file that does not load whole is left as it is and
// reported. Data paths get the separator of this system.
RelocationResult RelocateJobs(CGyoumuStore& store, std::string_view from, std::string_view to,
                              bool dry_run);

}  // namespace colvane
