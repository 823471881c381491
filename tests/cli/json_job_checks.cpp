#include "cli/json_job_checks.h"

#include <new>

#include "cli/job_json_file.h"
#include "cli/terminal_text.h"

namespace colvane::test {

namespace {

// What import would print for a refusal: no byte below 0x20, no DEL, no C1
// control, nothing that is not UTF-8.
std::string PrintedRefusalProblem(std::string_view printed) {
  for (std::size_t i = 0; i < printed.size();) {
    const std::size_t n = cli::Utf8CharLength(printed, i);
    if (n == 0) return "the refusal as printed is not UTF-8 at byte " + std::to_string(i);
    const auto b = static_cast<unsigned char>(printed[i]);
    if (b < 0x20 || b == 0x7F ||
        (n == 2 && b == 0xC2 && static_cast<unsigned char>(printed[i + 1]) < 0xA0)) {
      return "the refusal as printed holds a control character at byte " + std::to_string(i);
    }
    i += n;
  }
  return "";
}

std::string Utf16(std::string_view utf8_json, bool big_endian) {
  // The writer's JSON is ASCII with \u escapes only when asked; it is
  // UTF-8 here, so it is decoded one character at a time.
  std::string out = big_endian ? "\xFE\xFF" : "\xFF\xFE";
  const auto unit = [&](char32_t u) {
    const char hi = static_cast<char>(u >> 8), lo = static_cast<char>(u & 0xFF);
    out.push_back(big_endian ? hi : lo);
    out.push_back(big_endian ? lo : hi);
  };
  for (std::size_t i = 0; i < utf8_json.size();) {
    const std::size_t n = cli::Utf8CharLength(utf8_json, i);
    const auto b = static_cast<unsigned char>(utf8_json[i]);
    char32_t c = n == 1 ? b : n == 2 ? b & 0x1F : n == 3 ? b & 0x0F : b & 0x07;
    for (std::size_t k = 1; k < n; ++k) {
      c = c << 6 | (static_cast<unsigned char>(utf8_json[i + k]) & 0x3F);
    }
    if (c >= 0x10000) {
      unit(0xD800 + ((c - 0x10000) >> 10));
      unit(0xDC00 + ((c - 0x10000) & 0x3FF));
    } else {
      unit(c);
    }
    i += n == 0 ? 1 : n;
  }
  return out;
}

}  // namespace

std::string CheckJsonJobInput(std::string_view bytes) {
  cli::JobDocument job;
  try {
    job = cli::JobFromJsonFile(bytes);
  } catch (const cli::JobJsonError& e) {
    return PrintedRefusalProblem(cli::Utf8ForTerminal(e.what()));
  } catch (const std::bad_alloc&) {
    return "";  // named by import as too large; nothing else to check
  } catch (const std::exception& e) {
    return std::string("an exception import does not expect: ") + e.what();
  }
  std::string written;
  try {
    written = cli::JobToJson(job).dump(2);
  } catch (const std::exception& e) {
    return std::string("a job import took cannot be shown as JSON: ") + e.what();
  }
  for (const auto& [form, text] : {std::pair<const char*, std::string>{"UTF-8", written},
                                   {"UTF-16LE", Utf16(written, false)},
                                   {"UTF-16BE", Utf16(written, true)}}) {
    try {
      const std::string again = cli::JobToJson(cli::JobFromJsonFile(text)).dump(2);
      if (again != written) return std::string("the job read back from ") + form + " differs";
    } catch (const std::exception& e) {
      return std::string("the job written as ") + form + " does not read back: " + e.what();
    }
  }
  return "";
}

}  // namespace colvane::test
