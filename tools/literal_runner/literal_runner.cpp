/*
 * Runs a job step by step. It reads the base input file and up to five additional files as lines,
 * builds each output row item by item from the job's output items, sorts the rows if the job asks
 * for sorting, and writes them with CRLF endings. A failure to read any input file, or to open the
 * output, returns false before anything is written.
 */
#include "tools/literal_runner/literal_runner.h"

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "platform/files/file.h"
#include "platform/text/cp932.h"
#include "run/convert.h"
#include "tools/literal_runner/text_compare.h"
#include "util/my_tool.h"

namespace colvane::bench {

namespace {

// Splits the file at each '\n'; a last line with no newline is still kept, and an empty file gives
// no lines. Each line is passed through GetFirstField on "\r\n" and then "\r" before it is stored.
bool ReadLines(std::string_view path, std::vector<std::string>& lines) {
  std::string bytes;
  if (ReadWholeFile(path, bytes) != kFileNone) return false;
  std::size_t start = 0;
  while (start < bytes.size()) {
    std::size_t end = bytes.find('\n', start);
    end = end == std::string::npos ? bytes.size() : end + 1;
    const std::string line = bytes.substr(start, end - start);
    lines.push_back(CMyTool::GetFirstField("\r", CMyTool::GetFirstField("\r\n", line)));
    start = end;
  }
  return true;
}

}  // namespace

bool RunJobLiterally(const CGyoumuStore& store) {
  const CGyoumuData& job = store.m_data;
  std::vector<std::string> base;
  if (!ReadLines(job.m_szInputFile.view(), base)) return false;
  const int n = static_cast<int>(base.size());
  std::vector<std::vector<std::string>> huka(5);
  if (job.m_bAddHukaItems == 1) {
    for (std::size_t j = 0; j < store.m_arrHukaFiles.size() && j < 5; ++j) {
      if (!ReadLines(store.m_arrHukaFiles[j].m_szFileName.view(), huka[j])) return false;
    }
  }

  const bool base_title = job.m_bInputTitleRow == 1;
  const bool insert_title = job.m_bInsertTitleRow == 1;
  // Row count: for example, 10 base lines that start with a title row give 9 rows without an
  // inserted title, while 10 lines without a title row plus an inserted title give 11.
  std::vector<std::string> out(static_cast<std::size_t>(
      insert_title ? (base_title ? n : n + 1) : (base_title ? n - 1 : n)));
  if (insert_title) {
    for (int i = 0; i < job.m_nOutputItemCount; ++i) {
      if (i > 0) out[0] += ",";
      out[0] += job.m_arrOutputItems[static_cast<std::size_t>(i)].m_szItemName.str();
    }
  }

  // Counts data rows from 1; it advances only where an 'O' item at position 0 takes a number.
  int serial = 1;
  for (int r = base_title ? 1 : 0; r < n; ++r) {
    std::string text;
    for (int i = 0; i < job.m_nOutputItemCount; ++i) {
      const CShuturyokuKoumokuData& item = job.m_arrOutputItems[static_cast<std::size_t>(i)];
      std::string value;
      // The first character of the kind chooses the source: N reads a field of the base line, H
      // followed by a digit reads from that additional file, and O gives the serial number or the
      // item's own name.
      const char kind = item.m_szKind.empty() ? '\0' : item.m_szKind.str()[0];
      if (kind == 'N') {
        value = CMyTool::GetCsvItem(base[static_cast<std::size_t>(r)], item.m_nItemPos);
      } else if (kind == 'H') {
        // For example, "H2" gives k=2, the second additional file. The first line whose key
        // matches the base line's key supplies the value; if no line matches, the value stays
        // empty.
        const int k = CMyTool::ToInt(item.m_szKind.str().substr(1));
        if (k >= 1 && k <= 5) {
          const CHukaFileData& f = store.m_arrHukaFiles[static_cast<std::size_t>(k - 1)];
          const std::vector<std::string>& lines = huka[static_cast<std::size_t>(k - 1)];
          for (std::size_t h = f.m_bTitleRow == 1 ? 1 : 0; h < lines.size(); ++h) {
            if (CMyTool::GetCsvItem(lines[h], f.m_nHukaKeyPos) ==
                CMyTool::GetCsvItem(base[static_cast<std::size_t>(r)], f.m_nBaseKeyPos)) {
              value = CMyTool::GetCsvItem(lines[h], item.m_nItemPos);
              break;
            }
          }
        }
      } else if (kind == 'O') {
        if (item.m_nItemPos == 0) value = std::to_string(serial++);
        if (item.m_nItemPos == 1) value = item.m_szItemName.str();
      }
      if (i > 0) text += ",";
      text += ConvertField(value, item.m_nConvert);
    }
    // Maps the base line to its output row. An inserted title over a base with no title shifts
    // rows down by one; a base title that is not kept drops them by one. When both are set, base
    // row 1 lands at out[1] and out[0] keeps the inserted title.
    const int at = insert_title && !base_title ? r + 1 : (!insert_title && base_title ? r - 1 : r);
    out[static_cast<std::size_t>(at)] = text;
  }

  if (job.m_bSort == 1) {
    // Keys in use by their names: key 1, key 2 when named, key 3 when key 2
    // is in use and named; line j belongs before line i by the first key
    // on which they differ, in that key's direction.
    struct Key {
      int item_number;
      bool descending;
    };
    // Each stored key position plus one is passed to GetCsvItem as item_number.
    std::vector<Key> keys{{job.m_nSortKeyPos1 + 1, job.m_nSortOrder1 != 0}};
    if (!job.m_szSortKeyName2.empty()) {
      keys.push_back({job.m_nSortKeyPos2 + 1, job.m_nSortOrder2 != 0});
      if (!job.m_szSortKeyName3.empty()) keys.push_back({job.m_nSortKeyPos3 + 1, job.m_nSortOrder3 != 0});
    }
    const TextCompare compare;
    auto before = [&](const std::string& j, const std::string& i) {
      for (const Key& key : keys) {
        const int c = compare(CMyTool::GetCsvItem(j, key.item_number),
                              CMyTool::GetCsvItem(i, key.item_number));
        if (c != 0) return key.descending ? c > 0 : c < 0;
      }
      return false;
    };
    // An inserted title at out[0] stays first and is not sorted.
    const std::size_t s = insert_title ? 1 : 0;
    // On each pass i, any later row that belongs before out[i] is swapped into place, so out[i]
    // ends as the first of the remaining rows. The work grows with the square of the row count.
    for (std::size_t i = s; i + 1 < out.size(); ++i) {
      for (std::size_t j = i; j < out.size(); ++j) {
        if (before(out[j], out[i])) std::swap(out[i], out[j]);
      }
    }
  }

  // Binary mode keeps the "\r\n" written below from being translated; every line, including the
  // last, ends with CRLF.
  std::FILE* f = std::fopen(NativePath(job.m_szOutputFile.view()).c_str(), "wb");
  if (!f) return false;
  for (const std::string& line : out) {
    std::fwrite(line.data(), 1, line.size(), f);
    std::fwrite("\r\n", 1, 2, f);
  }
  std::fclose(f);
  return true;
}

}  // namespace colvane::bench
