// The stored forms of a job and of the job list: version texts, the labels
// that name each value in a failure message, and which values each data
// version holds. The readers and the writers take all of it from here.
//
// Job file, in file order (a reader finds every value by its position):
//    1 data version            string   "Ver1.02" | "Ver1.01" | "Ver1.00" | absent
//    2 job name                string
//    3 base file path          string
//    4 base file title row     integer
//    5 add additional items    integer
//    6 additional files n      integer  only "Ver1.02"; older versions hold
//                                       exactly one group 7, without n
//    7 n groups: path string, title row, base key column, additional key column
//    8 output file path        string
//    9 insert title row        integer
//   10 sort                    integer  not in the unversioned form
//   11-13 sort key names       strings  not in the unversioned form
//   14-16 sort key positions   integers "Ver1.02" and "Ver1.01"
//   17-19 sort key orders      integers "Ver1.02" only
//   20 output items m          integer
//   21 m groups: kind string, item name string, position, conversion
//   22 end marker              string "end"; not in the unversioned form;
//                                       whatever follows it is ignored
//
// Job list file: the number of jobs N, then N groups of job name and job
// file path (strings); no version and no end marker.
//
// Labels are UTF-8 here and become CP932 where a message is composed.
#pragma once

#include <cstddef>
#include <string_view>

#include "platform/files/archive.h"

namespace colvane::storage {

inline constexpr std::string_view kVersion102 = "Ver1.02";
inline constexpr std::string_view kVersion101 = "Ver1.01";
inline constexpr std::string_view kVersion100 = "Ver1.00";
inline constexpr std::string_view kEndMarker = "end";
// The single-letter kind of old files that stands for the first additional file.
inline constexpr std::string_view kOldHukaKind = "H";
inline constexpr std::string_view kFirstHukaKind = "H1";

// The open itself, for the messages of a file that cannot be opened.
inline constexpr std::string_view kLabelOpen = "Open";
// The last bytes going to the file and the file taking its name: the one
// step that has no value of its own to name.
inline constexpr std::string_view kLabelClose = "Close";

// Job file values.
inline constexpr std::string_view kLabelDataVersion = "データバージョン";
inline constexpr std::string_view kLabelJobName = "業務名";
inline constexpr std::string_view kLabelInputFile = "入力ファイル名";
inline constexpr std::string_view kLabelInputTitleRow = "入力ファイルの1行目をタイトルとして扱う";
inline constexpr std::string_view kLabelAddHukaItems = "付加ファイルチェック";
inline constexpr std::string_view kLabelHukaCount = "付加ファイル数";
inline constexpr std::string_view kLabelHukaFileName = "付加ファイル名";
inline constexpr std::string_view kLabelHukaTitleRow = "付加ファイルの1行目をタイトルとして扱う";
inline constexpr std::string_view kLabelBaseKeyPos = "付加作業時のキー項目(入力ファイル)";
inline constexpr std::string_view kLabelHukaKeyPos = "付加作業時のキー項目(出力ファイル)";
inline constexpr std::string_view kLabelOutputFile = "出力ファイル名";
inline constexpr std::string_view kLabelInsertTitleRow =
    "出力ファイルの1行目に入力ファイルのタイトルを挿入する";
inline constexpr std::string_view kLabelSort = "ソートする";
// Key 1's digit is full-width, keys 2 and 3 have ASCII digits.
inline constexpr std::string_view kLabelSortKeyName[3] = {"ソート出力項目１", "ソート出力項目2",
                                                          "ソート出力項目3"};
inline constexpr std::string_view kLabelSortKeyPos[3] = {
    "ソート出力項目アイテム位置1", "ソート出力項目アイテム位置2", "ソート出力項目アイテム位置3"};
inline constexpr std::string_view kLabelSortOrder[3] = {
    "ソート出力項目順序1", "ソート出力項目順序2", "ソート出力項目順序3"};
inline constexpr std::string_view kLabelItemCount = "出力項目数";
inline constexpr std::string_view kLabelItemKind = "出力項目の種別";
inline constexpr std::string_view kLabelItemName = "出力項目";
inline constexpr std::string_view kLabelItemPos = "アイテム位置";
inline constexpr std::string_view kLabelConvert = "データ変換";
inline constexpr std::string_view kLabelEnd = "end";

// Job list values.
inline constexpr std::string_view kLabelJobCount = "項目数";
inline constexpr std::string_view kLabelListJobName = "業務名";
inline constexpr std::string_view kLabelListJobFile = "業務ファイル名";

// The fewest bytes a group can take: a count that the rest of a file cannot
// hold is damage, refused before anything is allocated for it.
inline constexpr std::size_t kMinHukaGroupBytes = archive::kMinStringBytes + 3 * archive::kIntBytes;
inline constexpr std::size_t kMinItemGroupBytes =
    2 * archive::kMinStringBytes + 2 * archive::kIntBytes;
inline constexpr std::size_t kMinJobListGroupBytes = 2 * archive::kMinStringBytes;

// Which values a data version holds; absent ones keep their reset defaults.
struct JobFileVersion {
  bool version_text;       // value 1
  bool huka_count;         // value 6 (else exactly one group 7)
  bool sort_and_names;     // values 10 to 13
  bool sort_positions;     // values 14 to 16
  bool sort_orders;        // values 17 to 19
  bool end_marker;         // value 22
};

inline constexpr JobFileVersion kLayout102{true, true, true, true, true, true};
inline constexpr JobFileVersion kLayout101{true, false, true, true, false, true};
inline constexpr JobFileVersion kLayout100{true, false, true, false, false, true};
inline constexpr JobFileVersion kLayoutUnversioned{false, false, false, false, false, false};

}  // namespace colvane::storage
