/*
 * Checks the conversion between an additional-file record and its four row texts (file name,
 * title-row flag, base key position, additional key position), one way, the other, and both in
 * turn.
 */
#include <gtest/gtest.h>

#include <string>

#include "dialogs/huka_rows.h"
#include "support/test_support.h"

namespace colvane {
namespace {

using test::Sjis;

TEST(HukaRowsTest, RowTextsOfAnElement) {
  CHukaFileData data;
  data.m_szFileName = Sjis("C:\\表\\付加.csv");
  data.m_bTitleRow = 1;
  data.m_nBaseKeyPos = 3;
  data.m_nHukaKeyPos = -2;
  EXPECT_EQ(HukaRowFromData(data),
            (HukaRowTexts{Sjis("C:\\表\\付加.csv"), "TRUE", "3", "-2"}));
  data.m_bTitleRow = 0;
  EXPECT_EQ(HukaRowFromData(data)[1], "FALSE");
  data.m_bTitleRow = 2;  // only 1 counts as on
  EXPECT_EQ(HukaRowFromData(data)[1], "FALSE");
}

TEST(HukaRowsTest, ElementRebuiltFromRowTexts) {
  struct Case {
    HukaRowTexts row;
    int title, base, huka;
  };
  // Each number is read from its leading digits after blanks, so " 7" gives 7, "3x" gives 3 and an
  // empty text gives 0; the flag comes out 1 only for exactly TRUE.
  const Case cases[] = {
      {{"a.csv", "TRUE", "1", "2"}, 1, 1, 2},
      {{"a.csv", "FALSE", "0", "0"}, 0, 0, 0},
      {{"a.csv", "true", " 7", "3x"}, 0, 7, 3},  // only the exact text TRUE
      {{"a.csv", "TRUE ", "", "-5"}, 0, 0, -5},
  };
  for (const auto& c : cases) {
    const CHukaFileData data = HukaDataFromRow(c.row);
    EXPECT_EQ(data.m_szFileName.str(), "a.csv");
    EXPECT_EQ(data.m_bTitleRow, c.title) << c.row[1];
    EXPECT_EQ(data.m_nBaseKeyPos, c.base) << c.row[2];
    EXPECT_EQ(data.m_nHukaKeyPos, c.huka) << c.row[3];
  }
}

TEST(HukaRowsTest, RoundTripKeepsEveryField) {
  CHukaFileData data;
  data.m_szFileName = Sjis("/データ/売上.csv");
  data.m_bTitleRow = 0;
  data.m_nBaseKeyPos = 12;
  // A nine-digit position, still within int, must come back unchanged through its text.
  data.m_nHukaKeyPos = 999999999;
  EXPECT_EQ(HukaDataFromRow(HukaRowFromData(data)), data);
}

}  // namespace
}  // namespace colvane
