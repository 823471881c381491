#include "job/stored_paths.h"

#include "platform/file.h"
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
  std::string path = IsAbsoluteStoredPath(stored) ? std::string(stored) : Join(job_dir, stored);
  if (Exists(path)) return path;
  const std::string name = CMyTool::GetFileNamePart(stored);
  if (name.empty()) return path;
  std::string beside = Join(job_dir, name);
  if (beside != path && Exists(beside)) return beside;
  return path;
}

std::string ResolveDataPath(std::string_view job_file, std::string_view fallback_dir,
                            std::string_view stored) {
  if (stored.empty() || IsAbsoluteStoredPath(stored)) return std::string(stored);
  const std::string folder =
      job_file.empty() ? std::string(fallback_dir) : CMyTool::GetDirPart(job_file);
  return Join(folder, stored);
}

}  // namespace colvane
