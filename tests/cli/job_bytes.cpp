/*
 * Builds, for tests, the bytes of the archive layout that job lists and job files use. There are
 * two pieces: 4-byte integers written low byte first, and strings written with a length prefix.
 * JobListBytes and JobFileBytes put records together from these two pieces in a fixed field order.
 * Example82Bytes returns a fixed job file that is ready to use.
 */
#include "cli/job_bytes.h"

#include <stdexcept>

namespace colvane::test {

// Writes the two's-complement bits low byte first: 258 gives 02 01 00 00, and -1 gives four 0xFF
// bytes.
std::string ArchiveInt(int value) {
  const auto u = static_cast<unsigned>(value);
  return {static_cast<char>(u & 0xFF), static_cast<char>((u >> 8) & 0xFF),
          static_cast<char>((u >> 16) & 0xFF), static_cast<char>((u >> 24) & 0xFF)};
}

std::string ArchiveString(std::string_view cp932) {
  std::string out;
  // Lengths from 0 to 254 take one byte, because 0xFF marks the longer form.
  if (cp932.size() < 255) {
    out.push_back(static_cast<char>(cp932.size()));
  } else if (cp932.size() < 65534) {
    // The marker is followed by a 2-byte length, low byte first: 300 bytes gives FF 2C 01.
    out.push_back('\xFF');
    out.push_back(static_cast<char>(cp932.size() & 0xFF));
    out.push_back(static_cast<char>(cp932.size() >> 8));
  } else {
    // Longer strings are refused rather than written with a wrong length.
    throw std::invalid_argument("test strings stay below 65534 bytes");
  }
  out.append(cp932);
  return out;
}

// Writes the count, then each name followed by its path, in the given order, so duplicate names
// are kept.
std::string JobListBytes(const std::vector<std::pair<std::string, std::string>>& entries) {
  std::string out = ArchiveInt(static_cast<int>(entries.size()));
  for (const auto& [name, path] : entries) out += ArchiveString(name) + ArchiveString(path);
  return out;
}

// The order of appends is the byte layout; moving a field shifts every value after it.
std::string JobFileBytes(const JobFileSpec& j) {
  std::string out = ArchiveString("Ver1.02") + ArchiveString(j.job_name) +
                    ArchiveString(j.input_file) + ArchiveInt(j.input_title_row) +
                    ArchiveInt(j.add_huka_items) +
                    ArchiveInt(static_cast<int>(j.huka_files.size()));
  for (const auto& h : j.huka_files) {
    out += ArchiveString(h.file) + ArchiveInt(h.title_row) + ArchiveInt(h.base_key) +
           ArchiveInt(h.huka_key);
  }
  out += ArchiveString(j.output_file) + ArchiveInt(j.insert_title_row) + ArchiveInt(j.sort);
  // No count comes before these three loops, so every element of each array is written.
  for (const auto& name : j.sort_names) out += ArchiveString(name);
  for (int pos : j.sort_pos) out += ArchiveInt(pos);
  for (int order : j.sort_order) out += ArchiveInt(order);
  out += ArchiveInt(static_cast<int>(j.items.size()));
  for (const auto& item : j.items) {
    out += ArchiveString(item.kind) + ArchiveString(item.name) + ArchiveInt(item.pos) +
           ArchiveInt(item.convert);
  }
  // The string "end" closes the file.
  return out + ArchiveString("end");
}

std::string Example82Bytes() {
  static const unsigned char kBytes[] = {
      0x07, 0x56, 0x65, 0x72, 0x31, 0x2E, 0x30, 0x32,        // "Ver1.02"
      0x00,                                                  // job name
      0x08, 0x43, 0x3A, 0x5C, 0x61, 0x2E, 0x63, 0x73, 0x76,  // C:\a.csv
      0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,        // title row, add items
      0x00, 0x00, 0x00, 0x00,                                // no additional files
      0x08, 0x43, 0x3A, 0x5C, 0x62, 0x2E, 0x63, 0x73, 0x76,  // C:\b.csv
      0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,        // title row, sort
      0x00, 0x00, 0x00,                                      // three key names
      0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF,  // positions
      0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,  // orders
      0x00, 0x00, 0x00, 0x00,                                                  // no output items
      0x03, 0x65, 0x6E, 0x64,                                                  // "end"
  };
  // Fails the build if the table is ever not exactly 82 bytes.
  static_assert(sizeof kBytes == 82);
  return std::string(reinterpret_cast<const char*>(kBytes), sizeof kBytes);
}

}  // namespace colvane::test
