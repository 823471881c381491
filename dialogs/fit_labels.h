// A label of a template is as wide as its text was in the original font.
// In a wider font a one-line label would wrap and hide its end (the
// "(N)" of "ベースファイル(N)"); such labels are widened to show their text
// on one line, as far as the dialog reaches.
#pragma once

class QWidget;

namespace colvane {

void WidenOneLineLabels(QWidget& dialog);

}  // namespace colvane
