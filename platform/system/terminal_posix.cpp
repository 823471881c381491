/*
 * POSIX side of the terminal layer: arguments pass through unchanged, text goes out as raw bytes
 * with no conversion, and the only real work is giving closed standard descriptors the null
 * device.
 */
#include "platform/system/terminal.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

namespace colvane {

std::vector<std::string> Utf8Arguments(int argc, char** argv) {
  return std::vector<std::string>(argv, argv + argc);
}

ClosedStreams KeepClosedStandardStreamsClosed() {
  ClosedStreams closed;
  bool* const told[] = {&closed.input, &closed.output, &closed.error};
  for (int fd = 0; fd <= 2; ++fd) {
    // Only EBADF means the descriptor is closed; an open descriptor, or any other error, leaves
    // that stream alone.
    if (::fcntl(fd, F_GETFD) != -1 || errno != EBADF) continue;
    *told[fd] = true;
    // The lowest free number is `fd` itself: the ones below are open.
    const int taken = ::open("/dev/null", (fd == 0 ? O_WRONLY : O_RDONLY) | O_NOCTTY);
    // If open already returned fd itself, it is in place; otherwise it is moved onto fd and the
    // extra copy closed.
    if (taken >= 0 && taken != fd) {
      ::dup2(taken, fd);
      ::close(taken);
    }
  }
  return closed;
}

void UseBinaryStandardStreams() {}

bool IsTerminal(std::FILE* stream) { return ::isatty(::fileno(stream)) == 1; }

bool WriteUtf8(std::FILE* stream, std::string_view utf8) {
  return std::fwrite(utf8.data(), 1, utf8.size(), stream) == utf8.size();
}

bool WriteText(std::FILE* stream, std::string_view utf8) { return WriteUtf8(stream, utf8); }

}  // namespace colvane
