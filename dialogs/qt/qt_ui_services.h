// The UI services of the running application: real Qt message boxes, the
// busy cursor and the file chooser.
#pragma once

#include <QPointer>
#include <QWidget>

#include "dialogs/ui_services.h"

namespace colvane {

class QtUiServices final : public UiServices {
 public:
  // Message boxes belong to this window while it is set; otherwise to the
  // active modal dialog or active window.
  void SetOwner(QWidget* owner) { owner_ = owner; }

  MsgResult ShowMessage(std::string_view text, std::string_view caption, MsgButtons buttons,
                        MsgIcon icon) override;
  void BeginWaitCursor() override;
  void EndWaitCursor() override;
  std::string ChooseCsvFile(std::string_view initial_dir, std::string_view initial_name) override;
  DialogFrontEnd& FrontEnd() override;
  void CopyText(std::string_view cp932) override;
  void OpenUrl(std::string_view url) override;

 private:
  QWidget* Owner() const;

  QPointer<QWidget> owner_;
};

}  // namespace colvane
