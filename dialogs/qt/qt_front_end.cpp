/*
 * Provides one Qt front end for the whole process, which makes a QtDialogHost for each dialog,
 * parented to the owner dialog's window when there is one.
 */
#include "dialogs/qt/qt_front_end.h"

#include <QTimer>

#include "dialogs/qt/qt_dialog_host.h"

namespace colvane {
namespace {

class QtFrontEndImpl final : public DialogFrontEnd {
 public:
  std::unique_ptr<DialogHost> MakeHost(DialogBase& dialog, DialogBase* owner) override {
    QWidget* parent = owner == nullptr ? nullptr : &QtOf(*owner);
    return std::make_unique<QtDialogHost>(dialog, parent);
  }
  // A zero delay runs the call once control returns to the event loop.
  void CallSoon(std::function<void()> call) override { QTimer::singleShot(0, std::move(call)); }
};

}  // namespace

DialogFrontEnd& QtFrontEnd() {
  static QtFrontEndImpl front_end;
  return front_end;
}

}  // namespace colvane
