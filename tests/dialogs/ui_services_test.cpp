// The progress hookup of the UI services and the shared deletion question.
#include <QProgressBar>
#include <gtest/gtest.h>
#include <limits>

#include "dialogs/messages.h"
#include "dialogs/qt/qt_dialog_host.h"
#include "sample_dialog.h"
#include "scripted_ui.h"
#include "support/test_support.h"

namespace colvane::test {
namespace {

TEST(UiServicesProgress, TheAttachedBarFollowsRangeAndPosition) {
  ScriptedUi ui;
  QProgressBar bar;
  QtProgress handle(bar);
  ui.SetProgressPos(5);  // nothing attached yet: only recorded
  ui.AttachProgress(&handle);
  ui.SetProgressRange(0, 999);
  EXPECT_EQ(bar.minimum(), 0);
  EXPECT_EQ(bar.maximum(), 999);
  ui.SetProgressPos(500);
  EXPECT_EQ(bar.value(), 500);
  ui.SetProgressPos(5000);  // beyond the range: held at its end
  EXPECT_EQ(bar.value(), 999);
  EXPECT_EQ(ui.positions, (std::vector<std::int64_t>{5, 500, 5000}));
}

TEST(UiServicesProgress, ARangeBeyondIntIsScaled) {
  ScriptedUi ui;
  QProgressBar bar;
  QtProgress handle(bar);
  ui.AttachProgress(&handle);
  const std::int64_t upper = std::int64_t{1} << 40;
  ui.SetProgressRange(0, upper);
  ui.SetProgressPos(upper / 2);
  EXPECT_EQ(bar.minimum(), 0);
  EXPECT_NEAR(static_cast<double>(bar.value()) / bar.maximum(), 0.5, 1e-6);
  ui.SetProgressPos(upper);
  EXPECT_EQ(bar.value(), bar.maximum());
}

TEST(UiServicesProgress, AnEmptyRunRangeAndADestroyedBarAreHarmless) {
  ScriptedUi ui;
  {
    // The bar of a window, which goes with the window.
    SampleDialog dialog(ui);
    dialog.Create();
    ui.AttachProgress(dialog.Progress(1020));
    ui.SetProgressRange(0, -1);  // a run over no rows
    ui.SetProgressPos(0);
    EXPECT_EQ(QtOf(dialog).Progress(1020)->value(), 0);
  }
  ui.SetProgressRange(0, 10);
  ui.SetProgressPos(3);
  EXPECT_EQ(ui.AttachedProgress(), nullptr);
}

TEST(AskDelete, AsksWithTheItemTextCrLfAndTheQuestion) {
  ScriptedUi ui;
  ui.answers = {MsgResult::kNo, MsgResult::kYes};
  EXPECT_FALSE(AskDelete(ui, Sjis("売上集計")));
  EXPECT_TRUE(AskDelete(ui, Sjis("売上集計")));
  ASSERT_EQ(ui.messages.size(), 2u);
  EXPECT_EQ(ui.messages[0].text, Sjis("売上集計\r\n本当に削除してよろしいか？"));
  EXPECT_EQ(ui.messages[0].caption, Sjis("確認"));
  EXPECT_EQ(ui.messages[0].buttons, MsgButtons::kYesNo);
  EXPECT_EQ(ui.messages[0].icon, MsgIcon::kQuestion);
}

}  // namespace
}  // namespace colvane::test
