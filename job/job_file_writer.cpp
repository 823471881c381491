// SaveJob: the job in the store as a job file of the current data version.
#include <string_view>

#include "job/guarded_values.h"
#include "job/storage_format.h"
#include "job/store.h"
#include "job/stored_writes.h"

namespace colvane {
namespace {

using namespace storage;

bool WriteHukaFiles(GuardedWriter& out, const std::vector<CHukaFileData>& files) {
  if (!out.Int(kLabelHukaCount, static_cast<std::int32_t>(files.size()))) return false;
  for (const CHukaFileData& f : files) {
    if (!(out.Text(kLabelHukaFileName, f.m_szFileName) &&
          out.Int(kLabelHukaTitleRow, f.m_bTitleRow) &&
          out.Int(kLabelBaseKeyPos, f.m_nBaseKeyPos) &&
          out.Int(kLabelHukaKeyPos, f.m_nHukaKeyPos))) {
      return false;
    }
  }
  return true;
}

bool WriteSortKeys(GuardedWriter& out, const CGyoumuData& d) {
  const FixedText<kItemNameSize>* names[3] = {&d.m_szSortKeyName1, &d.m_szSortKeyName2,
                                              &d.m_szSortKeyName3};
  const int positions[3] = {d.m_nSortKeyPos1, d.m_nSortKeyPos2, d.m_nSortKeyPos3};
  const int orders[3] = {d.m_nSortOrder1, d.m_nSortOrder2, d.m_nSortOrder3};
  if (!out.Int(kLabelSort, d.m_bSort)) return false;
  for (int k = 0; k < 3; ++k) {
    if (!out.Text(kLabelSortKeyName[k], *names[k])) return false;
  }
  for (int k = 0; k < 3; ++k) {
    if (!out.Int(kLabelSortKeyPos[k], positions[k])) return false;
  }
  for (int k = 0; k < 3; ++k) {
    if (!out.Int(kLabelSortOrder[k], orders[k])) return false;
  }
  return true;
}

bool WriteItems(GuardedWriter& out, const std::vector<CShuturyokuKoumokuData>& items) {
  // The count written is the number of items that follow, so the file always
  // reads back whole even if a caller broke the record's invariant.
  if (!out.Int(kLabelItemCount, static_cast<std::int32_t>(items.size()))) return false;
  for (const CShuturyokuKoumokuData& item : items) {
    if (!(out.Text(kLabelItemKind, item.m_szKind) && out.Text(kLabelItemName, item.m_szItemName) &&
          out.Int(kLabelItemPos, item.m_nItemPos) && out.Int(kLabelConvert, item.m_nConvert))) {
      return false;
    }
  }
  return true;
}

}  // namespace

bool WriteJobValues(const CGyoumuStore& store, GuardedWriter& out) {
  const CGyoumuData& d = store.m_data;
  return out.Text(kLabelDataVersion, store.m_strDataVersion) &&
         out.Text(kLabelJobName, d.m_szJobName) && out.Text(kLabelInputFile, d.m_szInputFile) &&
         out.Int(kLabelInputTitleRow, d.m_bInputTitleRow) &&
         out.Int(kLabelAddHukaItems, d.m_bAddHukaItems) &&
         WriteHukaFiles(out, store.m_arrHukaFiles) &&
         out.Text(kLabelOutputFile, d.m_szOutputFile) &&
         out.Int(kLabelInsertTitleRow, d.m_bInsertTitleRow) && WriteSortKeys(out, d) &&
         WriteItems(out, d.m_arrOutputItems) && out.Text(kLabelEnd, kEndMarker);
}

int CGyoumuStore::SaveJob(std::string_view path) {
  if (path.empty()) return 0;
  GuardedWriter out(path, Ui());
  if (!out.Open()) return 0;
  // A write that stopped leaves the old file as it was: nothing is committed.
  if (!WriteJobValues(*this, out) || !out.Commit()) return 0;
  loaded_path_ = std::string(path);
  return 1;
}

}  // namespace colvane
