// The runner against the literal algorithm on a small job made from any
// bytes (tests/support/runner_checks.h): the same output bytes, no crash,
// no sanitizer report. The safety net of the runner's fast scanning.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "scratch_folder.h"
#include "support/runner_checks.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static colvane::fuzz::ScratchFolder folder;
  const std::string broken = colvane::test::CheckRunnerInput(
      std::string_view(reinterpret_cast<const char*>(data), size), folder.Dir());
  if (!broken.empty()) {
    std::fprintf(stderr, "runner differs from the literal algorithm: %s\n", broken.c_str());
    std::abort();
  }
  return 0;
}
