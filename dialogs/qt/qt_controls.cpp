/*
 * Builds the handle through which a dialog drives one Qt widget. MakeHandle tests the widget's
 * class against line edit, button, progress bar, label and group box, wraps it in the matching
 * handle, and otherwise falls back to a plain one. Every handle keeps a reference to its widget,
 * so it must not outlive it. One template supplies the answers common to all kinds. Compile-time
 * checks decide whether SetText and TypedText reach the widget at all.
 */
#include "dialogs/qt/qt_controls.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QButtonGroup>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>

#include "dialogs/qt/qt_text.h"

namespace colvane {
namespace {

// Copies the UTF-16 code units as they stand; size() counts code units, so a character outside the
// BMP gives two char16_t.
std::u16string Utf16Of(const QString& text) {
  return std::u16string(reinterpret_cast<const char16_t*>(text.utf16()), static_cast<std::size_t>(text.size()));
}

// The handle of any widget; what a kind has no use for does nothing.
template <typename Base, typename Widget>
class WidgetHandle : public Base {
 public:
  explicit WidgetHandle(Widget& widget) : widget_(widget) {}
  void Enable(bool enable) override { widget_.setEnabled(enable); }
  bool IsEnabled() const override { return widget_.isEnabled(); }
  void Focus() override { widget_.setFocus(); }
  void FocusAsByTab() override { widget_.setFocus(Qt::TabFocusReason); }
  bool HasFocus() const override { return widget_.hasFocus(); }
  // Only widgets with setText(QString) take the text; for a group box (whose text is its title) or
  // a plain widget the call does nothing.
  void SetText(std::string_view cp932) override {
    if constexpr (requires(Widget& w) { w.setText(QString()); }) widget_.setText(ToQString(cp932));
  }
  std::u16string TypedText() const override {
    // Labels, edits and buttons answer with their text; a group box or plain widget answers with
    // an empty string.
    if constexpr (requires(const Widget& w) { w.text(); }) {
      return Utf16Of(widget_.text());
    } else {
      return {};
    }
  }
  void SetAccessibleName(std::string_view utf8) override { widget_.setAccessibleName(Lit(utf8)); }
  void Announce() override {
    // The new text is the object's name; the alert makes it spoken now.
    QAccessibleEvent changed(&widget_, QAccessible::NameChanged);
    QAccessible::updateAccessibility(&changed);
    QAccessibleEvent alert(&widget_, QAccessible::Alert);
    QAccessible::updateAccessibility(&alert);
  }

 protected:
  Widget& widget_;
};

class EditOf final : public WidgetHandle<EditHandle, QLineEdit> {
 public:
  using WidgetHandle::WidgetHandle;
  // A negative length selects from start to the end: with a 10-character text, Select(3, -1)
  // selects 7 characters.
  void Select(int start, int length) override {
    if (length < 0) {
      widget_.setSelection(start, static_cast<int>(widget_.text().size()) - start);
    } else {
      widget_.setSelection(start, length);
    }
  }
};

class ButtonOf final : public WidgetHandle<ButtonHandle, QAbstractButton> {
 public:
  using WidgetHandle::WidgetHandle;
  bool IsChecked() const override { return widget_.isChecked(); }
  void Click() override { widget_.click(); }
  // Exclusivity is lifted only for this call, so SetChecked(false) on the checked radio leaves the
  // whole group unchecked once it is restored.
  void SetChecked(bool checked) override {
    // An exclusive group cannot be emptied by unchecking one of its buttons.
    QButtonGroup* group = widget_.group();
    if (group) group->setExclusive(false);
    widget_.setChecked(checked);
    if (group) group->setExclusive(true);
  }
  // Only the TabFocus bit is added or removed, so click and wheel focus stay as the widget had
  // them.
  void SetTabStop(bool stop) override {
    // Qt moves a group's stop to the button that gains the focus; the
    // dialog's rule is applied again whenever the checked button changes.
    const Qt::FocusPolicy policy = widget_.focusPolicy();
    widget_.setFocusPolicy(stop ? Qt::FocusPolicy(policy | Qt::TabFocus) : Qt::FocusPolicy(policy & ~Qt::TabFocus));
  }
};

using LabelOf = WidgetHandle<ControlHandle, QLabel>;
using GroupBoxOf = WidgetHandle<ControlHandle, QGroupBox>;
using PlainOf = WidgetHandle<ControlHandle, QWidget>;

}  // namespace

// The handle owns nothing; the caller keeps the widget alive for as long as the handle.
std::unique_ptr<ControlHandle> MakeHandle(QWidget& widget) {
  if (auto* edit = qobject_cast<QLineEdit*>(&widget)) return std::make_unique<EditOf>(*edit);
  if (auto* button = qobject_cast<QAbstractButton*>(&widget)) return std::make_unique<ButtonOf>(*button);
  if (auto* bar = qobject_cast<QProgressBar*>(&widget)) return std::make_unique<QtProgress>(*bar);
  if (auto* label = qobject_cast<QLabel*>(&widget)) return std::make_unique<LabelOf>(*label);
  if (auto* box = qobject_cast<QGroupBox*>(&widget)) return std::make_unique<GroupBoxOf>(*box);
  return std::make_unique<PlainOf>(widget);
}

}  // namespace colvane
