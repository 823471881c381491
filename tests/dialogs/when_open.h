// Driving a modal dialog that a button opens: the action is set up first,
// then the button is pressed, and the action runs inside the dialog's own
// modal loop as soon as the dialog is up.
#pragma once

#include <functional>

#include <gtest/gtest.h>

#include "widget_test_util.h"

namespace colvane::test {

template <typename Dialog>
void WhenOpen(QWidget* opener, std::function<void(Dialog&)> action) {
  WhenModalShown(opener, [action](QWidget* w) {
    auto* dialog = dynamic_cast<Dialog*>(w);
    ASSERT_NE(dialog, nullptr) << "another dialog opened";
    action(*dialog);
  });
}

}  // namespace colvane::test
