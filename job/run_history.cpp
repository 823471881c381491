/*
 * Builds, writes and reads the rows of the run history. RunHistoryColumns fixes the column order,
 * HistoryFields turns a record into one string per column, HistoryLine joins and quotes them, and
 * SplitHistoryLine undoes that quoting. AppendRunHistory takes the history lock, reads the whole
 * file, starts it with the title line when it is empty, closes a torn last line, adds the row and
 * writes it all back through AtomicFileWriter. ReadRunHistory keeps only whole lines that split
 * into exactly kHistColumns fields.
 */
#include "job/run_history.h"

#include <chrono>
#include <cstdio>

#include "job/job_list_update.h"
#include "job/store.h"
#include "platform/files/file.h"
#include "platform/system/file_lock.h"
#include "platform/text/cp932.h"

namespace colvane {

namespace {
// The title tables below hold five names each, so every index j below kSlots must stay under five.
constexpr std::size_t kSlots = kMaxHukaFiles;
}  // namespace

std::string RunHistoryFileName() { return cp932::Text("実行履歴.csv"); }

std::string RunHistoryPath(const CGyoumuStore& store) { return store.JobDir() + RunHistoryFileName(); }

std::string RunHistoryLockPath(const CGyoumuStore& store) { return RunHistoryPath(store) + ".lock"; }

const std::vector<RunHistoryColumnName>& RunHistoryColumns() {
  // Built once on first use; the order must follow the RunHistoryColumn enum so that field i of
  // every row sits under title i.
  static const std::vector<RunHistoryColumnName> columns = [] {
    std::vector<RunHistoryColumnName> c = {
        {"日時", "when"},
        {"ユーザー@マシン", "user"},
        {"業務名", "job"},
        {"結果", "result"},
        {"中断の理由", "failure"},
        {"ベース行数", "baseRows"},
        {"出力行数", "outputLines"},
    };
    static const char* const kIndexed[] = {"付加ファイル1 索引行数", "付加ファイル2 索引行数", "付加ファイル3 索引行数",
                                           "付加ファイル4 索引行数", "付加ファイル5 索引行数"};
    static const char* const kUnmatched[] = {"付加ファイル1 不一致行数", "付加ファイル2 不一致行数",
                                             "付加ファイル3 不一致行数", "付加ファイル4 不一致行数",
                                             "付加ファイル5 不一致行数"};
    static const char* const kSize[] = {"付加ファイル1 サイズ", "付加ファイル2 サイズ", "付加ファイル3 サイズ",
                                        "付加ファイル4 サイズ", "付加ファイル5 サイズ"};
    static const char* const kChanged[] = {"付加ファイル1 更新日時", "付加ファイル2 更新日時",
                                           "付加ファイル3 更新日時", "付加ファイル4 更新日時",
                                           "付加ファイル5 更新日時"};
    // One pair per slot, in the same order as HistoryFields pushes them: slot 2's lines indexed
    // lands at kHistJoins + 2, its unmatched rows at kHistJoins + 3.
    for (std::size_t j = 0; j < kSlots; ++j) {
      const std::string n = std::to_string(j + 1);
      c.push_back({kIndexed[j], "additional" + n + "LinesIndexed"});
      c.push_back({kUnmatched[j], "additional" + n + "UnmatchedRows"});
    }
    c.push_back({"ベースファイル サイズ", "baseSize"});
    c.push_back({"ベースファイル 更新日時", "baseChanged"});
    for (std::size_t j = 0; j < kSlots; ++j) {
      const std::string n = std::to_string(j + 1);
      c.push_back({kSize[j], "additional" + n + "Size"});
      c.push_back({kChanged[j], "additional" + n + "Changed"});
    }
    c.push_back({"出力ファイル サイズ", "outputSize"});
    c.push_back({"出力ファイル SHA-256", "outputSha256"});
    c.push_back({"秒数", "seconds"});
    return c;
  }();
  return columns;
}

namespace {

// A field never holds a line break: the file stays one row per line, which
// is what lets a torn last line be told from a whole one.
std::string OneLine(std::string_view text) {
  std::string out(text);
  for (char& c : out) {
    if (c == '\r' || c == '\n') c = ' ';
  }
  return out;
}

void AddFacts(const RunHistoryFileFacts& facts, std::vector<std::string>& fields) {
  // An unknown file leaves both its size and its change time empty, so the row keeps its column
  // count.
  fields.push_back(facts.known ? std::to_string(facts.size) : "");
  fields.push_back(facts.known ? facts.changed : "");
}

// How long a history append waits for another's: as long as a change of
// the list waits for the list.
constexpr std::chrono::milliseconds kHistoryLockWait = kJobListLockWait;

}  // namespace

std::vector<std::string> HistoryFields(const RunHistoryRecord& r) {
  std::vector<std::string> f;
  f.reserve(kHistColumns);
  f.push_back(r.when);
  f.push_back(OneLine(r.user));
  f.push_back(OneLine(r.job_name));
  // The result constants are UTF-8 and are turned into CP932 like the rest of the line.
  f.push_back(cp932::Text(r.done ? kHistDone : kHistStopped));
  // A stopped run gets a reason and no counts; a finished run gets counts and an empty reason.
  f.push_back(r.done ? "" : OneLine(r.failure));
  f.push_back(r.done ? std::to_string(r.base_rows) : "");
  f.push_back(r.done ? std::to_string(r.output_lines) : "");
  for (const RunHistoryRecord::Join& join : r.joins) {
    // Counts appear only for a finished run whose slot took part in the join; every other slot
    // still fills its two fields empty.
    const bool shown = r.done && join.joined;
    f.push_back(shown ? std::to_string(join.lines_indexed) : "");
    f.push_back(shown ? std::to_string(join.unmatched_rows) : "");
  }
  AddFacts(r.base, f);
  for (const RunHistoryFileFacts& facts : r.additional) AddFacts(facts, f);
  // The output file records only its size here; its change time has no column.
  f.push_back(r.output.known ? std::to_string(r.output.size) : "");
  f.push_back(r.output_sha256);
  char seconds[32];
  // Three decimals, so 1.23456 seconds is written as 1.235.
  std::snprintf(seconds, sizeof seconds, "%.3f", r.seconds);
  f.push_back(seconds);
  return f;
}

std::string HistoryLine(const std::vector<std::string>& fields) {
  std::string line;
  for (std::size_t i = 0; i < fields.size(); ++i) {
    if (i > 0) line.push_back(',');
    const std::string& field = fields[i];
    // A field with neither a comma nor a quote is copied as it is; line breaks were already
    // removed by OneLine.
    if (field.find_first_of(",\"") == std::string::npos) {
      line += field;
      continue;
    }
    // Neither byte is ever the second byte of a CP932 character.
    line.push_back('"');
    for (char c : field) {
      // An inner quote is doubled: a,"b" is written as "a,""b""".
      if (c == '"') line.push_back('"');
      line.push_back(c);
    }
    line.push_back('"');
  }
  return line;
}

std::string HistoryTitleLine() {
  std::vector<std::string> titles;
  for (const RunHistoryColumnName& c : RunHistoryColumns()) titles.push_back(cp932::Text(c.title_utf8));
  return HistoryLine(titles);
}

// Starts with one empty field, so an empty line gives one field and each comma outside quotes adds
// one; "a,""b""",c splits into a,"b" and c.
std::vector<std::string> SplitHistoryLine(std::string_view line) {
  std::vector<std::string> fields(1);
  bool quoted = false;
  for (std::size_t i = 0; i < line.size(); ++i) {
    const char c = line[i];
    if (quoted) {
      if (c != '"') {
        fields.back().push_back(c);
      } else if (i + 1 < line.size() && line[i + 1] == '"') {
        fields.back().push_back('"');
        ++i;
      } else {
        // A closing quote only ends quoting; any bytes after it still go into the same field.
        quoted = false;
      }
    } else if (c == '"') {
      quoted = true;
    } else if (c == ',') {
      fields.emplace_back();
    } else {
      fields.back().push_back(c);
    }
  }
  return fields;
}

FileCause AppendRunHistory(std::string_view cp932_path, std::string_view cp932_lock_path,
                           const RunHistoryRecord& record) {
  // The read and the write below both happen under this lock, so two appends never read the same
  // old contents.
  FileLock lock;
  if (const FileCause cause = lock.Lock(cp932_lock_path, kHistoryLockWait, cp932_path); cause != kFileNone) {
    return cause;
  }
  std::string bytes;
  // A missing file counts as empty; any other read failure returns before anything is written.
  if (const FileCause cause = ReadWholeFile(cp932_path, bytes); cause != kFileNone && cause != kFileNotFound) {
    return cause;
  }
  // A missing or zero-byte history starts with the title line.
  if (bytes.empty()) {
    bytes = HistoryTitleLine() + "\r\n";
  } else if (bytes.back() != '\n') {
    // A torn last line keeps what it has, on a line of its own.
    bytes += "\r\n";
  }
  bytes += HistoryLine(HistoryFields(record));
  bytes += "\r\n";
  AtomicFileWriter writer;
  // Each step runs only if the one before succeeded, and the first failure is returned.
  FileCause cause = writer.Open(cp932_path);
  if (cause == kFileNone) cause = writer.Write(bytes);
  if (cause == kFileNone) cause = writer.Commit();
  return cause;
}

FileCause ReadRunHistory(std::string_view cp932_path, std::vector<std::vector<std::string>>& rows) {
  // Cleared first, so a caller sees no rows when the read fails.
  rows.clear();
  std::string bytes;
  const FileCause cause = ReadWholeFile(cp932_path, bytes);
  // A history that does not exist is not a failure: it has no rows.
  if (cause == kFileNotFound) return kFileNone;
  if (cause != kFileNone) return cause;
  const std::string title = HistoryTitleLine();
  std::size_t start = 0;
  while (start < bytes.size()) {
    // With bytes "T\r\nrow\r\npart", "row" counts as whole and "part", which has no line end, is
    // dropped.
    std::size_t end = bytes.find('\n', start);
    const bool whole = end != std::string::npos;
    if (!whole) end = bytes.size();
    std::string_view line(bytes.data() + start, end - start);
    start = end + 1;
    // CR LF and a bare LF both end a line.
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    // A line without its line end may be a row still being torn: only
    // whole lines with every field count.
    if (!whole || line == title) continue;
    std::vector<std::string> fields = SplitHistoryLine(line);
    // A line whose field count is not kHistColumns is left out.
    if (fields.size() == kHistColumns) rows.push_back(std::move(fields));
  }
  return kFileNone;
}

}  // namespace colvane
