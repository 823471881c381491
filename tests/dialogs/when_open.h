// Driving a modal dialog that a button opens: the action is set up first,
// then the button is pressed, and the action runs inside the dialog's own
// modal loop as soon as the dialog is up.
#pragma once

#include <functional>

#include <gtest/gtest.h>

#include "dialogs/dialog_base.h"
#include "dialogs/qt/qt_dialog_host.h"
#include "widget_test_util.h"

namespace colvane::test {

template <typename Dialog>
void WhenOpen(DialogBase* opener, std::function<void(Dialog&)> action) {
  WhenModalShown(&QtOf(*opener), [action](QWidget* w) {
    auto* host = dynamic_cast<QtDialogHost*>(w);
    ASSERT_NE(host, nullptr) << "another window opened";
    auto* dialog = dynamic_cast<Dialog*>(&host->Dialog());
    ASSERT_NE(dialog, nullptr) << "another dialog opened";
    action(*dialog);
  });
}

}  // namespace colvane::test
