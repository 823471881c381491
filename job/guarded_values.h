// Values read and written one at a time, each under its own guard: a
// failure is shown at once as the file's path, the label of the value and
// the text of the failure's cause, and tells the caller to stop.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "job/fixed_text.h"
#include "platform/files/archive.h"
#include "platform/files/file.h"

namespace colvane {

class UiPort;

// Reads a stored file whole. The file is created empty when missing (the
// stored formats' readers have always done so). A failure shows path +
// "Open" + cause and returns false.
bool ReadStoredFile(std::string_view path, UiPort& ui, std::string& bytes);

class GuardedReader {
 public:
  // `bytes` must outlive the reader.
  GuardedReader(std::string_view bytes, std::string_view path, UiPort& ui)
      : archive_(bytes), path_(path), ui_(ui) {}

  // Each returns true when the caller goes on with its next value: on
  // success, or after a failure whose cause the failure texts do not know
  // (the value is then left as it was). False: the failure has been shown
  // and the caller stops. Labels are UTF-8.
  bool Int(std::string_view label, int& value);
  bool Text(std::string_view label, std::string& text);
  // A text that does not fit its field whole (too long, or holding a NUL)
  // fails as a bad file format. After a failure the caller goes on from, the
  // field is empty.
  // (Defined beside the reader for the field sizes of the records.)
  template <std::size_t N>
  bool Text(std::string_view label, FixedText<N>& field);
  // A count of groups of at least `min_bytes` each that the rest of the
  // file cannot hold fails under `label` as the end of the file.
  bool Groups(std::string_view label, std::int64_t count, std::size_t min_bytes);

 private:
  bool Check(int archive_cause, std::string_view label);

  ArchiveReader archive_;
  std::string_view path_;
  UiPort& ui_;
};

class GuardedWriter {
 public:
  GuardedWriter(std::string_view path, UiPort& ui) : path_(path), ui_(ui), archive_(file_) {}

  // Opens the file's replacement; the old file stays until Commit. A failure
  // shows path + "Open" + cause.
  bool Open();
  // The file beneath is what can fail: its failure is shown under the
  // label of the value that was being written.
  bool Int(std::string_view label, std::int32_t value);
  bool Text(std::string_view label, std::string_view text);
  // Writes what is left and syncs it, the old file still in place: a full
  // disk shows here. A failure shows path + "Close" + cause.
  bool Flush();
  // Writes what is left and puts the new file in the old one's place. A
  // failure shows path + "Close" + cause and leaves the old file whole.
  bool Commit();

 private:
  bool Check(int file_cause, std::string_view label);

  std::string_view path_;
  UiPort& ui_;
  AtomicFileWriter file_;
  ArchiveWriter archive_;
};

}  // namespace colvane
