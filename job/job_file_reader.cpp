// LoadJob and the readers of the four data versions.
#include <string>
#include <string_view>
#include <vector>

#include "job/guarded_values.h"
#include "job/storage_format.h"
#include "job/store.h"

namespace colvane {
namespace {

using namespace storage;

static_assert(kDataVersion == kVersion102, "the store writes the newest version");

bool ReadHukaGroup(GuardedReader& in, std::vector<CHukaFileData>& files) {
  CHukaFileData f;
  if (!(in.Text(kLabelHukaFileName, f.m_szFileName) && in.Int(kLabelHukaTitleRow, f.m_bTitleRow) &&
        in.Int(kLabelBaseKeyPos, f.m_nBaseKeyPos) && in.Int(kLabelHukaKeyPos, f.m_nHukaKeyPos))) {
    return false;
  }
  files.push_back(f);
  return true;
}

bool ReadHukaFiles(GuardedReader& in, const JobFileVersion& v, std::vector<CHukaFileData>& files) {
  // Versions without a count hold exactly one group, used whatever the
  // add-items flag says and even when its path is empty.
  if (!v.huka_count) return ReadHukaGroup(in, files);
  int n = 0;
  if (!in.Int(kLabelHukaCount, n) || !in.Groups(kLabelHukaCount, n, kMinHukaGroupBytes)) {
    return false;
  }
  for (int i = 0; i < n; ++i) {
    if (!ReadHukaGroup(in, files)) return false;
  }
  return true;
}

bool ReadSortKeys(GuardedReader& in, const JobFileVersion& v, CGyoumuData& d) {
  FixedText<kItemNameSize>* names[3] = {&d.m_szSortKeyName1, &d.m_szSortKeyName2,
                                        &d.m_szSortKeyName3};
  int* positions[3] = {&d.m_nSortKeyPos1, &d.m_nSortKeyPos2, &d.m_nSortKeyPos3};
  int* orders[3] = {&d.m_nSortOrder1, &d.m_nSortOrder2, &d.m_nSortOrder3};
  if (!v.sort_and_names) return true;
  if (!in.Int(kLabelSort, d.m_bSort)) return false;
  for (int k = 0; k < 3; ++k) {
    if (!in.Text(kLabelSortKeyName[k], *names[k])) return false;
  }
  for (int k = 0; v.sort_positions && k < 3; ++k) {
    if (!in.Int(kLabelSortKeyPos[k], *positions[k])) return false;
  }
  for (int k = 0; v.sort_orders && k < 3; ++k) {
    if (!in.Int(kLabelSortOrder[k], *orders[k])) return false;
  }
  return true;
}

bool ReadItems(GuardedReader& in, CGyoumuData& d) {
  d.m_arrOutputItems.clear();
  if (!in.Int(kLabelItemCount, d.m_nOutputItemCount) ||
      !in.Groups(kLabelItemCount, d.m_nOutputItemCount, kMinItemGroupBytes)) {
    return false;
  }
  for (int i = 0; i < d.m_nOutputItemCount; ++i) {
    CShuturyokuKoumokuData item;
    if (!(in.Text(kLabelItemKind, item.m_szKind) && in.Text(kLabelItemName, item.m_szItemName) &&
          in.Int(kLabelItemPos, item.m_nItemPos) && in.Int(kLabelConvert, item.m_nConvert))) {
      return false;
    }
    if (item.m_szKind == kOldHukaKind) item.m_szKind = kFirstHukaKind;
    d.m_arrOutputItems.push_back(item);
  }
  return true;
}

bool ReadValues(GuardedReader& in, const JobFileVersion& v, CGyoumuData& d,
                std::vector<CHukaFileData>& files) {
  std::string ignored;
  std::string end_marker;
  return (!v.version_text || in.Text(kLabelDataVersion, ignored)) &&
         in.Text(kLabelJobName, d.m_szJobName) && in.Text(kLabelInputFile, d.m_szInputFile) &&
         in.Int(kLabelInputTitleRow, d.m_bInputTitleRow) &&
         in.Int(kLabelAddHukaItems, d.m_bAddHukaItems) && ReadHukaFiles(in, v, files) &&
         in.Text(kLabelOutputFile, d.m_szOutputFile) &&
         in.Int(kLabelInsertTitleRow, d.m_bInsertTitleRow) && ReadSortKeys(in, v, d) &&
         ReadItems(in, d) && (!v.end_marker || in.Text(kLabelEnd, end_marker));
}

// A reader starts from a reset job, so nothing of the previous job survives
// it; what it read before a failure stays, the rest keeps its defaults.
int ReadJobFile(std::string_view path, const JobFileVersion& v, UiPort& ui, CGyoumuData& d,
                std::vector<CHukaFileData>& files) {
  if (path.empty()) return 0;
  d.Reset();
  files.clear();
  files.shrink_to_fit();
  std::string bytes;
  if (!ReadStoredFile(path, ui, bytes)) return 0;
  GuardedReader in(bytes, path, ui);
  const bool whole = ReadValues(in, v, d, files);
  // The items may have stopped early, or the count may have been negative.
  d.RestoreItemCountInvariant();
  return whole ? 1 : 0;
}

}  // namespace

int CGyoumuStore::LoadJob(std::string_view path) {
  if (path.empty()) return 0;
  // Up to the choice of a reader the store is not touched: a load that fails
  // here leaves the previous job in place.
  std::string bytes;
  if (!ReadStoredFile(path, Ui(), bytes)) return 0;
  std::string version;
  GuardedReader in(bytes, path, Ui());
  if (!in.Text(kLabelDataVersion, version)) return 0;
  // From here the store holds (part of) this file's job, and its data paths
  // are taken from this file's folder.
  loaded_path_ = path;
  if (version == kVersion102) return ReadVer102(path);
  if (version == kVersion101) return ReadVer101(path);
  if (version == kVersion100) return ReadVer100(path);
  return ReadUnversioned(path);
}

int CGyoumuStore::ReadVer102(std::string_view path) {
  return ReadJobFile(path, kLayout102, Ui(), m_data, m_arrHukaFiles);
}

int CGyoumuStore::ReadVer101(std::string_view path) {
  return ReadJobFile(path, kLayout101, Ui(), m_data, m_arrHukaFiles);
}

int CGyoumuStore::ReadVer100(std::string_view path) {
  return ReadJobFile(path, kLayout100, Ui(), m_data, m_arrHukaFiles);
}

int CGyoumuStore::ReadUnversioned(std::string_view path) {
  return ReadJobFile(path, kLayoutUnversioned, Ui(), m_data, m_arrHukaFiles);
}

}  // namespace colvane
