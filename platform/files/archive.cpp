/*
 * Turns integers and strings into the archive's little-endian bytes and reads them back. The free
 * Append functions encode into a std::string. ArchiveWriter collects their output in its buffer
 * and passes it to the AtomicFileWriter once the buffer holds kBufferSize bytes or more, and again
 * on Flush. ArchiveReader walks a view of the whole file with Take, and Fail moves it to the end
 * so that every later read fails too.
 */
#include "platform/files/archive.h"

#include <optional>

#include "platform/files/file.h"
#include "platform/text/cp932.h"

namespace colvane {
namespace archive {
namespace {

// Writes the lowest `bytes` bytes of value, least significant first.
void AppendLittleEndian(std::string& out, std::uint64_t value, std::size_t bytes) {
  for (std::size_t i = 0; i < bytes; ++i) {
    out.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
  }
}

}  // namespace

void AppendInt(std::string& out, std::int32_t value) {
  AppendLittleEndian(out, static_cast<std::uint32_t>(value), kIntBytes);
}

void AppendString(std::string& out, std::string_view text) {
  const std::uint64_t n = text.size();
  // Each bound is one below the next prefix's marker so that a length never reads as a marker. A
  // length of 300 is written FF 2C 01.
  if (n < 0xFF) {
    AppendLittleEndian(out, n, 1);
  } else if (n < 0xFFFE) {
    out.push_back('\xFF');
    AppendLittleEndian(out, n, 2);
  } else if (n < 0xFFFFFFFF) {
    out.append(3, '\xFF');
    AppendLittleEndian(out, n, 4);
  } else {
    out.append(7, '\xFF');
    AppendLittleEndian(out, n, 8);
  }
  out.append(text);
}

}  // namespace archive

namespace {

// Reads bytes[0] as the lowest byte, the inverse of AppendLittleEndian, for views of 1 to 8 bytes.
std::uint64_t LittleEndian(std::string_view bytes) {
  std::uint64_t value = 0;
  for (std::size_t i = bytes.size(); i-- > 0;) {
    value = (value << 8) | static_cast<unsigned char>(bytes[i]);
  }
  return value;
}

}  // namespace

bool ArchiveReader::Take(std::size_t n, std::string_view& out) {
  if (n > Remaining()) return false;
  out = bytes_.substr(pos_, n);
  pos_ += n;
  return true;
}

ArchiveCause ArchiveReader::Fail(ArchiveCause cause) {
  pos_ = bytes_.size();
  return cause;
}

ArchiveCause ArchiveReader::ReadInt(std::int32_t& value) {
  std::string_view b;
  if (!Take(archive::kIntBytes, b)) return Fail(kArchiveEndOfFile);
  value = static_cast<std::int32_t>(static_cast<std::uint32_t>(LittleEndian(b)));
  return kArchiveNone;
}

ArchiveCause ArchiveReader::ReadLength(std::uint64_t& length, bool& wide) {
  wide = false;
  std::string_view b;
  if (!Take(1, b)) return Fail(kArchiveEndOfFile);
  // Any first byte below 0xFF is the whole length; 0xFF means a longer prefix follows.
  if (LittleEndian(b) < 0xFF) {
    length = LittleEndian(b);
    return kArchiveNone;
  }
  if (!Take(2, b)) return Fail(kArchiveEndOfFile);
  std::uint64_t w = LittleEndian(b);
  // The 2-byte value FFFE marks the wide form: one more ordinary prefix follows, counting UTF-16
  // units.
  if (w == 0xFFFE) {
    wide = true;
    if (!Take(1, b)) return Fail(kArchiveEndOfFile);
    if (LittleEndian(b) < 0xFF) {
      length = LittleEndian(b);
      return kArchiveNone;
    }
    if (!Take(2, b)) return Fail(kArchiveEndOfFile);
    w = LittleEndian(b);
  }
  if (w < 0xFFFF) {
    length = w;
    return kArchiveNone;
  }
  if (!Take(4, b)) return Fail(kArchiveEndOfFile);
  const std::uint64_t d = LittleEndian(b);
  if (d < 0xFFFFFFFF) {
    length = d;
    return kArchiveNone;
  }
  if (!Take(8, b)) return Fail(kArchiveEndOfFile);
  length = LittleEndian(b);
  if (length > archive::kMaxLength) return Fail(kArchiveGeneric);
  return kArchiveNone;
}

ArchiveCause ArchiveReader::ReadString(std::string& text) {
  std::uint64_t length = 0;
  bool wide = false;
  if (const ArchiveCause cause = ReadLength(length, wide); cause != kArchiveNone) return cause;
  // Checked before any allocation: the length may be anything up to 2^32.
  const std::uint64_t bytes = wide ? length * 2 : length;
  // Two bytes per unit in the wide form, so Take below cannot fail and its result is not looked
  // at.
  if (bytes > Remaining()) return Fail(kArchiveEndOfFile);
  std::string_view b;
  Take(static_cast<std::size_t>(bytes), b);
  if (!wide) {
    text.assign(b);
    return kArchiveNone;
  }
  std::u16string units(static_cast<std::size_t>(length), u'\0');
  for (std::size_t i = 0; i < units.size(); ++i) {
    units[i] = static_cast<char16_t>(LittleEndian(b.substr(2 * i, 2)));
  }
  std::optional<std::string> converted = cp932::FromUtf16(units);
  if (!converted) return Fail(kArchiveGeneric);
  text = *std::move(converted);
  return kArchiveNone;
}

ArchiveCause ArchiveReader::ExpectGroups(std::int64_t count, std::size_t min_bytes) {
  if (count <= 0) return kArchiveNone;
  const auto groups = static_cast<std::uint64_t>(count);
  // Compared by division so that no count can overflow the product.
  if (min_bytes > 0 && groups > Remaining() / min_bytes) return Fail(kArchiveEndOfFile);
  return kArchiveNone;
}

FileCause ArchiveWriter::Spill() {
  if (buffer_.size() < archive::kBufferSize) return kFileNone;
  return Flush();
}

FileCause ArchiveWriter::WriteInt(std::int32_t value) {
  archive::AppendInt(buffer_, value);
  return Spill();
}

FileCause ArchiveWriter::WriteString(std::string_view text) {
  archive::AppendString(buffer_, text);
  return Spill();
}

FileCause ArchiveWriter::Flush() {
  const FileCause cause = file_.Write(buffer_);
  // The buffer is emptied even when the write failed, so those bytes are not written again.
  buffer_.clear();
  return cause;
}

}  // namespace colvane
