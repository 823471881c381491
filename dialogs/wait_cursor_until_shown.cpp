#include "dialogs/wait_cursor_until_shown.h"

#include "dialogs/dialog_host.h"
#include "dialogs/ui_services.h"

namespace colvane {

WaitCursorUntilShown::WaitCursorUntilShown(UiServices& ui) : ui_(ui), ended_(std::make_shared<bool>(false)) {
  ui_.BeginWaitCursor();
  // The flag outlives this object; once the destructor has ended the
  // cursor, the timer finds it set and leaves `ui` alone.
  ui_.FrontEnd().CallSoon([ui = &ui_, ended = ended_] {
    if (*ended) return;
    *ended = true;
    ui->EndWaitCursor();
  });
}

WaitCursorUntilShown::~WaitCursorUntilShown() {
  if (*ended_) return;
  *ended_ = true;
  ui_.EndWaitCursor();
}

}  // namespace colvane
