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

// The chooser started from the path `current` now in a box.
std::string SelectCsvFile(UiServices& ui, std::string_view current);

}  // namespace colvane
