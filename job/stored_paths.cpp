#include "job/stored_paths.h"

#include "platform/files/file.h"
#include "platform/text/sjis.h"
#include "util/my_tool.h"

namespace colvane {

namespace {

bool IsAsciiLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

bool Exists(const std::string& path) { return GetFileKind(path) != FileKind::kMissing; }

std::string Join(std::string_view folder, std::string_view relative) {
  std::string path(folder);
  path.append(relative);
  return path;
}

// Whether a relative path climbs out of its folder: a ".." step, between
// separators of either kind (whole characters only: 表 ends in 5C).
bool ClimbsOut(std::string_view relative) {
  std::size_t start = 0;
  for (std::size_t i = 0; i <= relative.size();) {
    const bool end = i == relative.size();
    const bool double_byte = !end && sjis::IsDoubleByteAt(relative, i);
    if (end || (!double_byte && (relative[i] == '\\' || relative[i] == '/'))) {
      if (relative.substr(start, i - start) == "..") return true;
      start = i + 1;
      ++i;
      continue;
    }
    i += double_byte ? 2 : 1;
  }
  return false;
}

}  // namespace

bool IsAbsoluteStoredPath(std::string_view path) {
  if (path.empty()) return false;
  // A first byte of "/" or "\" is always a whole character: nothing precedes
  // it whose trail byte it could be.
  if (path[0] == '/' || path[0] == '\\') return true;
  return path.size() >= 2 && IsAsciiLetter(path[0]) && path[1] == ':';
}

std::string ResolveJobFilePath(std::string_view job_dir, std::string_view stored) {
  if (stored.empty()) return std::string();
  const bool relative = !IsAbsoluteStoredPath(stored);
  std::string path = relative ? Join(job_dir, stored) : std::string(stored);
  const std::string name = CMyTool::GetFileNamePart(stored);
  if (name.empty()) return path;
  std::string own = Join(job_dir, name);
  if (own == path || !Exists(own)) return path;
  // A path inside the folder (a sub-folder of it) is the job's own file.
  if (relative && !ClimbsOut(stored) && Exists(path)) return path;
  if (IsSameFile(path, own)) return path;
  return own;
}

std::optional<std::string> JobFilePathInFolder(std::string_view job_dir, std::string_view path) {
  if (path.empty()) return std::nullopt;
  if (path.substr(0, job_dir.size()) == job_dir) {
    const std::string_view rest = path.substr(job_dir.size());
    if (!rest.empty() && !IsAbsoluteStoredPath(rest) && !ClimbsOut(rest)) return std::string(rest);
  }
  // Spelled another way (an absolute path to the folder itself, a link).
  const std::string name = CMyTool::GetFileNamePart(path);
  if (!name.empty() && IsSameFile(path, Join(job_dir, name))) return name;
  return std::nullopt;
}

std::optional<std::string> JobFileToWrite(std::string_view job_dir, std::string_view path) {
  if (path.empty()) return std::nullopt;
  if (path.substr(0, job_dir.size()) == job_dir) {
    const std::string_view rest = path.substr(job_dir.size());
    if (!rest.empty() && !IsAbsoluteStoredPath(rest) && !ClimbsOut(rest)) return std::string(path);
  }
  const std::string name = CMyTool::GetFileNamePart(path);
  if (name.empty()) return std::nullopt;
  std::string own = Join(job_dir, name);
  if (GetFileKind(own) == FileKind::kRegular && IsSameFile(path, own)) return own;
  return std::nullopt;
}

std::string StoredJobFilePath(std::string_view job_dir, std::string_view path) {
  if (IsAbsoluteStoredPath(job_dir)) return std::string(path);
  return JobFilePathInFolder(job_dir, path).value_or(std::string(path));
}

std::string ResolveDataPath(std::string_view job_file, std::string_view fallback_dir,
                            std::string_view stored) {
  if (stored.empty() || IsAbsoluteStoredPath(stored)) return std::string(stored);
  const std::string folder =
      job_file.empty() ? std::string(fallback_dir) : CMyTool::GetDirPart(job_file);
  return Join(folder, stored);
}

}  // namespace colvane
