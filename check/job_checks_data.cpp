// The checks of a job's data: an input that looks like UTF-8 without a mark
// (read as Shift-JIS, its keys and texts come out garbled), and an
// additional file that fewer than half of the base rows would find a line
// in, with the pair of key columns that would match best.
#include <cstdio>
#include <optional>
#include <string>

#include "check/encoding_guess.h"
#include "check/job_check.h"
#include "check/key_match.h"
#include "check/near_miss.h"
#include "job/store.h"
#include "platform/files/file.h"
#include "platform/text/cp932.h"
#include "run/input_decoding.h"
#include "run/input_source.h"
#include "run/line_cursor.h"
#include "util/csv_text.h"

namespace colvane {

namespace {

CheckFinding Warning(std::string text, std::string text_ja) {
  return {CheckFinding::kWarning, std::move(text), std::move(text_ja)};
}

std::string Ja(std::string_view utf8) { return cp932::Text(utf8); }

// The first line of `bytes` when the file has a title line, else empty.
std::string_view TitleLine(std::string_view bytes, bool title_row) {
  if (!title_row) return {};
  return bytes.substr(0, bytes.find('\n'));
}

// The start of a file is enough to tell its encoding.
constexpr std::size_t kSampleBytes = 1 << 20;

std::string Percent(const KeyMatch& m) {
  char text[32];
  std::snprintf(text, sizeof text, "%.1f %%", m.rate() * 100.0);
  return text;
}

// The start of an input file, as a run reads it, through at least `lines`
// lines (or the whole file when it has fewer), and never much more than
// kRateBytes: the rates look at the first rows only, so a base file of a
// million rows, or one without a line break, is not read whole for them.
// `whole`: the file ended within what was read.
Status ReadFirstLines(const std::string& path, std::size_t lines, std::string& out,
                      bool* whole = nullptr) {
  InputSource source;
  if (Status opened = source.Open(path); !opened.ok()) return opened;
  std::size_t line_feeds = 0;
  bool end = false;
  while (!end && line_feeds < lines && out.size() < kRateBytes) {
    const std::size_t before = out.size();
    if (Status read = source.Append(out, kSampleBytes, end); !read.ok()) return read;
    line_feeds += CountLineFeeds(std::string_view(out).substr(before));
  }
  if (whole) *whole = end;
  return Status::Ok();
}

// The lines of an additional file that the suggestion of another key pair
// looks at: its first kRateBytes, cut after the last whole line when the
// file goes on. `whole`: the sample is the whole file.
Status ReadAdditionalSample(const std::string& path, std::string& out, bool& whole) {
  if (Status read = ReadFirstLines(path, static_cast<std::size_t>(-1), out, &whole); !read.ok()) {
    return read;
  }
  if (!whole) {
    const std::size_t lf = out.rfind('\n');
    // A sample without a line break is one line cut short: its start is
    // still what the title and the columns are read from.
    if (lf != std::string::npos) out.resize(lf + 1);
  }
  return Status::Ok();
}

// The keys of the base rows the rates look at: the first kKeyMatchRows data
// rows of `bytes`.
std::vector<std::string_view> BaseRowKeys(std::string_view bytes, std::size_t skip, int pos) {
  std::vector<std::string_view> keys;
  LineCursor cursor(bytes);
  std::string_view line;
  for (std::size_t h = 0; keys.size() < kKeyMatchRows && cursor.Next(line); ++h) {
    if (h >= skip) keys.push_back(csv::Item(line, pos));
  }
  return keys;
}

}  // namespace

void CheckUnmarkedUtf8Inputs(const CheckedJob& job, std::vector<CheckFinding>& findings) {
  std::vector<std::string> paths = {job.base};
  paths.insert(paths.end(), job.additional.begin(), job.additional.end());
  for (const std::string& path : paths) {
    std::string head;
    if (ReadFileHead(path, kSampleBytes, head) != kFileNone) continue;  // CheckRunPreparation says why
    std::size_t mark_length = 0;
    if (EncodingOfMark(head, mark_length) != Encoding::kCp932 || !LooksLikeUnmarkedUtf8(head)) {
      continue;
    }
    findings.push_back(Warning(
        path + ": looks like UTF-8 without a byte-order mark (well-formed UTF-8 with characters "
               "of three or more bytes, which Shift-JIS text does not form) and is read as "
               "Shift-JIS, so its keys and texts come out garbled; save it as UTF-8 with BOM or "
               "as Shift-JIS",
        path + Ja(" は BOM のない UTF-8 のようです。Shift-JIS として読むため、キーや文字が化けます。"
                  "BOM 付きの UTF-8 か Shift-JIS で保存し直してください。")));
  }
}

void CheckKeysMatch(const CheckedJob& job, std::vector<CheckFinding>& findings) {
  if (job.additional.empty()) return;
  std::string base;
  const CGyoumuData& data = job.store.m_data;
  const std::size_t base_skip = data.m_bInputTitleRow == 1 ? 1u : 0u;
  if (!ReadFirstLines(job.base, base_skip + kKeyMatchRows, base).ok()) {
    return;  // reported by the input checks
  }
  for (std::size_t j = 0; j < job.additional.size(); ++j) {
    // Another pair is looked for in the file's start only; the job's own
    // pair and that one are then counted over the whole file in one read,
    // so that a master of millions of lines costs one read, not one per
    // column.
    std::string additional;
    bool whole = false;
    // A file that cannot be read is reported by the input checks.
    if (!ReadAdditionalSample(job.additional[j], additional, whole).ok()) continue;
    const CHukaFileData& file = job.store.m_arrHukaFiles[j];
    const KeyMatchInputs in{base, base_skip, additional, file.m_bTitleRow == 1 ? 1u : 0u};
    KeyMatch m;
    std::optional<KeyMatch> best;
    if (whole) {
      m = MatchRate(in, file.m_nBaseKeyPos, file.m_nHukaKeyPos);
      if (m.matched * 2 < m.rows) best = BestKeyPair(in);
    } else {
      best = BestKeyPair(in);
      std::vector<KeyPair> pairs = {{file.m_nBaseKeyPos, file.m_nHukaKeyPos}};
      if (best) pairs.push_back({best->base_pos, best->additional_pos});
      std::vector<KeyMatch> counted;
      if (!MatchRatesOfFile(in, job.additional[j], pairs, counted).ok()) continue;
      m = counted[0];
      if (best) best = counted[1];
    }
    // Which base rows would meet a line but for one kind of difference in
    // how the key is written: looked for in the lines already read (the
    // whole file, or its first kRateBytes), so that it costs no more reads.
    if (m.matched < m.rows) {
      NearMissFinder near(BaseRowKeys(base, base_skip, file.m_nBaseKeyPos), base_skip + 1);
      LineCursor cursor(additional);
      std::string_view line;
      for (std::size_t h = 0; cursor.Next(line); ++h) {
        if (h >= in.additional_skip) near.TakeLine(csv::Item(line, file.m_nHukaKeyPos), h + 1);
      }
      AddNearMissFindings(job, j, near, m.rows == kKeyMatchRows, whole, findings);
    }
    if (m.rows == 0 || m.matched * 2 >= m.rows) continue;
    // Columns are named by number and, where the file has a title line, by
    // its title: the title is what a user recognises in the key boxes.
    const std::string_view base_title = TitleLine(base, base_skip == 1);
    const std::string_view additional_title = TitleLine(additional, file.m_bTitleRow == 1);
    const auto pair = [&](const KeyMatch& k) {
      return "baseKeyPos " + ColumnName(base_title, k.base_pos) + " and hukaKeyPos " +
             ColumnName(additional_title, k.additional_pos);
    };
    const auto pair_ja = [&](const KeyMatch& k) {
      return Ja("ベースファイルの ") + ColumnNameJa(base_title, k.base_pos) +
             Ja(" と付加ファイルの ") + ColumnNameJa(additional_title, k.additional_pos);
    };
    const std::string looked_at = m.rows == kKeyMatchRows
                                      ? " of the first " + std::to_string(m.rows) + " base rows ("
                                      : " of " + std::to_string(m.rows) + " base rows (";
    std::string text = "hukaFiles[" + std::to_string(j + 1) + "]: " + std::to_string(m.matched) +
                       looked_at + Percent(m) + ") find a line in " + job.additional[j] +
                       " through " + pair(m);
    const std::string looked_at_ja =
        m.rows == kKeyMatchRows ? Ja("ベースファイルの先頭 ") + std::to_string(m.rows) + Ja(" 行のうち ")
                                : Ja("ベースファイルの ") + std::to_string(m.rows) + Ja(" 行のうち ");
    std::string text_ja = Ja("付加ファイル") + std::to_string(j + 1) + " " + job.additional[j] +
                          Ja("：") + looked_at_ja + std::to_string(m.matched) + Ja(" 行（") +
                          Percent(m) + Ja("）しか一致しません。キーは ") + pair_ja(m) +
                          Ja(" です。");
    if (best && best->matched > m.matched) {
      text += "; " + pair(*best) + " would match " + std::to_string(best->matched) + " (" +
              Percent(*best) + ")";
      text_ja += Ja("キーを ") + pair_ja(*best) + Ja(" にすると ") + std::to_string(best->matched) +
                 Ja(" 行（") + Percent(*best) + Ja("）が一致します。");
    }
    text_ja += Ja("付加ファイルの設定でキーの位置を確かめてください。");
    findings.push_back(Warning(std::move(text), std::move(text_ja)));
  }
}

}  // namespace colvane
