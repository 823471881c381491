#include "run/input_source.h"

#include <algorithm>
#include <new>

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

Status InputSource::Append(std::string& out, std::size_t max, bool& end) {
  end = false;
  const std::size_t before = out.size();
  try {
    out.resize(before + max);
  } catch (const std::bad_alloc&) {
    return Status::Stop(OutOfMemoryText(path_));
  }
  std::size_t used = 0;
  while (used < max) {
    std::size_t got = 0;
    if (file_.Read(out.data() + before + used, max - used, got) != kFileNone) {
      out.resize(before);
      return Status::Stop(OpenErrorText(path_));
    }
    if (got == 0) {
      end = true;
      break;
    }
    used += got;
  }
  out.resize(before + used);
  if (decoder_->Plain()) return Status::Ok();  // the file's own bytes: nothing to do
  Status decoded;
  try {
    decoded = decoder_->Decode(out, before, end);
    if (decoded.ok()) return decoded;
  } catch (const std::bad_alloc&) {
    decoded = Status::Stop(OutOfMemoryText(path_));
  }
  out.resize(before);
  return decoded;
}

Status InputSource::Rewind() {
  decoder_->Restart();
  if (file_.Rewind() == kFileNone) return Status::Ok();
  return Status::Stop(OpenErrorText(path_));
}

Status InputSource::ReadAll(std::string& out) {
  // One byte beyond the size sees the end at once; a file that grows while
  // it is read is read on in steps of its own size.
  const std::size_t step = static_cast<std::size_t>(SizeHint()) + 1;
  try {
    out.reserve(out.size() + step);
    memory::AdviseLargePages(out.data(), out.capacity());
  } catch (const std::bad_alloc&) {
    std::string().swap(out);
    return Status::Stop(OutOfMemoryText(path_));
  }
  for (bool end = false; !end;) {
    if (Status read = Append(out, std::max<std::size_t>(step, 1 << 16), end); !read.ok()) {
      std::string().swap(out);
      return read;
    }
  }
  return Status::Ok();
}

Status ReadInputFile(std::string_view cp932_path, std::string& out) {
  out.clear();
  InputSource source;
  if (Status opened = source.Open(cp932_path); !opened.ok()) return opened;
  return source.ReadAll(out);
}

}  // namespace colvane
