/*
 * Implements the shared test helpers: path and UTF-8 conversions that go through std::u8string,
 * TempDir, whole-file binary reads and writes, and RecordingUi's progress bookkeeping. TempDir
 * makes a randomly named folder under the system temporary folder and removes it when destroyed.
 * Its path, UTF-8 and CP932 accessors all start from Path, which joins a UTF-8 name onto that
 * folder.
 */
#include "support/test_support.h"

#include <fstream>
#include <random>
#include <sstream>
#include <stdexcept>

#include "platform/system/folders.h"

namespace colvane::test {

std::filesystem::path Utf8Path(std::string_view utf8) {
  return std::filesystem::path(std::u8string(utf8.begin(), utf8.end()));
}

std::string PathUtf8(const std::filesystem::path& p) {
  const std::u8string u = p.u8string();
  return std::string(u.begin(), u.end());
}

std::filesystem::path Cp932Path(std::string_view cp932) { return Utf8Path(cp932::ToUtf8(cp932)); }

TempDir::TempDir() {
  std::random_device rd;
  // create_directory returns false when the name is taken, so a clash moves on to another random
  // name. After 100 clashes the constructor throws.
  for (int attempt = 0; attempt < 100; ++attempt) {
    auto p = std::filesystem::temp_directory_path() /
             ("colvane-test-" + std::to_string(rd()) + std::to_string(attempt));
    if (std::filesystem::create_directory(p)) {
      path_ = p;
      return;
    }
  }
  throw std::runtime_error("cannot create a temporary folder");
}

TempDir::~TempDir() {
  // Every call below uses an error_code overload, so the destructor never throws and failures are
  // ignored.
  std::error_code ec;
  // Restore permissions a test may have taken away, so removal works.
  for (auto it = std::filesystem::recursive_directory_iterator(path_, ec);
       it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
    std::filesystem::permissions(it->path(), std::filesystem::perms::owner_all,
                                 std::filesystem::perm_options::add, ec);
  }
  // The folder itself also gets its permissions back, since the iterator above visits only its
  // contents.
  std::filesystem::permissions(path_, std::filesystem::perms::owner_all,
                               std::filesystem::perm_options::add, ec);
  std::filesystem::remove_all(path_, ec);
}

std::filesystem::path TempDir::Path(std::string_view name_utf8) const {
  // An empty name gives the folder itself, which is how Utf8() with its default names the folder.
  return name_utf8.empty() ? path_ : path_ / Utf8Path(name_utf8);
}

std::string TempDir::Utf8(std::string_view name_utf8) const { return PathUtf8(Path(name_utf8)); }

// Ends with the separator the system joins paths with, as the job folder
// the core chooses does.
std::string TempDir::Dir() const { return Sjis(Utf8() + folders::Separator()); }

std::string TempDir::File(std::string_view name_utf8) const { return Sjis(Utf8(name_utf8)); }

void TempDir::Write(std::string_view name_utf8, std::string_view bytes) const {
  WriteFileBytes(Path(name_utf8), bytes);
}

std::string TempDir::Read(std::string_view name_utf8) const {
  return ReadFileBytes(Path(name_utf8));
}

bool TempDir::Exists(std::string_view name_utf8) const {
  return std::filesystem::exists(Path(name_utf8));
}

std::string ReadFileBytes(const std::filesystem::path& p) {
  // Binary mode keeps the bytes without line-end translation. A file that cannot be opened throws
  // with its UTF-8 path.
  std::ifstream in(p, std::ios::binary);
  if (!in) throw std::runtime_error("cannot read " + PathUtf8(p));
  std::ostringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

void WriteFileBytes(const std::filesystem::path& p, std::string_view bytes) {
  // trunc drops any earlier contents, so the file ends up holding exactly the given bytes.
  std::ofstream out(p, std::ios::binary | std::ios::trunc);
  if (!out) throw std::runtime_error("cannot write " + PathUtf8(p));
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

void RecordingUi::SetProgressRange(std::int64_t lower, std::int64_t upper) {
  range_lower = lower;
  range_upper = upper;
  // Both setters add to progress_calls, so it counts range and position calls together.
  ++progress_calls;
}

void RecordingUi::SetProgressPos(std::int64_t pos) {
  last_pos = pos;
  ++progress_calls;
}

}  // namespace colvane::test
