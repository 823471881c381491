// LoadJob on any bytes: no crash, no sanitizer report, memory bounded by the
// input, and whatever loads saves and loads back unchanged.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "scratch_folder.h"
#include "support/storage_checks.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static colvane::fuzz::ScratchFolder folder;
  const std::string broken = colvane::test::CheckJobFileInput(
      std::string_view(reinterpret_cast<const char*>(data), size), folder.Dir());
  if (!broken.empty()) {
    std::fprintf(stderr, "job file property broken: %s\n", broken.c_str());
    std::abort();
  }
  return 0;
}
