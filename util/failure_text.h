// The failure texts: what a message adds after its description for each
// file failure cause (FileCause) and each archive failure cause, and
// whether it is shown. Texts are CP932 bytes.
#pragma once

#include <string>

namespace colvane {

class UiPort;

namespace failure_text {

// Append the cause's text to `text`, show it (when `show` is 1) and
// return 0 (FALSE) for a known cause; return 1 (TRUE) and show nothing
// for cause 0 or a cause outside the table.
int CheckFileCause(int cause, std::string text, int show, UiPort& ui);
int CheckArchiveCause(int cause, std::string text, int show, UiPort& ui);

}  // namespace failure_text
}  // namespace colvane
