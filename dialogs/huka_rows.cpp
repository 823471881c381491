#include "dialogs/huka_rows.h"

#include "util/my_tool.h"

namespace colvane {

HukaRowTexts HukaRowFromData(const CHukaFileData& data) {
  return {data.m_szFileName.str(), data.m_bTitleRow == 1 ? "TRUE" : "FALSE",
          std::to_string(data.m_nBaseKeyPos), std::to_string(data.m_nHukaKeyPos)};
}

CHukaFileData HukaDataFromRow(const HukaRowTexts& row) {
  CHukaFileData data;
  data.m_szFileName = row[0];
  data.m_bTitleRow = row[1] == "TRUE" ? 1 : 0;
  data.m_nBaseKeyPos = CMyTool::ToInt(row[2]);
  data.m_nHukaKeyPos = CMyTool::ToInt(row[3]);
  return data;
}

}  // namespace colvane
