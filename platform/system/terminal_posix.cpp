#include "platform/system/terminal.h"

#include <unistd.h>

namespace colvane {

std::vector<std::string> Utf8Arguments(int argc, char** argv) {
  return std::vector<std::string>(argv, argv + argc);
}

void UseBinaryStandardStreams() {}

bool IsTerminal(std::FILE* stream) { return ::isatty(::fileno(stream)) == 1; }

bool WriteUtf8(std::FILE* stream, std::string_view utf8) {
  return std::fwrite(utf8.data(), 1, utf8.size(), stream) == utf8.size();
}

bool WriteText(std::FILE* stream, std::string_view utf8) { return WriteUtf8(stream, utf8); }

}  // namespace colvane
