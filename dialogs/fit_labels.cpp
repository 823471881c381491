/*
 * Widens each direct child label that wraps but is only one line high, so that its text shows on
 * one line, clipped at the dialog's right edge.
 */
#include "dialogs/fit_labels.h"

#include <QLabel>
#include <algorithm>

namespace colvane {

void WidenOneLineLabels(QWidget& dialog) {
  for (QLabel* label : dialog.findChildren<QLabel*>(Qt::FindDirectChildrenOnly)) {
    if (label->text().isEmpty() || !label->wordWrap()) continue;
    const QFontMetrics metrics = label->fontMetrics();
    if (label->height() >= 2 * metrics.lineSpacing()) continue;  // made to wrap
    const int needed = metrics.horizontalAdvance(label->text()) + 2;
    if (needed <= label->width()) continue;
    label->setWordWrap(false);
    // Never wider than the room from the label's left edge to the dialog's right edge.
    label->resize(std::min(needed, dialog.width() - label->x()), label->height());
  }
}

}  // namespace colvane
