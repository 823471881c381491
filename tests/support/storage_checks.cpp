/*
 * Checks storage properties on arbitrary bytes. The bytes are written as a job file or a job list
 * and loaded through a CGyoumuStore with a RecordingUi, and the messages shown are checked. What
 * was loaded is then written out and read back through a second store and UI, so each side's
 * messages stay apart. Each check returns its first broken property as text, or an empty string.
 */
#include "support/storage_checks.h"

#include <exception>
#include <filesystem>
#include <string>

#include "job/store.h"
#include "platform/files/file.h"
#include "support/test_support.h"

namespace colvane::test {
namespace {

// A failed write becomes false, so the checks report it as text rather than letting the exception
// leave the fuzz target.
bool WriteInput(const std::string& path, std::string_view bytes) {
  try {
    WriteFileBytes(Cp932Path(path), bytes);
    return true;
  } catch (const std::exception&) {
    return false;
  }
}

// A failure shows one warning naming the file; a success shows nothing.
std::string CheckMessages(int result, const RecordingUi& ui, std::string_view path) {
  if (result != 0 && result != 1) return "result other than 0 or 1";
  if (result == 1 && !ui.messages.empty()) return "a success showed a message";
  if (result == 0 && ui.messages.size() != 1) return "a failure did not show exactly one message";
  for (const auto& m : ui.messages) {
    if (m.caption != "Colvane" || m.icon != MsgIcon::kWarning || m.buttons != MsgButtons::kOk) {
      return "a message without the application's caption, warning icon and OK button";
    }
    // The text must begin with the whole path; a text shorter than the path compares unequal and
    // fails as well.
    if (m.text.compare(0, path.size(), path) != 0) return "a message that does not name the file";
  }
  return "";
}

}  // namespace

std::string CheckJobFileInput(std::string_view bytes, const std::string& folder) {
  const std::string input = folder + "input.dats";
  const std::string saved = folder + "saved.dats";
  if (!WriteInput(input, bytes)) return "cannot write the input file";

  RecordingUi ui;
  CGyoumuStore store(folder, ui);
  const int loaded = store.LoadJob(input);
  if (std::string m = CheckMessages(loaded, ui, input); !m.empty()) return m;
  const CGyoumuData& d = store.m_data;
  if (d.m_nOutputItemCount != static_cast<int>(d.m_arrOutputItems.size())) {
    return "item count differs from the items";
  }

  // Saving must add no message: after a successful load the UI holds none, and after a failed one
  // only the load's warning. Even a failed load's partial job has to save.
  if (store.SaveJob(saved) != 1 || ui.messages.size() != (loaded ? 0u : 1u)) {
    return "what was loaded does not save";
  }
  std::string first;
  if (ReadWholeFile(saved, first) != kFileNone) return "saved file unreadable";

  RecordingUi ui2;
  CGyoumuStore again(folder, ui2);
  if (again.LoadJob(saved) != 1) return "a saved job does not load whole";
  // The round trip is held to the first save, not to the input bytes, since the input need not be
  // in saved form; from there a load and a save must change nothing.
  if (!(again.m_data == store.m_data)) return "the saved job loads as another job";
  if (again.m_arrHukaFiles != store.m_arrHukaFiles) return "the additional files change";
  if (again.SaveJob(saved) != 1) return "the reloaded job does not save";
  std::string second;
  if (ReadWholeFile(saved, second) != kFileNone || second != first) {
    return "saving the reloaded job gives other bytes";
  }
  return "";
}

std::string CheckJobListInput(std::string_view bytes, const std::string& folder) {
  RecordingUi ui;
  CGyoumuStore store(folder, ui);
  if (!WriteInput(store.JobListPath(), bytes)) return "cannot write the input file";
  const int read = store.ReadJobList();
  if (std::string m = CheckMessages(read, ui, store.JobListPath()); !m.empty()) return m;

  const std::string copy_folder = folder + "copy/";
  std::error_code ec;
  // The error_code form does not throw, and a folder left by an earlier input is no error.
  std::filesystem::create_directories(Cp932Path(copy_folder), ec);
  RecordingUi ui2;
  CGyoumuStore copy(copy_folder, ui2);
  copy.m_arrJobList = store.m_arrJobList;
  if (copy.WriteJobList() != 1) return "what was read does not write";
  // Cleared so that the comparison below sees only what ReadJobList put back.
  copy.m_arrJobList.clear();
  if (copy.ReadJobList() != 1) return "a written list does not read whole";
  if (copy.m_arrJobList != store.m_arrJobList) return "the written list reads as another list";
  if (!ui2.messages.empty()) return "writing and reading back showed a message";
  return "";
}

}  // namespace colvane::test
