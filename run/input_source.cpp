#include "run/input_source.h"

#include <algorithm>
#include <new>

#include "platform/system/memory.h"
#include "run/run_messages.h"

namespace colvane {

bool InputSource::Open(std::string_view cp932_path, std::string& stop_text) {
  path_ = cp932_path;
  // A FIFO would keep the run waiting for a writer and a device such as
  // /dev/zero never ends: an input must be a regular file. (The reader
  // refuses them too; this is the message that says why.)
  if (GetFileKind(cp932_path) == FileKind::kOther) {
    open_cause_ = kFileAccessDenied;
    stop_text = NotRegularInputText(cp932_path);
    return false;
  }
  decoder_ = std::make_unique<InputDecoder>(cp932_path);
  open_cause_ = file_.Open(cp932_path);
  if (open_cause_ == kFileNone) return true;
  stop_text = OpenErrorText(cp932_path);
  return false;
}

bool InputSource::Append(std::string& out, std::size_t max, bool& end, std::string& stop_text) {
  end = false;
  const std::size_t before = out.size();
  try {
    out.resize(before + max);
  } catch (const std::bad_alloc&) {
    stop_text = OutOfMemoryText(path_);
    return false;
  }
  std::size_t used = 0;
  while (used < max) {
    std::size_t got = 0;
    if (file_.Read(out.data() + before + used, max - used, got) != kFileNone) {
      out.resize(before);
      stop_text = OpenErrorText(path_);
      return false;
    }
    if (got == 0) {
      end = true;
      break;
    }
    used += got;
  }
  out.resize(before + used);
  if (decoder_->Plain()) return true;  // the file's own bytes: nothing to do
  try {
    if (decoder_->Decode(out, before, end, stop_text)) return true;
  } catch (const std::bad_alloc&) {
    stop_text = OutOfMemoryText(path_);
  }
  out.resize(before);
  return false;
}

bool InputSource::Rewind(std::string& stop_text) {
  decoder_->Restart();
  if (file_.Rewind() == kFileNone) return true;
  stop_text = OpenErrorText(path_);
  return false;
}

bool InputSource::ReadAll(std::string& out, std::string& stop_text) {
  // One byte beyond the size sees the end at once; a file that grows while
  // it is read is read on in steps of its own size.
  const std::size_t step = static_cast<std::size_t>(SizeHint()) + 1;
  try {
    out.reserve(out.size() + step);
    memory::AdviseLargePages(out.data(), out.capacity());
  } catch (const std::bad_alloc&) {
    stop_text = OutOfMemoryText(path_);
    std::string().swap(out);
    return false;
  }
  for (bool end = false; !end;) {
    if (!Append(out, std::max<std::size_t>(step, 1 << 16), end, stop_text)) {
      std::string().swap(out);
      return false;
    }
  }
  return true;
}

bool ReadInputFile(std::string_view cp932_path, std::string& out, std::string& stop_text) {
  out.clear();
  InputSource source;
  return source.Open(cp932_path, stop_text) && source.ReadAll(out, stop_text);
}

}  // namespace colvane
