// The Qt front end: makes the dialog windows (QtDialogHost) and runs calls
// when the event loop next runs.
#pragma once

#include "dialogs/dialog_host.h"

namespace colvane {

// The front end of the Qt build: what QtUiServices and the tests' UI
// services hand to the dialogs.
DialogFrontEnd& QtFrontEnd();

}  // namespace colvane
