// import's JSON job reader on any bytes: no crash, no sanitizer report, a
// refusal only as JobJsonError and printed without control characters, and
// whatever it takes shows as JSON and reads back (UTF-8 and UTF-16) unchanged.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "cli/json_job_checks.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string broken = colvane::test::CheckJsonJobInput(
      std::string_view(reinterpret_cast<const char*>(data), size));
  if (!broken.empty()) {
    std::fprintf(stderr, "JSON job property broken: %s\n", broken.c_str());
    std::abort();
  }
  return 0;
}
