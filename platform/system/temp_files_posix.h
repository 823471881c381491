// Temporary files that must not outlive the process. A file is registered
// from its creation until it has been renamed into place or removed;
// SIGINT, SIGTERM and SIGHUP then remove every registered file before the
// signal ends the process as it would have, and so does a normal exit.
// SIGXFSZ is ignored: a file size limit (ulimit -f) makes a write fail with
// an error the caller reports, instead of killing the process and leaving
// its temporary file behind.
//
// Part of the POSIX file layer: the registry names a file by an open folder
// and a short name in it, so a path too long for the system to take whole
// is still removed.
#pragma once

#include <signal.h>

#include <cstddef>
#include <string_view>

namespace colvane::temp_files {

// Installs the handlers above, once per process; later calls do nothing. A
// signal that was being ignored when they are installed (nohup) stays
// ignored. Registering a file installs them first.
void InstallSignalHandlers();

// Registers `name` (at most kMaxName bytes) in the folder open as `dir_fd`,
// which must stay open until Unregister. Returns the registration, or -1
// when every slot is in use. The caller blocks the signals above around the
// creation of the file and its registration (see SignalBlock).
inline constexpr std::size_t kMaxName = 63;
int Register(int dir_fd, std::string_view name);
// The file is no longer the registry's to remove (renamed or removed).
void Unregister(int registration);

// Holds back SIGINT, SIGTERM and SIGHUP of the calling thread for a scope:
// a signal that comes between creating a file and registering it is handled
// once the file can be found.
class SignalBlock {
 public:
  SignalBlock();
  ~SignalBlock();
  SignalBlock(const SignalBlock&) = delete;
  SignalBlock& operator=(const SignalBlock&) = delete;

 private:
  sigset_t saved_;
};

}  // namespace colvane::temp_files
