// Clicks and reads for the layout and sort dialogs' tests: rows clicked
// where a person would click them, buttons pressed, rows read back as
// their texts.
#pragma once

#include <QAbstractButton>
#include <QtTest/QTest>
#include <string>
#include <vector>

#include "dialogs/dialog_base.h"
#include "dialogs/layout_list_io.h"
#include "dialogs/qt/list_view.h"
#include "dialogs/qt/qt_dialog_host.h"
#include "support/test_support.h"

namespace colvane::test {

inline void ClickRow(ListView* list, int row, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
  const QModelIndex index = list->model()->index(row, 0);
  list->scrollTo(index);
  QTest::mouseClick(list->viewport(), Qt::LeftButton, modifiers, list->visualRect(index).center());
}

inline void Press(DialogBase& dialog, int id) { QTest::mouseClick(QtOf(dialog).Button(id), Qt::LeftButton); }

inline bool Checked(DialogBase& dialog, int id) { return QtOf(dialog).Button(id)->isChecked(); }

// Rows written the short way: kind, number, name (UTF-8), conversion.
inline LayoutRow R(const char* kind, const char* number, std::string_view name_utf8, const char* convert = "") {
  return {kind, number, Sjis(name_utf8), convert};
}

}  // namespace colvane::test
