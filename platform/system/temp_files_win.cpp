#include "platform/system/temp_files_win.h"

#include <windows.h>

#include <mutex>
#include <vector>

namespace colvane::temp_files {
namespace {

// The console handler runs on a thread of its own, so a lock guards the
// table.
std::mutex& TempLock() {
  static std::mutex m;
  return m;
}
std::vector<std::wstring>& TempTable() {
  static std::vector<std::wstring> table;
  return table;
}

// The writer still holds the file open; it was opened with delete sharing,
// so the delete is taken now and done when the process ends and its
// handles close.
BOOL WINAPI RemoveTempFilesOnExit(DWORD) {
  std::lock_guard<std::mutex> hold(TempLock());
  for (const std::wstring& name : TempTable()) {
    if (!name.empty()) DeleteFileW(name.c_str());
  }
  return FALSE;  // and the process ends as it would have
}

}  // namespace

void InstallSignalHandlers() {
  static std::once_flag once;
  std::call_once(once, [] { SetConsoleCtrlHandler(RemoveTempFilesOnExit, TRUE); });
}

int Register(const std::wstring& name) {
  InstallSignalHandlers();
  std::lock_guard<std::mutex> hold(TempLock());
  std::vector<std::wstring>& table = TempTable();
  for (std::size_t i = 0; i < table.size(); ++i) {
    if (table[i].empty()) {
      table[i] = name;
      return static_cast<int>(i);
    }
  }
  table.push_back(name);
  return static_cast<int>(table.size() - 1);
}

void Unregister(int slot) {
  if (slot < 0) return;
  std::lock_guard<std::mutex> hold(TempLock());
  TempTable()[static_cast<std::size_t>(slot)].clear();
}

}  // namespace colvane::temp_files
