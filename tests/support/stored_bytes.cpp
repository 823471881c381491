/*
 * Builds stored bytes value by value. Int and Str append to one byte string and record, through
 * Note, each value's span and label, which LabelAt searches to name the value holding an offset.
 * JobFile and JobList lay out whole files from the record types, with the fields chosen by
 * version. RichJob, RichHukaFiles and Example82Bytes give fixed inputs for round-trip and format
 * tests.
 */
#include "support/stored_bytes.h"

#include <stdexcept>

#include "support/test_support.h"

namespace colvane::test {

void Bytes::Note(std::size_t begin, std::string_view label) {
  // A mark runs from begin to the current end, so a call made right after appending covers exactly
  // what was just written.
  marks_.push_back({begin, bytes_.size(), std::string(label)});
}

Bytes& Bytes::Int(std::int32_t v, std::string_view label) {
  const std::size_t begin = bytes_.size();
  const auto u = static_cast<std::uint32_t>(v);
  // Little-endian two's complement through the unsigned cast: 258 gives 02 01 00 00, and -1 gives
  // FF FF FF FF.
  for (int i = 0; i < 4; ++i) bytes_.push_back(static_cast<char>((u >> (8 * i)) & 0xFF));
  Note(begin, label);
  return *this;
}

Bytes& Bytes::Str(std::string_view cp932, std::string_view label) {
  const std::size_t begin = bytes_.size();
  const std::size_t n = cp932.size();
  if (n >= 0xFFFE) throw std::logic_error("fixture strings stay below 65534 bytes");
  // Lengths below 255 take one byte; 255 and up take FF, then the low and high length bytes, so
  // 300 (0x012C) becomes FF 2C 01.
  if (n < 0xFF) {
    bytes_.push_back(static_cast<char>(n));
  } else {
    bytes_.push_back('\xFF');
    bytes_.push_back(static_cast<char>(n & 0xFF));
    bytes_.push_back(static_cast<char>(n >> 8));
  }
  bytes_.append(cp932);
  Note(begin, label);
  return *this;
}

// Raw bytes get no mark, so LabelAt throws for an offset inside them.
Bytes& Bytes::Raw(std::string_view bytes) {
  bytes_.append(bytes);
  return *this;
}

std::string Bytes::LabelAt(std::size_t offset) const {
  // The first mark that contains the offset wins; an offset past the end matches none.
  for (const Mark& m : marks_) {
    if (offset >= m.begin && offset < m.end) return m.label;
  }
  throw std::logic_error("offset outside every value");
}

namespace {

void HukaGroup(Bytes& b, const CHukaFileData& f) {
  b.Str(f.m_szFileName, "付加ファイル名")
      .Int(f.m_bTitleRow, "付加ファイルの1行目をタイトルとして扱う")
      .Int(f.m_nBaseKeyPos, "付加作業時のキー項目(入力ファイル)")
      .Int(f.m_nHukaKeyPos, "付加作業時のキー項目(出力ファイル)");
}

}  // namespace

Bytes JobFile(JobVersion version, const CGyoumuData& d, const std::vector<CHukaFileData>& files) {
  Bytes b;
  const char* version_text = version == JobVersion::k102   ? "Ver1.02"
                             : version == JobVersion::k101 ? "Ver1.01"
                             : version == JobVersion::k100 ? "Ver1.00"
                                                           : nullptr;
  // kUnversioned has no version text, so its file starts directly with the job name.
  if (version_text) b.Str(version_text, "データバージョン");
  b.Str(d.m_szJobName, "業務名")
      .Str(d.m_szInputFile, "入力ファイル名")
      .Int(d.m_bInputTitleRow, "入力ファイルの1行目をタイトルとして扱う")
      .Int(d.m_bAddHukaItems, "付加ファイルチェック");
  if (version == JobVersion::k102) {
    b.Int(static_cast<std::int32_t>(files.size()), "付加ファイル数");
    for (const auto& f : files) HukaGroup(b, f);
  } else {
    // Versions before 1.02 hold exactly one group and no count: a default-constructed group is
    // written when files is empty, and any files past the first are left out.
    HukaGroup(b, files.empty() ? CHukaFileData{} : files[0]);
  }
  b.Str(d.m_szOutputFile, "出力ファイル名")
      .Int(d.m_bInsertTitleRow, "出力ファイルの1行目に入力ファイルのタイトルを挿入する");
  // By version: the sort flag and key names appear in all but unversioned, key positions from 1.01
  // on, and sort orders only in 1.02. So after its key names a Ver1.00 file goes straight to the
  // item count.
  if (version != JobVersion::kUnversioned) {
    b.Int(d.m_bSort, "ソートする")
        .Str(d.m_szSortKeyName1, "ソート出力項目１")
        .Str(d.m_szSortKeyName2, "ソート出力項目2")
        .Str(d.m_szSortKeyName3, "ソート出力項目3");
  }
  if (version == JobVersion::k102 || version == JobVersion::k101) {
    b.Int(d.m_nSortKeyPos1, "ソート出力項目アイテム位置1")
        .Int(d.m_nSortKeyPos2, "ソート出力項目アイテム位置2")
        .Int(d.m_nSortKeyPos3, "ソート出力項目アイテム位置3");
  }
  if (version == JobVersion::k102) {
    b.Int(d.m_nSortOrder1, "ソート出力項目順序1")
        .Int(d.m_nSortOrder2, "ソート出力項目順序2")
        .Int(d.m_nSortOrder3, "ソート出力項目順序3");
  }
  b.Int(static_cast<std::int32_t>(d.m_arrOutputItems.size()), "出力項目数");
  for (const auto& item : d.m_arrOutputItems) {
    b.Str(item.m_szKind, "出力項目の種別")
        .Str(item.m_szItemName, "出力項目")
        .Int(item.m_nItemPos, "アイテム位置")
        .Int(item.m_nConvert, "データ変換");
  }
  if (version != JobVersion::kUnversioned) b.Str("end", "end");
  return b;
}

Bytes JobList(const std::vector<CGyoumumeiListData>& entries) {
  Bytes b;
  b.Int(static_cast<std::int32_t>(entries.size()), "項目数");
  for (const auto& e : entries) {
    b.Str(e.m_szJobName, "業務名").Str(e.m_szJobFileName, "業務ファイル名");
  }
  return b;
}

// Every field is off its default: a 200-byte item name, a negative position, INT_MAX as the
// conversion, a sort order of -1, and both drive-letter and slash paths.
CGyoumuData RichJob() {
  CGyoumuData d;
  d.m_szJobName = Sjis("月次集計");
  d.m_szInputFile = Sjis("C:\\データ\\売上表.csv");
  d.m_bInputTitleRow = 0;
  d.m_bAddHukaItems = 1;
  d.m_szOutputFile = Sjis("/srv/出力/結果.csv");
  d.m_bInsertTitleRow = 0;
  d.m_bSort = 1;
  d.m_szSortKeyName1 = Sjis("得意先");
  d.m_szSortKeyName2 = Sjis("金額");
  d.m_szSortKeyName3 = "";
  d.m_nSortKeyPos1 = 2;
  d.m_nSortKeyPos2 = 0;
  d.m_nSortKeyPos3 = -1;
  d.m_nSortOrder1 = 1;
  d.m_nSortOrder2 = 0;
  d.m_nSortOrder3 = -1;
  d.SetOutputItems({
      {"N", Sjis("金額"), 3, 1},
      {"O", Sjis("連番"), 0, 0},
      {"H2", Sjis("得意先名"), 12, 0},
      {"O", "", 1, 0},
      {"H1", std::string(200, 'x'), -7, 2147483647},
  });
  return d;
}

std::vector<CHukaFileData> RichHukaFiles() {
  // The 300-byte name takes Str's FF form, while RichJob's 200-byte item name stays in the
  // one-byte form.
  return {
      {Sjis("C:\\表\\得意先.csv"), 1, 2, 3},
      {std::string(300, 'p'), 0, -1, 2147483647},
  };
}

std::string Example82Bytes() {
  static const unsigned char kBytes[] = {
      0x07, 0x56, 0x65, 0x72, 0x31, 0x2E, 0x30, 0x32,        // "Ver1.02"
      0x00,                                                  // job name
      0x08, 0x43, 0x3A, 0x5C, 0x61, 0x2E, 0x63, 0x73, 0x76,  // C:\a.csv
      0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,        // title row, add items
      0x00, 0x00, 0x00, 0x00,                                // no additional files
      0x08, 0x43, 0x3A, 0x5C, 0x62, 0x2E, 0x63, 0x73, 0x76,  // C:\b.csv
      0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,        // title row, sort
      0x00, 0x00, 0x00,                                      // three key names
      0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF,  // positions
      0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,  // orders
      0x00, 0x00, 0x00, 0x00,                                                  // no output items
      0x03, 0x65, 0x6E, 0x64,                                                  // "end"
  };
  // Any edit to the table that changes its length fails to compile here.
  static_assert(sizeof kBytes == 82);
  return std::string(reinterpret_cast<const char*>(kBytes), sizeof kBytes);
}

}  // namespace colvane::test
