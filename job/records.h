// The records of a job and of the job list. Plain values, copied whole.
#pragma once

#include <string_view>
#include <vector>

#include "job/fixed_text.h"

namespace colvane {

// Field sizes of the stored formats, terminator included.
inline constexpr std::size_t kJobNameSize = 256;
inline constexpr std::size_t kPathSize = 1024;
inline constexpr std::size_t kItemNameSize = 128;
inline constexpr std::size_t kKindSize = 3;

inline constexpr int kMaxHukaFiles = 5;

// Conversion codes of an output item.
inline constexpr int kConvertNone = 0;
inline constexpr int kConvertFullWidth = 1;

// Sort orders; -1 marks a key that is not in use.
inline constexpr int kSortAscending = 0;
inline constexpr int kSortDescending = 1;
inline constexpr int kSortKeyUnused = -1;

// One entry of the job list.
struct CGyoumumeiListData {
  FixedText<kJobNameSize> m_szJobName;
  FixedText<kPathSize> m_szJobFileName;

  friend bool operator==(const CGyoumumeiListData&, const CGyoumumeiListData&) = default;
};

// One output item. Kinds: "N" base column, "H1".."H5" additional-file column,
// "O" other (position 0 serial number, position 1 constant text).
struct CShuturyokuKoumokuData {
  FixedText<kKindSize> m_szKind;
  FixedText<kItemNameSize> m_szItemName;
  int m_nItemPos = 0;
  int m_nConvert = kConvertNone;

  friend bool operator==(const CShuturyokuKoumokuData&, const CShuturyokuKoumokuData&) = default;
};

// One additional file, joined to the base file through two key columns.
struct CHukaFileData {
  FixedText<kPathSize> m_szFileName;
  int m_bTitleRow = 1;
  int m_nBaseKeyPos = 1;
  int m_nHukaKeyPos = 1;

  friend bool operator==(const CHukaFileData&, const CHukaFileData&) = default;
};

// The definition of one job. A default-constructed record is reset.
//
// Invariant: m_nOutputItemCount == m_arrOutputItems.size(). Whoever changes
// the array sets the count in the same step (SetOutputItems does both).
class CGyoumuData {
 public:
  FixedText<kJobNameSize> m_szJobName;
  FixedText<kPathSize> m_szInputFile;
  int m_bInputTitleRow = 1;
  int m_bAddHukaItems = 0;
  FixedText<kPathSize> m_szOutputFile;
  int m_bInsertTitleRow = 1;
  int m_bSort = 0;
  FixedText<kItemNameSize> m_szSortKeyName1;
  FixedText<kItemNameSize> m_szSortKeyName2;
  FixedText<kItemNameSize> m_szSortKeyName3;
  int m_nOutputItemCount = 0;
  int m_nSortKeyPos1 = kSortKeyUnused;
  int m_nSortKeyPos2 = kSortKeyUnused;
  int m_nSortKeyPos3 = kSortKeyUnused;
  int m_nSortOrder1 = kSortAscending;
  int m_nSortOrder2 = kSortAscending;
  int m_nSortOrder3 = kSortAscending;
  std::vector<CShuturyokuKoumokuData> m_arrOutputItems;

  // Every text empty, every other field at its default, no output items.
  void Reset();

  void SetOutputItems(std::vector<CShuturyokuKoumokuData> items);
  void AppendOutputItem(const CShuturyokuKoumokuData& item);
  // Makes the count agree with the items actually present (after a read
  // that stopped early or gave a negative count).
  void RestoreItemCountInvariant();

  friend bool operator==(const CGyoumuData&, const CGyoumuData&) = default;
};

}  // namespace colvane
