// What the application sets up once for its Japanese user interface, in any
// locale: Qt's own dialogs and buttons (the file chooser, message boxes)
// speak Japanese, and they draw in the dialogs' font.
#pragma once

class QApplication;

namespace colvane {

// Loads Qt's Japanese translation (qtbase_ja from Qt's translations folder)
// into the application; false when it is not installed, and Qt's own texts
// stay English then. Sets the application font to DialogFont().
bool PrepareJapaneseUi(QApplication& application);

}  // namespace colvane
