// The binary archive of job files and the job list: values one after the
// other, with no header, no type information and no tags.
//
//   integer  4 bytes, little-endian two's complement.
//   string   a length prefix, then that many bytes of CP932 text, no NUL.
//            n < 0xFF:        n as 1 byte
//            n < 0xFFFE:      FF, n as 2 bytes
//            n < 0xFFFFFFFF:  FF FF FF, n as 4 bytes
//            otherwise:       FF FF FF FF FF FF FF, n as 8 bytes
//            (all little-endian). Reading also knows the wide form of
//            files written by a Unicode program: FF FE FF, then a length
//            prefix as above counting UTF-16LE units, then the units.
//
// Failures carry the archive causes of the failure texts; a value that the
// bytes cannot supply is "end of file". A length is checked against the
// bytes that are left before anything is allocated for it, so a damaged or
// hostile file never makes the reader allocate more than its own size.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/files/file_cause.h"

namespace colvane {

class AtomicFileWriter;

enum [[nodiscard]] ArchiveCause : int {
  kArchiveNone = 0,
  kArchiveGeneric = 1,
  kArchiveReadOnly = 2,
  kArchiveEndOfFile = 3,
  kArchiveWriteOnly = 4,
  kArchiveBadFormat = 5,
  kArchiveBadClass = 6,
  kArchiveBadSchema = 7,
};

namespace archive {

inline constexpr std::size_t kBufferSize = 4096;
inline constexpr std::size_t kIntBytes = 4;
// The shortest string: an empty one is its 1-byte prefix alone.
inline constexpr std::size_t kMinStringBytes = 1;
// The largest length the 8-byte prefix may carry.
inline constexpr std::uint64_t kMaxLength = 2147483647;

void AppendInt(std::string& out, std::int32_t value);
void AppendString(std::string& out, std::string_view text);

}  // namespace archive

// Reads values from bytes held in memory (the whole file). Every Read
// returns an ArchiveCause; after a failure the reader stands at the end.
class ArchiveReader {
 public:
  explicit ArchiveReader(std::string_view bytes) : bytes_(bytes) {}

  ArchiveCause ReadInt(std::int32_t& value);
  // A wide string comes back as CP932; one with a character that has no
  // CP932 form (or a broken surrogate pair) fails with the generic cause
  // rather than naming another text.
  ArchiveCause ReadString(std::string& text);

  // kArchiveNone when `count` groups of at least `min_bytes` bytes each can
  // still follow, else kArchiveEndOfFile: a count the rest of the file
  // cannot hold is refused before anything is allocated for it. A count of
  // 0 or less needs no bytes.
  ArchiveCause ExpectGroups(std::int64_t count, std::size_t min_bytes);

  std::size_t Remaining() const { return bytes_.size() - pos_; }

 private:
  bool Take(std::size_t n, std::string_view& out);
  ArchiveCause ReadLength(std::uint64_t& length, bool& wide);
  ArchiveCause Fail(ArchiveCause cause);

  std::string_view bytes_;
  std::size_t pos_ = 0;
};

// Writes values through a buffer of kBufferSize bytes that goes to the file
// whenever it is full and on Flush(). Values cannot fail to encode; what can
// fail is the file underneath, so each Write returns a FileCause.
class ArchiveWriter {
 public:
  explicit ArchiveWriter(AtomicFileWriter& file) : file_(file) {}

  FileCause WriteInt(std::int32_t value);
  FileCause WriteString(std::string_view text);
  // Hands the rest of the buffer to the file.
  FileCause Flush();

 private:
  FileCause Spill();

  AtomicFileWriter& file_;
  std::string buffer_;
};

}  // namespace colvane
