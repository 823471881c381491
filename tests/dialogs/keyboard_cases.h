// The keyboard cases every front end must pass alike, over the same job
// folder (three jobs, a base file, one additional file): the window, the
// control focused first, the keys, the control focused afterwards and what
// else must hold. The Qt front end runs them in
// tests/app/keyboard_access_test.cpp, the Win32 one (under Wine) in
// tests/win32/keyboard_test.cpp; each adds the cases only it has.
#pragma once

#include <vector>

#include "app/about_dlg.h"
#include "app/colvane_dlg.h"
#include "dialogs/dialog_template.h"
#include "dialogs/dlg_settei_layout.h"
#include "dialogs/dlg_settei_sort.h"
#include "dialogs/dlg_shousai.h"
#include "job/records.h"
#include "support/test_support.h"

namespace colvane::test {

enum class KeyWindow { kMain, kDetail, kHukaFile, kLayout, kSort, kAbout };

struct Stroke {
  enum Key { kDown, kTab, kEnd, kHome, kReturn, kSpace, kAltLetter } key;
  char letter = 0;  // kAltLetter: the upper-case letter
};

struct KeyCase {
  const char* what;
  KeyWindow window;
  int start;                  // the control focused first; 0: as the window opens
  std::vector<Stroke> keys = {};
  int focus = 0;              // the control focused afterwards; 0: not checked
  int list = 0;               // a list whose selected rows are checked; 0: none
  std::vector<int> selected = {};  // its selected rows
  bool ends = false;          // the window is no longer shown
  int file_requests = -1;     // how often the file chooser was asked; -1: not checked
  std::vector<int> enabled = {};  // controls that must be enabled afterwards
  std::vector<int> disabled = {};  // controls that must be disabled afterwards
};

// The working objects the windows open over, naming a base file and one
// additional file that this writes into `dir`.
inline void WriteKeyWindowFiles(TempDir& dir, CGyoumumeiListData& entry, CGyoumuData& record,
                                std::vector<CHukaFileData>& huka) {
  dir.Write("base.csv", Sjis("コード,品名,数量\r\n1,りんご,3\r\n"));
  dir.Write("price.csv", Sjis("コード,単価\r\n1,100\r\n"));
  record.m_szInputFile = dir.File("base.csv");
  record.m_szOutputFile = dir.File("out.csv");
  record.m_bAddHukaItems = 1;
  CHukaFileData h;
  h.m_szFileName = dir.File("price.csv");
  huka.push_back(h);
  entry.m_szJobName = Sjis("甲");
}

inline std::vector<KeyCase> SharedKeyCases() {
  using L = CDlgSetteiLayout;
  using D = CDlgShousai;
  using S = CDlgSetteiSort;
  using K = Stroke;
  using W = KeyWindow;
  return {
      {.what = "arrow key, then Tab reaches 実行",
       .window = W::kMain,
       .start = 0,
       .keys = {{K::kDown}, {K::kTab}, {K::kTab}, {K::kTab}, {K::kTab}},
       .focus = kIdRunJob,
       .list = kIdJobList,
       .selected = {0}},
      {.what = "End selects the last job",
       .window = W::kMain,
       .start = 0,
       .keys = {{K::kDown}, {K::kEnd}},
       .focus = kIdJobList,
       .list = kIdJobList,
       .selected = {2}},
      {.what = "Home selects the first job, the commands follow",
       .window = W::kMain,
       .start = 0,
       .keys = {{K::kDown}, {K::kEnd}, {K::kHome}},
       .focus = kIdJobList,
       .list = kIdJobList,
       .selected = {0},
       .enabled = {kIdRunJob, kIdChangeJob, kIdDeleteJob}},
      {.what = "Enter on a focused 終了 ends the window",
       .window = W::kMain,
       .start = kIdCancel,
       .keys = {{K::kReturn}},
       .ends = true},
      {.what = "Enter on a focused 参照 opens the chooser",
       .window = W::kDetail,
       .start = CDlgShousai::kIdBrowseInput,
       .keys = {{K::kReturn}},
       .focus = CDlgShousai::kIdBrowseInput,
       .file_requests = 1},
      {.what = "Enter in an edit box moves on",
       .window = W::kDetail,
       .start = CDlgShousai::kIdJobName,
       .keys = {{K::kReturn}},
       .focus = CDlgShousai::kIdInputFile},
      {.what = "Enter on a focused キャンセル cancels",
       .window = W::kHukaFile,
       .start = kIdCancel,
       .keys = {{K::kReturn}},
       .ends = true},
      {.what = "Alt+N goes to the base file's items",
       .window = W::kLayout,
       .start = L::kIdConstant,
       .keys = {{K::kAltLetter, 'N'}},
       .focus = L::kIdBaseList},
      {.what = "Alt+H goes to the additional files' tabs",
       .window = W::kLayout,
       .start = 0,
       .keys = {{K::kAltLetter, 'H'}},
       .focus = L::kIdHukaTab},
      {.what = "Alt+O goes to the other items",
       .window = W::kLayout,
       .start = 0,
       .keys = {{K::kAltLetter, 'O'}},
       .focus = L::kIdSerial},
      {.what = "End in a source list selects its last row",
       .window = W::kLayout,
       .start = L::kIdBaseList,
       .keys = {{K::kEnd}},
       .focus = L::kIdBaseList,
       .list = L::kIdBaseList,
       .selected = {2}},
      {.what = "Home in a source list selects its first row",
       .window = W::kLayout,
       .start = L::kIdBaseList,
       .keys = {{K::kEnd}, {K::kHome}},
       .focus = L::kIdBaseList,
       .list = L::kIdBaseList,
       .selected = {0}},
      {.what = "Enter on a focused 設定 confirms",
       .window = W::kSort,
       .start = kIdConfirm,
       .keys = {{K::kReturn}},
       .ends = true},
      {.what = "Down in the additional-file list enables 変更 and 削除 at once",
       .window = W::kDetail,
       .start = D::kIdHukaList,
       .keys = {{K::kDown}},
       .focus = D::kIdHukaList,
       .list = D::kIdHukaList,
       .selected = {0},
       .enabled = {D::kIdHukaChange, D::kIdHukaDelete}},
      {.what = "Down, then Tab twice reaches 変更 of the additional files",
       .window = W::kDetail,
       .start = D::kIdHukaList,
       .keys = {{K::kDown}, {K::kTab}, {K::kTab}},
       .focus = D::kIdHukaChange},
      {.what = "Space on 第１キー, Tab, Tab reaches its 昇順 though no order is chosen",
       .window = W::kSort,
       .start = S::KeyId(S::kIdUseKey, 0),
       .keys = {{K::kSpace}, {K::kTab}, {K::kTab}},
       .focus = S::KeyId(S::kIdAscending, 0),
       .enabled = {S::KeyId(S::kIdAscending, 0)}},
      {.what = "Down in an order group, then Tab goes on to the next key, the group one stop",
       .window = W::kSort,
       .start = S::KeyId(S::kIdUseKey, 0),
       .keys = {{K::kSpace}, {K::kTab}, {K::kTab}, {K::kDown}, {K::kTab}},
       .focus = S::KeyId(S::kIdUseKey, 1)},
      {.what = "Tab from OK reaches the job folder box of the About box",
       .window = W::kAbout,
       .start = 0,
       .keys = {{K::kTab}},
       .focus = kIdAboutJobFolder},
      {.what = "Enter closes the About box", .window = W::kAbout, .start = 0, .keys = {{K::kReturn}}, .ends = true},
  };
}

// Names a screen reader speaks for controls whose shown texts are alike in
// one window: each tells a listener which one it is. (Before, both 参照
// were "参照", both 選択項目追加 buttons "選択項目追加 >>", the three key
// lists "キー項目を選択して下さい" and the order buttons "昇順に並び替える"
// and "降順に並び替える" three times.)
struct SpokenNameCase {
  KeyWindow window;
  int id;
  const char* name;  // UTF-8
};

inline std::vector<SpokenNameCase> SpokenNameCases() {
  using L = CDlgSetteiLayout;
  using D = CDlgShousai;
  using S = CDlgSetteiSort;
  using W = KeyWindow;
  return {
      {W::kDetail, D::kIdBrowseInput, "ベースファイルの参照"},
      {W::kDetail, D::kIdBrowseOutput, "出力ファイルの参照"},
      {W::kLayout, L::kIdAddBase, "ベースファイルの項目を追加"},
      {W::kLayout, L::kIdAddHuka, "付加ファイルの項目を追加"},
      {W::kSort, S::KeyId(S::kIdKeyList, 0), "第１キーの項目"},
      {W::kSort, S::KeyId(S::kIdKeyList, 1), "第２キーの項目"},
      {W::kSort, S::KeyId(S::kIdKeyList, 2), "第３キーの項目"},
      {W::kSort, S::KeyId(S::kIdAscending, 0), "第１キーを昇順に並び替える"},
      {W::kSort, S::KeyId(S::kIdDescending, 1), "第２キーを降順に並び替える"},
      {W::kSort, S::KeyId(S::kIdAscending, 2), "第３キーを昇順に並び替える"},
      {W::kAbout, kIdAboutJobFolder, "業務フォルダ"},
  };
}

}  // namespace colvane::test
