/*
 * Prints the quiet screen's messages to stderr as UTF-8 and adds up the process's user and system
 * time.
 */
#include "bench/bench_support.h"

#include <sys/resource.h>

#include <cstdio>

#include "platform/text/cp932.h"

namespace colvane::bench {

MsgResult QuietUi::ShowMessage(std::string_view text, std::string_view, MsgButtons, MsgIcon) {
  std::fprintf(stderr, "message: %s\n", cp932::ToUtf8(text).c_str());
  // Every message is answered OK, whatever its buttons.
  return MsgResult::kOk;
}

double CpuSeconds() {
  struct rusage u {};
  getrusage(RUSAGE_SELF, &u);
  auto sec = [](const timeval& t) {
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) / 1e6;
  };
  return sec(u.ru_utime) + sec(u.ru_stime);
}

}  // namespace colvane::bench
