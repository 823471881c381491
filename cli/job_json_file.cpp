#include "cli/job_json_file.h"

#include <nlohmann/json.hpp>

#include "cli/terminal_text.h"

namespace colvane::cli {

namespace {

// Spelled with their lengths: the NULs would end a C string.
constexpr std::string_view kUtf32Le{"\xFF\xFE\x00\x00", 4};
constexpr std::string_view kUtf32Be{"\x00\x00\xFE\xFF", 4};
constexpr std::string_view kUtf16Le = "\xFF\xFE";
constexpr std::string_view kUtf16Be = "\xFE\xFF";

const std::string kSaveAsUtf8 = "save it again as UTF-8 and import it.";

// The 1-based line of the first byte that is not part of well-formed
// UTF-8; 0 when the whole text is UTF-8.
std::size_t FirstLineNotUtf8(std::string_view bytes) {
  std::size_t line = 1;
  for (std::size_t i = 0; i < bytes.size();) {
    const std::size_t n = Utf8CharLength(bytes, i);
    if (n == 0) return line;
    if (bytes[i] == '\n') ++line;
    i += n;
  }
  return 0;
}

void AppendUtf8(std::string& out, char32_t c) {
  if (c < 0x80) {
    out.push_back(static_cast<char>(c));
  } else if (c < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (c >> 6)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  } else if (c < 0x10000) {
    out.push_back(static_cast<char>(0xE0 | (c >> 12)));
    out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xF0 | (c >> 18)));
    out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  }
}

// UTF-16 (after its mark) as UTF-8. A lone surrogate or an odd last byte is
// refused with its line: it is no character, and a replacement character
// would make a job name no one typed.
std::string Utf16ToUtf8(std::string_view bytes, bool big_endian, std::string_view name) {
  const auto unit = [&](std::size_t i) -> char32_t {
    const auto a = static_cast<unsigned char>(bytes[i]);
    const auto b = static_cast<unsigned char>(bytes[i + 1]);
    return big_endian ? static_cast<char32_t>(a << 8 | b) : static_cast<char32_t>(b << 8 | a);
  };
  const auto refuse = [&](std::size_t line) {
    throw JobJsonError("line " + std::to_string(line) + " is not " + std::string(name) +
                       " text although the file is marked " + std::string(name) + "; " +
                       kSaveAsUtf8);
  };
  std::string out;
  out.reserve(bytes.size());
  std::size_t line = 1;
  std::size_t i = 0;
  for (; i + 1 < bytes.size(); i += 2) {
    char32_t c = unit(i);
    if (c >= 0xDC00 && c <= 0xDFFF) refuse(line);
    if (c >= 0xD800 && c <= 0xDBFF) {
      if (i + 3 >= bytes.size()) refuse(line);
      const char32_t low = unit(i + 2);
      if (low < 0xDC00 || low > 0xDFFF) refuse(line);
      c = 0x10000 + ((c - 0xD800) << 10) + (low - 0xDC00);
      i += 2;
    }
    if (c == '\n') ++line;
    AppendUtf8(out, c);
  }
  if (i != bytes.size()) refuse(line);
  return out;
}

}  // namespace

std::string JsonTextOfFile(std::string_view bytes) {
  // UTF-32 is refused by its name: read as UTF-16 its characters would
  // come out as NULs between the letters.
  if (bytes.starts_with(kUtf32Le) || bytes.starts_with(kUtf32Be)) {
    throw JobJsonError(std::string("the file is marked as UTF-32") +
                       (bytes.starts_with(kUtf32Le) ? "LE" : "BE") +
                       ", which import does not read; " + kSaveAsUtf8);
  }
  if (bytes.starts_with(kUtf16Le)) return Utf16ToUtf8(bytes.substr(2), false, "UTF-16LE");
  if (bytes.starts_with(kUtf16Be)) return Utf16ToUtf8(bytes.substr(2), true, "UTF-16BE");
  if (const std::size_t line = FirstLineNotUtf8(bytes); line != 0) {
    // A job typed in a Windows editor is often saved as Shift-JIS: the
    // parser's own words ("ill-formed UTF-8 byte") would not tell why.
    throw JobJsonError("line " + std::to_string(line) +
                       " is not UTF-8 text. A JSON job file must be saved as UTF-8 (not "
                       "Shift-JIS); " + kSaveAsUtf8);
  }
  return std::string(bytes);
}

JobDocument JobFromJsonFile(std::string_view bytes) {
  const std::string text = JsonTextOfFile(bytes);
  nlohmann::json json;
  try {
    // The parser skips a UTF-8 mark itself.
    json = nlohmann::json::parse(text);
  } catch (const nlohmann::json::exception& e) {
    // Not only parse_error: a number beyond a double (1e400) is out_of_range.
    throw JobJsonError(std::string("not valid JSON: ") + e.what());
  }
  return JobFromJson(json);
}

}  // namespace colvane::cli
