// Choosing a CSV file for a "参照" button: the chooser starts in the folder
// and with the file name of the path now in the box.
#pragma once

#include <string>
#include <string_view>

namespace colvane {

class UiServices;

struct CsvChooserStart {
  std::string initial_dir;   // "" leaves the folder to the chooser
  std::string initial_name;
};

// A box without a path separator starts the chooser with its whole text as
// the file name (a drive colon included); otherwise the text is split into
// its folder part and its file-name part.
CsvChooserStart CsvChooserStartFor(std::string_view current);

// The chooser (filters "CSV Files(*.csv)" and "All Files (*.*)", default
// extension "csv", the file need not exist). Returns the chosen full path,
// or "" when the user cancels. CP932 texts.
std::string ShowCsvOpenDialog(UiServices& ui, std::string_view initial_name,
                              std::string_view initial_dir);

// The path a chooser handed back (`utf16`, as the system spelt it) as
// CP932. A path that CP932 cannot spell is refused: `ui` says so and ""
// comes back, as for a cancelled chooser, never a path with stand-in
// characters (that would name another file).
std::string ChosenCsvPath(UiServices& ui, std::u16string_view utf16);

// Where the chooser starts for the path `current` in a box of a job whose
// data paths are resolved against `job_dir` (CP932, ending with its
// separator): in the folder of the file the run would open (a relative path
// taken from the job folder), the job folder for an empty box, with the
// box's file name filled in. The chooser then hands back
// the full path of what the user picks, never a path that only the current
// folder of the process would make sense of.
CsvChooserStart CsvChooserStartIn(std::string_view current, std::string_view job_dir);

// The chooser started from the path `current` now in a box (as above).
std::string SelectCsvFile(UiServices& ui, std::string_view current, std::string_view job_dir);

}  // namespace colvane
