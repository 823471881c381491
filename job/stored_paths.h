// Where a path that a job folder stores leads on this machine. One rule for
// both programs and every command:
//   - a job-file path from the job list is taken relative to the job folder;
//     when it leads outside the job folder (a Windows path such as
//     C:\Tool\月次.dats, a folder that has moved, the original of a copied
//     folder) or to nothing, the file of the same name in the job folder is
//     taken when there is one: a folder's jobs are the job files in it, so
//     a copy of a folder works on its own files, never on the original's;
//   - a data path of a job (base, additional files, output) is taken
//     relative to the folder of the job file.
// The result is a path to hand to the file layer; the stored text itself
// is never changed by resolving it.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace colvane {

// A path that names its place without a current folder: "/…", a Windows
// path with a drive ("C:\…", "C:/…", "C:…") or a root or server ("\…", "\\…").
bool IsAbsoluteStoredPath(std::string_view path);

// `job_dir` ends with a separator (or is empty: the current folder).
std::string ResolveJobFilePath(std::string_view job_dir, std::string_view stored);

// A job file's path (as ResolveJobFilePath gives it) relative to the job
// folder, the form that leads to the same file wherever the folder is put
// and from any current folder; nullopt when the file lies outside the folder.
std::optional<std::string> JobFilePathInFolder(std::string_view job_dir, std::string_view path);

// The path by which a job file (as ResolveJobFilePath gives it) may be
// written: its name inside the job folder. A file that lies in the folder
// is written there; one reached by a path into another folder that is also
// the folder's own file of that name (a hard-linked copy made with cp -al,
// a backup tool's snapshot, the folder spelled another way) is written by
// its own name, so that the replacement takes only this folder's entry and
// the other folder keeps its file. nullopt for a file of another folder
// that this one does not hold: it is another folder's to change.
std::optional<std::string> JobFileToWrite(std::string_view job_dir, std::string_view path);

// The job-file path a list stores for a new or changed job whose file is
// `path` in the job folder: as it is when the folder is named by an absolute
// path (what the list has always held), relative to the folder when the
// folder itself is relative (a path from the current folder would lead
// elsewhere from any other).
std::string StoredJobFilePath(std::string_view job_dir, std::string_view path);

// `job_file` is the resolved path of the job file that holds `stored`; a
// job that came from no file takes `fallback_dir` (the job folder) instead.
std::string ResolveDataPath(std::string_view job_file, std::string_view fallback_dir,
                            std::string_view stored);

}  // namespace colvane
