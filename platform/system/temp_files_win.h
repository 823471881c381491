// Temporary files that must not outlive the process. A file is registered
// from its creation until it has been renamed into place or removed; when
// the console asks the process to end (Ctrl+C, Ctrl+Break, the window
// closed, log-off, shut-down), every registered file is removed and the
// process then ends as it would have.
//
// Part of the Windows file layer: the registry names a file by its whole
// UTF-16 path.
#pragma once

#include <string>

namespace colvane::temp_files {

// Installs the console handler, once per process; later calls do nothing.
// Registering a file installs it first.
void InstallSignalHandlers();

// Registers the file `name`. Returns the registration.
int Register(const std::wstring& name);
// The file is no longer the registry's to remove (renamed or removed); a
// negative registration is none.
void Unregister(int registration);

}  // namespace colvane::temp_files
