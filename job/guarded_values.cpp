#include "job/guarded_values.h"

#include <new>

#include "job/records.h"
#include "job/storage_format.h"
#include "platform/text/cp932.h"
#include "util/my_tool.h"
#include "util/ui_port.h"

namespace colvane {
namespace {

std::string Describe(std::string_view path, std::string_view label) {
  std::string text(path);
  text.append(cp932::Text(label));
  return text;
}

}  // namespace

bool ReadStoredFile(std::string_view path, UiPort& ui, std::string& bytes) {
  int cause = kFileNone;
  try {
    cause = ReadWholeFileCreatingIfMissing(path, bytes);
  } catch (const std::bad_alloc&) {
    // A job file or list is a few kilobytes; one that does not fit in
    // memory is not one, or memory is short. Named either way.
    bytes.clear();
    bytes.shrink_to_fit();
    std::string text = cp932::Text("ファイルが大きすぎるか、メモリが不足したため、読み込めません:");
    text.append(path);
    ui.ShowMessage(text, kAppName, MsgButtons::kOk, MsgIcon::kWarning);
    return false;
  }
  if (cause == kFileNone) return true;
  // Whatever the failure texts make of it, a file that did not open is not read.
  CMyTool::CheckFileException(cause, Describe(path, storage::kLabelOpen), 1, ui);
  bytes.clear();
  return false;
}

bool GuardedReader::Check(int archive_cause, std::string_view label) {
  if (archive_cause == kArchiveNone) return true;
  return CMyTool::CheckArchiveException(archive_cause, Describe(path_, label), 1, ui_) == 1;
}

bool GuardedReader::Int(std::string_view label, int& value) {
  std::int32_t v = 0;
  const int cause = archive_.ReadInt(v);
  if (cause == kArchiveNone) value = v;
  return Check(cause, label);
}

bool GuardedReader::Text(std::string_view label, std::string& text) {
  return Check(archive_.ReadString(text), label);
}

template <std::size_t N>
bool GuardedReader::Text(std::string_view label, FixedText<N>& field) {
  std::string text;
  if (!Text(label, text)) return false;
  // A text longer than its field (or holding a NUL) was not written by a
  // program that keeps these fields: it is damage. Cut to fit, a path would
  // name another file, which a run would then overwrite.
  if (!FixedText<N>::Fits(text)) {
    field.clear();
    return Check(kArchiveBadFormat, label);
  }
  field = text;
  return true;
}

template bool GuardedReader::Text(std::string_view, FixedText<kKindSize>&);
template bool GuardedReader::Text(std::string_view, FixedText<kItemNameSize>&);
template bool GuardedReader::Text(std::string_view, FixedText<kJobNameSize>&);
template bool GuardedReader::Text(std::string_view, FixedText<kPathSize>&);

bool GuardedReader::Groups(std::string_view label, std::int64_t count, std::size_t min_bytes) {
  return Check(archive_.ExpectGroups(count, min_bytes), label);
}

bool GuardedWriter::Check(int file_cause, std::string_view label) {
  if (file_cause == kFileNone) return true;
  return CMyTool::CheckFileException(file_cause, Describe(path_, label), 1, ui_) == 1;
}

bool GuardedWriter::Open() {
  const int cause = file_.Open(path_);
  if (cause == kFileNone) return true;
  CMyTool::CheckFileException(cause, Describe(path_, storage::kLabelOpen), 1, ui_);
  return false;
}

bool GuardedWriter::Int(std::string_view label, std::int32_t value) {
  return Check(archive_.WriteInt(value), label);
}

bool GuardedWriter::Text(std::string_view label, std::string_view text) {
  return Check(archive_.WriteString(text), label);
}

bool GuardedWriter::Flush() {
  int cause = archive_.Flush();
  if (cause == kFileNone) cause = file_.Flush();
  if (cause == kFileNone) return true;
  file_.Abandon();
  CMyTool::CheckFileException(cause, Describe(path_, storage::kLabelClose), 1, ui_);
  return false;
}

bool GuardedWriter::Commit() {
  int cause = archive_.Flush();
  if (cause == kFileNone) cause = file_.Commit();
  if (cause == kFileNone) return true;
  file_.Abandon();
  // Even a cause the failure texts do not know must not pass for success:
  // the new file is not in place.
  CMyTool::CheckFileException(cause, Describe(path_, storage::kLabelClose), 1, ui_);
  return false;
}

}  // namespace colvane
