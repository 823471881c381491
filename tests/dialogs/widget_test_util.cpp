/*
 * Drives real Qt widgets from tests: it activates windows, types text as per-character key events,
 * and runs actions once a modal loop is up. RunModal and WhenModalShown queue their work on a
 * timer before the blocking call, so it runs inside that loop.
 */
#include "widget_test_util.h"

#include <QApplication>
#include <QTimer>
#include <QtTest/QTest>
#include <memory>

#include "dialogs/dialog_base.h"
#include "dialogs/qt/qt_dialog_host.h"

namespace colvane::test {

void ShowActive(QWidget& window) {
  window.show();
  window.activateWindow();
  QApplication::setActiveWindow(&window);
  (void)QTest::qWaitForWindowActive(&window);
}

void TypeText(QWidget* target, const QString& text) {
  for (const QChar ch : text) {
    QTest::sendKeyEvent(QTest::Press, target, Qt::Key_unknown, QString(ch), Qt::NoModifier);
    QTest::sendKeyEvent(QTest::Release, target, Qt::Key_unknown, QString(ch), Qt::NoModifier);
  }
}

void ShowActive(DialogBase& dialog) { ShowActive(QtOf(dialog)); }

int RunModal(DialogBase& dialog, const std::function<void()>& action) {
  // Queued before DoModal blocks, so it fires from the dialog's own loop.
  QTimer::singleShot(0, &QtOf(dialog), [&dialog, action] {
    QApplication::setActiveWindow(&QtOf(dialog));
    action();
  });
  return dialog.DoModal();
}

void WhenModalShown(QWidget* except, const std::function<void(QWidget*)>& action) {
  // Held by shared_ptr so each queued copy shares one counter. The function holds itself until it
  // is cleared.
  auto tries = std::make_shared<int>(0);
  auto poll = std::make_shared<std::function<void()>>();
  *poll = [except, action, tries, poll] {
    QWidget* modal = QApplication::activeModalWidget();
    if (modal != nullptr && modal != except && modal->isVisible()) {
      QApplication::setActiveWindow(modal);
      action(modal);
      *poll = nullptr;  // break the cycle
      return;
    }
    // Retries every 10 ms, up to 500 tries, about five seconds.
    if (++*tries < 500) {
      QTimer::singleShot(10, *poll);
    } else {
      *poll = nullptr;
    }
  };
  QTimer::singleShot(0, *poll);
}

}  // namespace colvane::test
