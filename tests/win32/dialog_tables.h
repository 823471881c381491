// The tables the Win32 dialog tests create: one of every kind of control,
// in the shapes the dialogs use them.
#pragma once

#include <vector>

#include "dialogs/dialog_template.h"

namespace colvane::win32 {

struct NamedTable {
  const char* name;  // a test name: letters and digits
  const DialogTemplate* table;
};

std::vector<NamedTable> DialogTables();

}  // namespace colvane::win32
