#include "job/relocate.h"

#include <set>

#include "job/job_list_update.h"
#include "job/store.h"
#include "job/stored_paths.h"
#include "platform/files/file.h"
#include "platform/system/folders.h"
#include "platform/text/sjis.h"

namespace colvane {

namespace {

std::size_t CharLength(std::string_view text, std::size_t i) {
  return sjis::IsDoubleByteAt(text, i) ? 2 : 1;
}

bool IsSeparator(char c) { return c == '\\' || c == '/'; }

char FoldAscii(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// True when the last character of `text` is a separator (a whole one).
bool EndsWithSeparator(std::string_view text) {
  bool last = false;
  for (std::size_t i = 0; i < text.size(); i += CharLength(text, i)) {
    last = CharLength(text, i) == 1 && IsSeparator(text[i]);
  }
  return last;
}

// The length of the part of `path` that `from` matches, or nullopt.
std::optional<std::size_t> MatchPrefix(std::string_view path, std::string_view from) {
  std::size_t i = 0;
  for (std::size_t j = 0; j < from.size();) {
    if (i >= path.size()) return std::nullopt;
    const std::size_t n = CharLength(from, j);
    if (CharLength(path, i) != n) return std::nullopt;
    if (n == 1) {
      const char a = path[i], b = from[j];
      if (!(IsSeparator(a) && IsSeparator(b)) && FoldAscii(a) != FoldAscii(b)) return std::nullopt;
    } else if (path.compare(i, 2, from, j, 2) != 0) {
      return std::nullopt;
    }
    i += n;
    j += n;
  }
  const bool at_boundary = i == path.size() || EndsWithSeparator(from) ||
                           (CharLength(path, i) == 1 && IsSeparator(path[i]));
  if (!at_boundary) return std::nullopt;
  return i;
}

// `text` with every separator that is a whole character turned into `separator`.
std::string Reseparated(std::string_view text, char separator) {
  std::string out(text);
  for (std::size_t i = 0; i < out.size(); i += CharLength(out, i)) {
    if (CharLength(out, i) == 1 && IsSeparator(out[i])) out[i] = separator;
  }
  return out;
}

std::string Label(std::string_view job_name, std::string_view text) {
  std::string line(job_name);
  line.append(": ");
  line.append(text);
  return line;
}

// The data paths of the job the store holds, by the names the JSON form of
// a job gives them.
template <typename Visit>
void ForEachDataPath(CGyoumuStore& store, Visit visit) {
  visit("inputFile", store.m_data.m_szInputFile);
  for (std::size_t i = 0; i < store.m_arrHukaFiles.size(); ++i) {
    visit("hukaFiles[" + std::to_string(i + 1) + "].fileName", store.m_arrHukaFiles[i].m_szFileName);
  }
  visit("outputFile", store.m_data.m_szOutputFile);
}

void RelocateJobFile(CGyoumuStore& store, std::string_view job_name, const std::string& job_file,
                     std::string_view from, std::string_view to, bool dry_run,
                     RelocationResult& result) {
  // The loader would create a missing file; a missing job file is only reported.
  if (GetFileKind(job_file) != FileKind::kRegular) {
    result.failures.push_back(Label(job_name, "job file " + job_file + " not found"));
    return;
  }
  if (store.LoadJob(job_file) != 1) {
    result.failures.push_back(Label(job_name, "job file " + job_file +
                                                  " did not load whole; it was left as it is"));
    return;
  }
  std::vector<Relocation> changes;
  bool fits = true;
  ForEachDataPath(store, [&](const std::string& field, FixedText<kPathSize>& stored) {
    const std::string old_path = stored.str();
    const std::optional<std::string> moved =
        RelocatePath(old_path, from, to, folders::Separator());
    if (!moved || *moved == old_path) return;
    if (!FixedText<kPathSize>::Fits(*moved)) {
      result.failures.push_back(Label(job_name, field + ": " + *moved + " is longer than " +
                                                    std::to_string(kPathSize - 1) + " bytes"));
      fits = false;
      return;
    }
    const bool exists =
        GetFileKind(ResolveDataPath(job_file, store.JobDir(), *moved)) != FileKind::kMissing;
    changes.push_back({std::string(job_name), field, old_path, *moved, exists});
    stored = *moved;
  });
  if (!fits || changes.empty()) return;
  // What is counted and shown is what was written: a job file that could
  // not be written (a full disk) changed nothing.
  if (!dry_run && store.SaveJob(job_file) != 1) {
    result.failures.push_back(Label(job_name, "job file " + job_file + " was not written"));
    return;
  }
  ++result.jobs_changed;
  result.changes.insert(result.changes.end(), changes.begin(), changes.end());
}

}  // namespace

std::optional<std::string> RelocatePath(std::string_view path, std::string_view from,
                                        std::string_view to, char separator) {
  if (from.empty()) return std::nullopt;
  const std::optional<std::size_t> matched = MatchPrefix(path, from);
  if (!matched) return std::nullopt;
  if (MatchPrefix(to, from) && MatchPrefix(path, to)) return std::nullopt;
  std::string rest = Reseparated(path.substr(*matched), separator);
  std::string out(to);
  if (rest.empty()) return out;
  const bool to_ends = EndsWithSeparator(to);
  const bool rest_starts = rest.front() == separator;
  if (to_ends && rest_starts) {
    rest.erase(0, 1);
  } else if (!to_ends && !rest_starts && !to.empty()) {
    out.push_back(separator);
  }
  out.append(rest);
  return out;
}

RelocationResult RelocateJobs(CGyoumuStore& store, std::string_view from, std::string_view to,
                              bool dry_run) {
  RelocationResult result;
  // Under the job folder's lock from reading the list to writing it: no
  // other program changes a job or the list in between.
  // A dry run takes the list the caller read and writes nothing, not even
  // the lock file.
  JobListUpdate update(store);
  if (!dry_run && !update.Begin()) {
    result.list_unread = true;
    result.list_held = update.LockTimedOut();
    return result;
  }
  std::vector<CGyoumumeiListData> list = store.m_arrJobList;
  std::vector<Relocation> list_changes;
  std::set<std::string> visited;  // a job file named twice is relocated once
  for (CGyoumumeiListData& entry : list) {
    const std::string name = entry.m_szJobName.str();
    // Only this folder's own job files are changed, by their names in it:
    // a list entry that leads into another folder (the original of a copied
    // folder, a job file kept elsewhere) is that folder's business. In a
    // copy made with hard links the original's file is the copy's own file
    // too; it is written by the copy's name, which parts the two.
    // A job file that is nowhere is reported as not found.
    const std::string resolved = store.JobFileOf(entry);
    const std::optional<std::string> own = JobFileToWrite(store.JobDir(), resolved);
    if (!own && GetFileKind(resolved) == FileKind::kRegular) {
      result.skipped.push_back(Label(name, "job file " + resolved +
                                               " lies outside the job folder " + store.JobDir() +
                                               "; it was left as it is"));
      continue;
    }
    const std::string job_file = own.value_or(resolved);
    // A job file in the folder is listed relative to it, so that the folder
    // stays movable.
    const std::optional<std::string> in_folder = JobFilePathInFolder(store.JobDir(), job_file);
    if (in_folder && *in_folder != entry.m_szJobFileName.view() &&
        FixedText<kPathSize>::Fits(*in_folder)) {
      list_changes.push_back({name, "jobFile", entry.m_szJobFileName.str(), *in_folder,
                              GetFileKind(job_file) != FileKind::kMissing});
      entry.m_szJobFileName = *in_folder;
    }
    if (visited.insert(job_file).second) {
      RelocateJobFile(store, name, job_file, from, to, dry_run, result);
    }
  }
  if (list_changes.empty()) return result;
  if (!dry_run) {
    store.m_arrJobList = std::move(list);
    if (!update.Commit()) {
      result.failures.push_back("the job list " + store.JobListPath() + " was not written");
      return result;
    }
  }
  result.list_written = !dry_run;
  result.changes.insert(result.changes.end(), list_changes.begin(), list_changes.end());
  return result;
}

}  // namespace colvane
