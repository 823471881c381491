/*
 * Checks CMyTool::CheckFileException and CheckArchiveException against tables of cause codes and
 * the CP932 text each one appends to the caller's description. For every known cause with showing
 * turned on, exactly one OK warning titled "Colvane" must be recorded and 0 returned. With showing
 * turned off, no message is recorded and 0 is still returned. Zero and causes outside the tables
 * return 1 and show nothing.
 */
#include <gtest/gtest.h>

#include <string>

#include "support/test_support.h"
#include "util/my_tool.h"

namespace colvane {
namespace {

using test::RecordingUi;
using test::Sjis;

struct CauseCase {
  int cause;
  const char* text;  // UTF-8
};

// Causes run from 1 through 14 without gaps, so 15 is the first unknown cause passed below.
const CauseCase kFileCases[] = {
    {1, ":未定義エラー"},
    {2, ":ファイル未定義"},
    {3, ":不正パス"},
    {4, ":オープン ファイル数超過"},
    {5, ":ファイル アクセス禁止"},
    {6, ":不正ファイル ハンドル使用"},
    {7, ":作業中のカレント ディレクトリの削除不可"},
    {8, ":ディレクトリ フル"},
    {9, ":ファイル ポインタ設定エラー"},
    {10, ":ハードウェア エラー"},
    {11, ":SHARE.EXE 未ロードまたは共有領域ロック済み"},
    {12, ":ロック済み領域のロック要求"},
    {13, ":ディスク フル"},
    {14, ":ファイルの終わりに到達"},
};

// Causes run from 1 through 7, so 8 is the first unknown cause.
const CauseCase kArchiveCases[] = {
    {1, ":特定できないエラーが発生しました。"},
    {2, ":入力用に開いたアーカイブへ書き込もうとしました。"},
    {3, ":オブジェクトの読み込み中にファイルの終わりに到達しました。"},
    {4, ":出力用に開いたアーカイブから読み込もうとしました。"},
    {5, ":ファイル フォーマットが正しくありません。"},
    {6, ":誤った形式のオブジェクトにオブジェクトを読み込もうとしました。"},
    {7, ":クラスのバージョンが異なるオブジェクトを読み込もうとしました。"},
};

using CheckFn = int (*)(int, std::string, int, UiPort&);

void ExpectKnownCausesShown(CheckFn check, const CauseCase* begin, const CauseCase* end) {
  // A description with a double-byte path, so the composed text must be bytes
  // of CP932 throughout.
  const std::string description = Sjis("C:\\表\\月次.dats") + "Open";
  for (const CauseCase* c = begin; c != end; ++c) {
    SCOPED_TRACE(c->cause);
    RecordingUi ui;
    EXPECT_EQ(check(c->cause, description, 1, ui), 0);
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].text, description + Sjis(c->text));
    EXPECT_EQ(ui.messages[0].caption, "Colvane");
    EXPECT_EQ(ui.messages[0].buttons, MsgButtons::kOk);
    EXPECT_EQ(ui.messages[0].icon, MsgIcon::kWarning);

    // A fresh recorder ensures the message from the shown call above does not count here.
    RecordingUi quiet;
    EXPECT_EQ(check(c->cause, description, 0, quiet), 0);
    EXPECT_TRUE(quiet.messages.empty());
  }
}

void ExpectUnknownCausesPass(CheckFn check, int first_unknown) {
  // Zero, both values just past the table, a far value and negatives must all let the caller go
  // on.
  for (int cause : {0, first_unknown, first_unknown + 1, 1000, -1, -14}) {
    SCOPED_TRACE(cause);
    RecordingUi ui;
    EXPECT_EQ(check(cause, "P", 1, ui), 1);
    EXPECT_TRUE(ui.messages.empty());
  }
}

TEST(FailureText, FileCausesAppendTheirTextAndStopTheCaller) {
  ExpectKnownCausesShown(&CMyTool::CheckFileException, std::begin(kFileCases),
                         std::end(kFileCases));
}

TEST(FailureText, ArchiveCausesAppendTheirTextAndStopTheCaller) {
  ExpectKnownCausesShown(&CMyTool::CheckArchiveException, std::begin(kArchiveCases),
                         std::end(kArchiveCases));
}

TEST(FailureText, NoErrorAndCausesOutsideTheTablesLetTheCallerGoOn) {
  ExpectUnknownCausesPass(&CMyTool::CheckFileException, 15);
  ExpectUnknownCausesPass(&CMyTool::CheckArchiveException, 8);
}

TEST(FailureText, ComposesTheStoragesMessageByteForByte) {
  // A job file ending before its item count: path, label, cause, one text.
  RecordingUi ui;
  // The description already joins path and label with no separator, and the expected text adds
  // only the cause text after it.
  CMyTool::CheckArchiveException(3, Sjis("/jobs/月次.dats出力項目数"), 1, ui);
  ASSERT_EQ(ui.messages.size(), 1u);
  // Spelled as raw bytes, the expected prefix does not rest on Sjis for that part.
  EXPECT_EQ(ui.messages[0].text,
            std::string("/jobs/\x8C\x8E\x8E\x9F.dats\x8F\x6F\x97\xCD\x8D\x80\x96\xDA\x90\x94") +
                Sjis(":オブジェクトの読み込み中にファイルの終わりに到達しました。"));
}

}  // namespace
}  // namespace colvane
