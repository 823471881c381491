// The templates measure their controls for the texts in the font they were
// made with. In another font a text may need more room than its control
// has: a one-line label would wrap and hide its end (the "(N)" of
// "ベースファイル(N)"), a button or a check box would cut its text. Such
// controls are widened to the right, keeping their places; every other
// control keeps the template's size.
#pragma once

#include <QString>
#include <vector>

class QWidget;

namespace colvane {

// A text of a control and the room it has: `missing` pixels more width (or,
// for a label made to wrap, height) would show it whole; 0 or less when it
// is shown whole.
struct ControlText {
  const QWidget* control;
  QString text;
  int missing;
};

// Every text of the window's controls (direct children): labels, check
// boxes, radio buttons, push buttons, group box titles and the column
// headers of list views, measured with each control's own font and style.
std::vector<ControlText> ControlTexts(const QWidget& window);

// Widens each label, check box, radio button, push button and group box
// whose text does not fit, as far as the window reaches; a one-line label
// stops wrapping. Column headers are widened by the list itself when the
// column is made (ListView::InsertColumn).
void WidenControlsToTheirTexts(QWidget& window);

}  // namespace colvane
