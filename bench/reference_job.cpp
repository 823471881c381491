/*
 * Writes a base file of sales rows and a product master keyed by code, both CP932 CSV with CR LF
 * line ends, and sets a store's job to join them and lay them out. GenerateReferenceFiles draws
 * every field from one splitmix64 generator in a fixed order, master lines first, so the same seed
 * and row count give the same files. SetUpReferenceJob uses only the paths that
 * GenerateReferenceFiles returns.
 */
#include "bench/reference_job.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <fstream>
#include <stdexcept>
#include <vector>

#include "platform/text/cp932.h"

namespace colvane::bench {

namespace {

class Rng {
 public:
  explicit Rng(std::uint64_t seed) : state_(seed) {}
  std::uint64_t Next() {  // splitmix64
    std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
  }
  // n must not be zero.
  std::size_t Below(std::size_t n) { return static_cast<std::size_t>(Next() % n); }

 private:
  std::uint64_t state_;
};

std::vector<std::string> Words(std::initializer_list<const char*> utf8) {
  std::vector<std::string> out;
  for (const char* w : utf8) out.push_back(cp932::Text(w));
  return out;
}

void AppendNumber(std::string& out, std::uint64_t v) {
  char buf[24];
  const auto r = std::to_chars(buf, buf + sizeof buf, v);
  out.append(buf, r.ptr);
}

// Codes have six digits, or as many as the largest code of the space
// needs: a code that lost its first digit would be another code's twin,
// and the files would change shape above a million codes (nearly every row
// matched, the master mostly repeats) instead of only growing.
int CodeDigits(std::size_t space) {
  int digits = 1;
  // For a space of 1,650,001 the largest code, 1,650,000, gives seven digits; for 5,501 the
  // largest, 5,500, gives four, which is raised to six.
  for (std::size_t largest = space == 0 ? 0 : space - 1; largest >= 10; largest /= 10) ++digits;
  return std::max(digits, 6);
}

void AppendCode(std::string& out, std::size_t code, int digits) {
  out += 'P';
  char buf[24];
  const auto r = std::to_chars(buf, buf + sizeof buf, code);
  const auto written = static_cast<int>(r.ptr - buf);
  // Pads with zeros on the left up to digits: code 42 with six digits becomes P000042, and a code
  // that is already wider is written whole.
  if (written < digits) out.append(static_cast<std::size_t>(digits - written), '0');
  out.append(buf, r.ptr);
}

void WriteFile(const std::string& path, const std::string& bytes) {
  std::ofstream f(path, std::ios::binary | std::ios::trunc);
  f.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  // The stream is checked after the write, so a file that fails to open and a write that fails
  // both throw.
  if (!f) throw std::runtime_error("cannot write " + path);
}

}  // namespace

ReferenceFiles GenerateReferenceFiles(const std::string& dir_utf8, std::size_t rows,
                                      std::uint64_t seed) {
  Rng rng(seed);
  const auto names = Words({"ボールペン", "消しゴム", "ノート", "定規", "ホッチキス", "付箋",
                            "クリップ", "鉛筆", "封筒", "ファイル"});
  const auto colours = Words({"黒", "赤", "青", "緑", "白", "黄"});
  // Three of the eight memos are empty, so about three base rows in eight end with an empty last
  // field.
  const auto memos = Words({"至急", "定期便", "店頭受取", "", "要確認", "返品不可", "", ""});
  const auto makers = Words({"東京文具", "大阪紙工", "名古屋製作所", "札幌商事", "福岡産業"});
  const auto categories = Words({"筆記具", "紙製品", "事務用品", "収納", "雑貨", "文具A", "文具B"});

  // Master: N/2 lines over codes 0 .. N/2 * 1.1; some codes twice, some never.
  const std::size_t master_rows = rows / 2;
  // With rows = 1,000,000 there are 500,000 master lines over a space of 500,000 + 50,000 + 1 =
  // 550,001 codes, so drawn codes repeat, some are never drawn, and base rows drawn from the same
  // space can find no master line.
  const std::size_t code_space = master_rows + master_rows / 10 + 1;
  const int digits = CodeDigits(code_space);
  std::string master = cp932::Text("商品コード,メーカー,分類,単価\r\n");
  master.reserve(master_rows * 40);
  for (std::size_t i = 0; i < master_rows; ++i) {
    AppendCode(master, rng.Below(code_space), digits);
    master += ',';
    master += makers[rng.Below(makers.size())];
    master += ',';
    master += categories[rng.Below(categories.size())];
    master += ',';
    // Unit prices run from 50 to 5,049, base quantities from 1 to 100, and amounts from 100 to
    // 100,099.
    AppendNumber(master, 50 + rng.Below(5000));
    master += "\r\n";
  }

  std::string base = cp932::Text("商品コード,品名,数量,金額,備考\r\n");
  base.reserve(rows * 60);
  for (std::size_t i = 0; i < rows; ++i) {
    AppendCode(base, rng.Below(code_space), digits);
    base += ',';
    base += names[rng.Below(names.size())];
    base += '(';
    base += colours[rng.Below(colours.size())];
    base += ')';
    base += ',';
    AppendNumber(base, 1 + rng.Below(100));
    base += ',';
    AppendNumber(base, 100 + rng.Below(100000));
    base += ',';
    base += memos[rng.Below(memos.size())];
    base += "\r\n";
  }

  // A slash is added unless the folder already ends in one; an empty folder name leaves bare file
  // names.
  const std::string dir = dir_utf8.empty() || dir_utf8.back() == '/' ? dir_utf8 : dir_utf8 + "/";
  WriteFile(dir + "base.csv", base);
  WriteFile(dir + "master.csv", master);
  return {cp932::Text(dir + "base.csv"), cp932::Text(dir + "master.csv"),
          cp932::Text(dir + "out.csv")};
}

void SetUpReferenceJob(const ReferenceFiles& files, bool sort, CGyoumuStore& store) {
  CGyoumuData& job = store.m_data;
  job.Reset();
  job.m_szInputFile = files.base_path;
  job.m_szOutputFile = files.output_path;
  job.m_bInputTitleRow = 1;
  job.m_bInsertTitleRow = 1;
  job.m_bAddHukaItems = 1;
  auto item = [](const char* kind, const char* name_utf8, int pos, int convert) {
    CShuturyokuKoumokuData d;
    d.m_szKind = kind;
    d.m_szItemName = cp932::Text(name_utf8);
    d.m_nItemPos = pos;
    d.m_nConvert = convert;
    return d;
  };
  // Each item name is the title of the column at its position, counting from 1: 商品コード is base
  // column 1, and メーカー is master column 2.
  job.SetOutputItems({item("N", "商品コード", 1, 0), item("N", "品名", 2, 0),
                      item("N", "数量", 3, 0), item("H1", "メーカー", 2, 0),
                      item("H1", "分類", 3, 0), item("O", "連番", 0, 0),
                      item("N", "金額", 4, kConvertFullWidth)});
  job.m_bSort = sort ? 1 : 0;
  if (sort) {
    // 分類 takes only seven values, so the sort meets many ties.
    job.m_szSortKeyName1 = cp932::Text("分類");
    job.m_nSortKeyPos1 = 4;
    job.m_nSortOrder1 = kSortAscending;
  }
  CHukaFileData master;
  master.m_szFileName = files.master_path;
  master.m_bTitleRow = 1;
  // Both files are keyed on their first column, the product code.
  master.m_nBaseKeyPos = 1;
  master.m_nHukaKeyPos = 1;
  // assign drops any additional files already in the store, so the master is the only one.
  store.m_arrHukaFiles.assign(1, master);
}

}  // namespace colvane::bench
