#include "support/runner_checks.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "job/records.h"
#include "job/store.h"
#include "platform/files/file.h"
#include "run/job_runner.h"
#include "support/test_support.h"
#include "tools/literal_runner/literal_runner.h"

namespace colvane::test {
namespace {

constexpr std::size_t kMostBaseLines = 256;

// Takes the input from its start; past its end every byte is 0.
class Bytes {
 public:
  explicit Bytes(std::string_view in) : in_(in) {}
  unsigned Next() { return at_ < in_.size() ? static_cast<unsigned char>(in_[at_++]) : 0u; }
  std::string_view Take(std::size_t n) {
    const std::string_view part = in_.substr(std::min(at_, in_.size()), n);
    at_ += part.size();
    return part;
  }
  std::string_view Rest() { return Take(in_.size()); }

 private:
  std::string_view in_;
  std::size_t at_ = 0;
};

// Bytes F0-FF become what a CSV reader finds hardest, so that a short input
// is full of it; any other byte is itself.
std::string Expand(std::string_view raw) {
  static const std::array<std::string_view, 16> kHard = {
      "\"", "\r", "\n", ",", "\\", std::string_view("\0", 1),
      "\x83\x5c",  // a double-byte character whose trail byte is 0x5C
      "\r\n", "\"\"", "\r\r", "\x81\x5c", "\xb1", "\x82", ",\"", "\"\r\n", "\n\""};
  std::string out;
  for (char c : raw) {
    const auto b = static_cast<unsigned char>(c);
    if (b >= 0xF0) {
      out.append(kHard[b - 0xF0]);
    } else {
      out.push_back(c);
    }
  }
  return out;
}

// Writes an input file of the job. A file that starts with a byte-order
// mark is read as the Unicode text it marks (run/input_decoding.h), which
// the literal algorithm does not do: such a file starts with an 'm' first.
void WriteBytes(const std::string& cp932_path, std::string_view bytes) {
  const bool marked = bytes.starts_with("\xEF\xBB\xBF") || bytes.starts_with("\xFF\xFE") ||
                      bytes.starts_with("\xFE\xFF");
  std::string written = marked ? "m" : "";
  written.append(bytes);  // appended, not "m" + …: GCC 12 sees a bogus overlap in that
  WriteFileBytes(Cp932Path(cp932_path), written);
}

// The output file's bytes, then the file removed; "<none>" when there is none.
std::string TakeOutput(const std::string& cp932_path) {
  std::string bytes;
  if (ReadWholeFile(cp932_path, bytes) != kFileNone) return "<none>";
  // What could not be removed is written over by the next run.
  (void)RemoveFile(cp932_path);
  return bytes;
}

// Bytes as a message shows them: printable ASCII as it is, any other byte
// as \xHH.
std::string Shown(std::string_view bytes) {
  static const char kHex[] = "0123456789ABCDEF";
  std::string shown = "\"";
  for (char c : bytes) {
    const auto b = static_cast<unsigned char>(c);
    if (b >= 0x20 && b < 0x7F && b != '\\') {
      shown.push_back(c);
    } else {
      shown += "\\x";
      shown.push_back(kHex[b >> 4]);
      shown.push_back(kHex[b & 15]);
    }
  }
  return shown + "\"";
}

CShuturyokuKoumokuData MakeItem(Bytes& in, int files) {
  static const std::array<std::string_view, 4> kConstants = {"k", "c,d", "\"q\"", "x\ry"};
  CShuturyokuKoumokuData item;
  const unsigned kind = in.Next();
  const unsigned pos = in.Next();
  const unsigned convert = in.Next();
  item.m_nItemPos = static_cast<int>(pos % 8) - 1;
  item.m_nConvert = convert % 4 == 0 ? kConvertFullWidth : convert % 4 == 1 ? 2 : kConvertNone;
  item.m_szItemName = "n";
  switch (kind % 6) {
    case 0:
    case 1: item.m_szKind = "N"; break;
    case 2: item.m_szKind = files > 0 ? "H" + std::to_string(1 + kind / 8 % files) : "N"; break;
    case 3: item.m_szKind = "O"; item.m_nItemPos = 0; break;  // the serial number
    case 4:
      item.m_szKind = "O";
      item.m_nItemPos = 1;
      item.m_szItemName = kConstants[kind / 8 % kConstants.size()];
      break;
    default: item.m_szKind = "Z"; break;  // a kind of nothing: an empty value
  }
  return item;
}

}  // namespace

std::string CheckRunnerInput(std::string_view bytes, const std::string& dir) {
  Bytes in(bytes);
  const unsigned flags = in.Next();
  const unsigned block_bytes = in.Next();
  const unsigned block_lines = in.Next();
  const int files = static_cast<int>(flags >> 3 & 3) % 3;

  RecordingUi ui;
  CGyoumuStore store(dir, ui);
  CGyoumuData& job = store.m_data;
  job.Reset();
  job.m_szInputFile = dir + "base.csv";
  job.m_szOutputFile = dir + "out.csv";
  job.m_bInputTitleRow = flags & 1;
  job.m_bInsertTitleRow = flags >> 1 & 1;
  std::vector<CShuturyokuKoumokuData> items;
  for (unsigned i = in.Next() % 8; i > 0; --i) items.push_back(MakeItem(in, files));
  job.SetOutputItems(std::move(items));
  if (flags >> 5 & 1) {
    job.m_bSort = 1;
    const std::array<FixedText<kItemNameSize>*, 3> names = {
        &job.m_szSortKeyName1, &job.m_szSortKeyName2, &job.m_szSortKeyName3};
    const std::array<int*, 3> positions = {&job.m_nSortKeyPos1, &job.m_nSortKeyPos2,
                                           &job.m_nSortKeyPos3};
    const std::array<int*, 3> orders = {&job.m_nSortOrder1, &job.m_nSortOrder2,
                                        &job.m_nSortOrder3};
    const unsigned keys = 1 + in.Next() % 3;
    for (unsigned k = 0; k < keys; ++k) {
      *names[k] = "k";
      *positions[k] = static_cast<int>(in.Next() % 8) - 1;
      *orders[k] = static_cast<int>(in.Next() % 2);
    }
  }
  std::vector<std::string> additional;
  for (int f = 0; f < files; ++f) {
    CHukaFileData file;
    file.m_szFileName = dir + "h" + std::to_string(f) + ".csv";
    file.m_bTitleRow = static_cast<int>(in.Next() % 2);
    file.m_nBaseKeyPos = static_cast<int>(in.Next() % 5);
    file.m_nHukaKeyPos = static_cast<int>(in.Next() % 5);
    const std::size_t length = in.Next() | in.Next() << 8;
    additional.push_back(Expand(in.Take(length)));
    WriteBytes(file.m_szFileName.str(), additional.back());
    store.m_arrHukaFiles.push_back(file);
  }
  job.m_bAddHukaItems = files > 0 && (flags >> 2 & 1) ? 1 : 0;
  std::string base = Expand(in.Rest());
  // The literal algorithm sorts in time quadratic in the rows: past a few
  // hundred it would take seconds, and the fuzzer would see a hang where
  // there is none. Lines of any length stay.
  std::size_t lines = 0;
  for (std::size_t at = 0; at < base.size(); ++at) {
    if (base[at] == '\n' && ++lines == kMostBaseLines) {
      base.resize(at + 1);
      break;
    }
  }
  // A title row needs a first line to be; without one the run stops before
  // it writes, as it must, and there is nothing to compare.
  if (job.m_bInputTitleRow == 1 && base.empty()) base = "t";
  WriteBytes(dir + "base.csv", base);

  const std::string out = dir + "out.csv";
  (void)RemoveFile(out);  // the last job's output, if it left one
  if (!bench::RunJobLiterally(store)) return "the literal algorithm could not run the job";
  const std::string want = TakeOutput(out);

  RunOptions tiny;
  tiny.workers = static_cast<int>(flags >> 6);
  tiny.block_bytes = 1 + block_bytes;
  tiny.block_lines = 1 + block_lines % 16;
  tiny.split_lines = 1 + block_bytes % 8;
  for (const RunOptions& options : {RunOptions(), tiny}) {
    ui.messages.clear();
    if (!RunJob(store, ui, options)) {
      return "the runner stopped" +
             (ui.messages.empty() ? std::string() : ": " + ui.messages.front().text);
    }
    const std::string got = TakeOutput(out);
    if (got != want) {
      std::size_t at = 0;
      while (at < got.size() && at < want.size() && got[at] == want[at]) ++at;
      const std::size_t from = at > 16 ? at - 16 : 0;
      return "the runner wrote " + std::to_string(got.size()) + " bytes where the literal "
             "algorithm wrote " + std::to_string(want.size()) + ", first apart at byte " +
             std::to_string(at) + ": " + Shown(got.substr(from, 48)) + " against " +
             Shown(want.substr(from, 48)) + " (workers " +
             std::to_string(options.workers) + ", blocks of " +
             std::to_string(options.block_bytes) + " bytes and " +
             std::to_string(options.block_lines) + " lines, shares of " +
             std::to_string(options.split_lines) + ")";
    }
  }
  return "";
}

}  // namespace colvane::test
