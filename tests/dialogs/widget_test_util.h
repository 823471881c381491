// Small helpers for tests that drive real widgets.
#pragma once

#include <functional>

class QString;
class QWidget;

namespace colvane {
class DialogBase;
}

namespace colvane::test {

// Shows a top-level widget and makes it the active window, so that focus
// and key presses behave as they do for a person.
void ShowActive(QWidget& window);
// The same for a dialog's window.
void ShowActive(DialogBase& dialog);

// Types `text` into `target` character by character, as an input method
// delivers it (QTest::keyClicks knows Latin keys only).
void TypeText(QWidget* target, const QString& text);

// Runs the modal loop of `dialog` (DoModal) and, once it is running, does
// `action` inside it. Returns what DoModal returned.
int RunModal(DialogBase& dialog, const std::function<void()>& action);

// Calls `action` with the next modal widget other than `except` as soon as
// it is up (polled from the event loop); gives up after a few seconds.
void WhenModalShown(QWidget* except, const std::function<void(QWidget*)>& action);

}  // namespace colvane::test
