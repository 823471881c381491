// Makes the widget of one template row, placed in pixels. Used by
// DialogBase only; the dialogs themselves never create controls.
#pragma once

#include <QWidget>

#include "dialogs/dialog_template.h"
#include "dialogs/qt/dialog_units.h"

namespace colvane {

QWidget* MakeControl(const ControlSpec& spec, const BaseUnits& units, QWidget* parent);

}  // namespace colvane
