#include "run/input_source.h"

#include <algorithm>
#include <new>
#include <string>

#include "platform/system/memory.h"
#include "run/run_messages.h"

namespace colvane {

Status InputSource::Open(std::string_view cp932_path) {
  path_ = cp932_path;
  // A FIFO would keep the run waiting for a writer and a device such as
  // /dev/zero never ends: an input must be a regular file. (The reader
  // refuses them too; this is the message that says why.)
  if (GetFileKind(cp932_path) == FileKind::kOther) {
    open_cause_ = kFileAccessDenied;
    return Status::Stop(NotRegularInputText(cp932_path));
  }
  decoder_ = std::make_unique<InputDecoder>(cp932_path);
  open_cause_ = file_.Open(cp932_path);
  if (open_cause_ == kFileNone) return Status::Ok();
  return Status::Stop(OpenErrorText(cp932_path));
}

Status InputSource::Append(InputBytes& out, std::size_t max, bool& end) {
  end = false;
  const std::size_t before = out.size();
  char* room = nullptr;
  try {
    room = out.grow_uninitialized(max);
  } catch (const std::bad_alloc&) {
    return Status::Stop(OutOfMemoryText(path_));
  }
  std::size_t used = 0;
  while (used < max) {
    std::size_t got = 0;
    if (file_.Read(room + used, max - used, got) != kFileNone) {
      out.truncate(before);
      return Status::Stop(OpenErrorText(path_));
    }
    if (got == 0) {
      end = true;
      break;
    }
    used += got;
  }
  out.truncate(before + used);
  if (decoder_->Plain()) return Status::Ok();  // the file's own bytes: nothing to do
  return DecodeAppended(out, before, end);
}

Status InputSource::DecodeAppended(InputBytes& out, std::size_t before, bool end) {
  // The decoder works on strings. Until it has seen the file's start, it
  // is given only the first few bytes, so that a file without a mark (the
  // usual one) is never copied: its bytes stay where they were read.
  constexpr std::size_t kProbeBytes = 64;  // more than the longest mark
  const std::size_t used = out.size() - before;
  const std::size_t first = decoder_->Decided() ? used : std::min(used, kProbeBytes);
  Status decoded;
  try {
    std::string piece(out.data() + before, first);
    decoded = decoder_->Decode(piece, 0, end && first == used);
    if (decoded.ok() && decoder_->Plain() && piece.size() == first) return decoded;
    if (decoded.ok()) {
      std::string rest(out.data() + before + first, used - first);
      out.truncate(before);
      if (decoder_->Plain()) {
        // Bytes held back from an earlier piece come first.
        out.append(piece);
        out.append(rest);
        return decoded;
      }
      if (!rest.empty()) {
        const std::size_t from = piece.size();
        piece.append(rest);
        decoded = decoder_->Decode(piece, from, end);
      }
      if (decoded.ok()) {
        out.append(piece);
        return decoded;
      }
    }
  } catch (const std::bad_alloc&) {
    decoded = Status::Stop(OutOfMemoryText(path_));
  }
  out.truncate(before);
  return decoded;
}

Status InputSource::Append(std::string& out, std::size_t max, bool& end) {
  InputBytes piece;
  if (Status read = Append(piece, max, end); !read.ok()) return read;
  try {
    out.append(piece.view());
  } catch (const std::bad_alloc&) {
    return Status::Stop(OutOfMemoryText(path_));
  }
  return Status::Ok();
}

Status InputSource::Rewind() {
  decoder_->Restart();
  if (file_.Rewind() == kFileNone) return Status::Ok();
  return Status::Stop(OpenErrorText(path_));
}

Status InputSource::ReadAll(InputBytes& out) {
  // One byte beyond the size sees the end at once; a file that grows while
  // it is read is read on in steps of its own size.
  const std::size_t step = static_cast<std::size_t>(SizeHint()) + 1;
  try {
    out.reserve(out.size() + step);
    memory::AdviseLargePages(out.data(), out.capacity());
  } catch (const std::bad_alloc&) {
    out.release();
    return Status::Stop(OutOfMemoryText(path_));
  }
  for (bool end = false; !end;) {
    if (Status read = Append(out, std::max<std::size_t>(step, 1 << 16), end); !read.ok()) {
      out.release();
      return read;
    }
  }
  return Status::Ok();
}

Status ReadInputFile(std::string_view cp932_path, InputBytes& out) {
  out.clear();
  InputSource source;
  if (Status opened = source.Open(cp932_path); !opened.ok()) return opened;
  return source.ReadAll(out);
}

}  // namespace colvane
