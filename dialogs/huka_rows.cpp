/*
 * Converts an additional file's record to and from the four texts of its list row. It also counts
 * the output items that read additional-file columns, so the drop question can name that number.
 */
#include "dialogs/huka_rows.h"

#include <algorithm>

#include "job/item_kind.h"
#include "platform/text/cp932.h"
#include "util/my_tool.h"

namespace colvane {

HukaRowTexts HukaRowFromData(const CHukaFileData& data) {
  return {data.m_szFileName.str(), data.m_bTitleRow == 1 ? "TRUE" : "FALSE",
          std::to_string(data.m_nBaseKeyPos), std::to_string(data.m_nHukaKeyPos)};
}

CHukaFileData HukaDataFromRow(const HukaRowTexts& row) {
  CHukaFileData data;
  data.m_szFileName = row[0];
  // Any text but exactly "TRUE", "true" included, clears the flag.
  data.m_bTitleRow = row[1] == "TRUE" ? 1 : 0;
  data.m_nBaseKeyPos = CMyTool::ToInt(row[2]);
  data.m_nHukaKeyPos = CMyTool::ToInt(row[3]);
  return data;
}

int CountItemsOfAdditionalFiles(const CGyoumuData& job) {
  // Only the first m_nOutputItemCount items count, limited to the items held and to zero when
  // negative; e.g. a count of 5 with 3 items reads 3.
  const std::size_t count =
      std::min(job.m_arrOutputItems.size(), static_cast<std::size_t>(std::max(job.m_nOutputItemCount, 0)));
  int used = 0;
  for (std::size_t i = 0; i < count; ++i) {
    const CShuturyokuKoumokuData& item = job.m_arrOutputItems[i];
    if (ParseItemKind(item.m_szKind.view(), item.m_nItemPos).source == ItemSourceKind::kAdditional) ++used;
  }
  return used;
}

std::string HukaDropQuestion(int items) {
  return cp932::Text("レイアウト設定の " + std::to_string(items) +
                     " 項目が付加ファイルの項目を使っています。\r\n"
                     "付加ファイルを使わない設定にすると、これらの項目の付加ファイルはなくなります。よろしいですか？");
}

}  // namespace colvane
