#include "run/input_decoding.h"

#include <algorithm>

#include "platform/files/file.h"
#include "platform/text/unicode_text.h"
#include "run/run_messages.h"

namespace colvane {
namespace {

// Where the first LF of `body` (text after the mark) starts, or npos. In
// UTF-16 a 0x0A byte is also half of many characters (上 is 0A 4E), so only
// a whole code unit counts.
std::size_t FindLf(std::string_view body, Encoding encoding) {
  const EncodingInfo& info = InfoOf(encoding);
  if (info.unit == 1) return body.find('\n');
  for (std::size_t i = 0; i + 1 < body.size(); i += 2) {
    const char lo = info.big_endian ? body[i + 1] : body[i];
    const char hi = info.big_endian ? body[i] : body[i + 1];
    if (lo == '\n' && hi == '\0') return i;
  }
  return std::string_view::npos;
}

}  // namespace

InputDecoder::InputDecoder(std::string_view cp932_path) : path_(cp932_path) {}

InputDecoder::~InputDecoder() = default;

void InputDecoder::Restart() {
  head_.clear();
  decided_ = false;
  encoding_ = Encoding::kCp932;
  stream_.reset();
}

Status InputDecoder::Decode(std::string& buf, std::size_t from, bool end) {
  if (Plain()) return Status::Ok();
  std::string raw;
  std::size_t mark_length = 0;
  if (!decided_) {
    const std::size_t piece = buf.size() - from;
    if (head_.size() + piece < LongestMark() && !end) {
      head_.append(buf, from);
      buf.resize(from);
      return Status::Ok();
    }
    std::string probe = head_;
    probe.append(buf, from, LongestMark());
    decided_ = true;
    encoding_ = EncodingOfMark(probe, mark_length);
    if (encoding_ == Encoding::kCp932) {
      if (!head_.empty()) buf.insert(from, head_);  // only after pieces of one or two bytes
      head_.clear();
      return Status::Ok();
    }
    stream_ = std::make_unique<cp932::UnicodeToCp932Stream>(encoding_);
    raw.swap(head_);
  }
  raw.append(buf, from);
  buf.resize(from);
  return Convert(std::string_view(raw).substr(mark_length), end, buf);
}

Status InputDecoder::Convert(std::string_view text, bool end, std::string& out) {
  const cp932::ConversionFault fault = stream_->Convert(text, end, out);
  if (!fault) return Status::Ok();
  return Status::Stop(fault.kind == cp932::ConversionFault::Kind::kNoForm
                          ? NoCp932FormText(path_, fault.line, fault.character)
                          : IllFormedInputText(path_, fault.line, InfoOf(encoding_).name));
}

FirstLine ReadInputFirstLineOf(std::string_view cp932_path, std::string& line) {
  line.clear();
  // Column names fit in the first read; a longer first line reads more, up
  // to the limit (and the mark before it).
  for (std::size_t want = 1 << 16;; want = std::min(want * 4, kFirstLineLimit + 4)) {
    std::string head;
    if (ReadFileHead(cp932_path, want, head) != kFileNone) return FirstLine::kUnreadable;
    const bool whole_file = head.size() < want;
    std::size_t mark_length = 0;
    const Encoding encoding = EncodingOfMark(head, mark_length);
    std::string_view body = std::string_view(head).substr(mark_length);
    const std::size_t lf = FindLf(body, encoding);
    if (lf == std::string_view::npos && !whole_file) {
      if (want >= kFirstLineLimit + 4) return FirstLine::kTooLong;
      continue;
    }
    if (lf == std::string_view::npos && body.size() > kFirstLineLimit) return FirstLine::kTooLong;
    body = body.substr(0, lf);
    if (encoding == Encoding::kCp932) {
      line.assign(body);
      return FirstLine::kRead;
    }
    if (cp932::UnicodeToCp932(body, encoding, line)) {
      line.clear();
      return FirstLine::kUnreadable;
    }
    return FirstLine::kRead;
  }
}

bool ReadInputFirstLine(std::string_view cp932_path, std::string& line) {
  return ReadInputFirstLineOf(cp932_path, line) == FirstLine::kRead;
}

}  // namespace colvane
