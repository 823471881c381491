// Pictures of every window of colvane.exe as the system's own dialog
// manager draws them (under Wine on the build machine): the main window
// over three jobs, the About box, the job detail, additional-file, layout
// and sort dialogs, and 業務の確認. Writes one BMP per window into the folder
// it is given; scripts/screenshots.sh windows turns them into PNGs.
//   colvane_win32_screenshots OUTPUT_FOLDER
#include <windows.h>

#include <commctrl.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/about_dlg.h"
#include "app/colvane_dlg.h"
#include "dialogs/dlg_kakunin.h"
#include "dialogs/dlg_settei_huka_file.h"
#include "dialogs/dlg_settei_layout.h"
#include "dialogs/dlg_settei_sort.h"
#include "dialogs/dlg_shousai.h"
#include "dialogs/win32/win32_dialog_host.h"
#include "dialogs/win32/win32_front_end.h"
#include "job/store.h"
#include "run/run_history_row.h"
#include "platform/system/terminal.h"
#include "support/test_support.h"
#include "tests/win32/win32_test_util.h"
#include "tests/win32/win32_ui.h"

namespace colvane::win32 {
namespace {

using test::OutputItem;
using test::Sjis;

// Lets the windows paint (and the X server catch up) before a picture.
void Settle() {
  for (int i = 0; i < 10; ++i) {
    Pump();
    ::Sleep(50);
  }
}

// The window as it is on the screen, frame and caption included.
bool SaveWindow(HWND hwnd, const std::filesystem::path& file) {
  ::SetForegroundWindow(hwnd);
  ::RedrawWindow(hwnd, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN | RDW_FRAME);
  Settle();
  RECT r{};
  ::GetWindowRect(hwnd, &r);
  const int w = r.right - r.left;
  const int h = r.bottom - r.top;
  const HDC screen = ::GetDC(nullptr);
  const HDC memory = ::CreateCompatibleDC(screen);
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  info.bmiHeader.biWidth = w;
  info.bmiHeader.biHeight = h;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 24;
  info.bmiHeader.biCompression = BI_RGB;
  void* bits = nullptr;
  const HBITMAP bitmap = ::CreateDIBSection(screen, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  const HGDIOBJ old = ::SelectObject(memory, bitmap);
  ::BitBlt(memory, 0, 0, w, h, screen, r.left, r.top, SRCCOPY);
  ::GdiFlush();
  const DWORD stride = static_cast<DWORD>((w * 3 + 3) & ~3);
  BITMAPFILEHEADER header{};
  header.bfType = 0x4D42;
  header.bfOffBits = sizeof(BITMAPFILEHEADER) + sizeof(BITMAPINFOHEADER);
  header.bfSize = header.bfOffBits + stride * static_cast<DWORD>(h);
  std::ofstream out(file, std::ios::binary);
  out.write(reinterpret_cast<const char*>(&header), sizeof header);
  out.write(reinterpret_cast<const char*>(&info.bmiHeader), sizeof info.bmiHeader);
  out.write(static_cast<const char*>(bits), static_cast<std::streamsize>(stride * static_cast<DWORD>(h)));
  ::SelectObject(memory, old);
  ::DeleteObject(bitmap);
  ::DeleteDC(memory);
  ::ReleaseDC(nullptr, screen);
  const bool ok = out.good();
  std::printf("%s %s\n", ok ? "wrote" : "could not write", file.string().c_str());
  return ok;
}

int Run(const std::filesystem::path& out) {
  test::TempDir dir;
  // A few rows, for 業務の確認 to show.
  dir.Write("売上明細.csv", Sjis("伝票番号,日付,得意先コード,商品コード,数量,単価,金額,担当者コード,備考\r\n"
                                 "1001,2024/04/01,C01,P01,3,1200,3600,S1,\r\n"
                                 "1002,2024/04/02,C02,P02,1,800,800,S2,至急\r\n"
                                 "1003,2024/04/02,C01,P03,5,300,1500,S1,\r\n"
                                 // a customer code written full-width: 業務の確認 tells it
                                 "1004,2024/04/03,Ｃ０２,P01,2,1200,2400,S2,\r\n"));
  dir.Write("得意先マスタ.csv", Sjis("得意先コード,得意先名,住所,電話番号\r\n"
                                     "C01,山田商店,東京都,03-0000-0001\r\n"
                                     "C02,佐藤物産,大阪府,06-0000-0002\r\n"));
  dir.Write("商品マスタ.csv", Sjis("商品コード,商品名,分類\r\nP01,りんご,果物\r\nP02,みかん,果物\r\n"));

  CGyoumuData job;
  job.m_szJobName = Sjis("月次売上");
  job.m_szInputFile = dir.File("売上明細.csv");
  job.m_szOutputFile = dir.File("売上レポート.csv");
  job.m_bAddHukaItems = 1;
  std::vector<CHukaFileData> huka_files;
  for (const char* name : {"得意先マスタ.csv", "商品マスタ.csv"}) {
    CHukaFileData huka;
    huka.m_szFileName = dir.File(name);
    huka.m_nBaseKeyPos = huka_files.empty() ? 3 : 4;
    huka_files.push_back(huka);
  }
  job.SetOutputItems({OutputItem("O", 0, "連番"), OutputItem("N", 1, "伝票番号"),
                      OutputItem("N", 2, "日付"), OutputItem("N", 3, "得意先コード"),
                      OutputItem("H1", 2, "得意先名"), OutputItem("N", 4, "商品コード"),
                      OutputItem("H2", 2, "商品名"), OutputItem("N", 5, "数量", 1),
                      OutputItem("N", 7, "金額", 1)});
  job.m_bSort = 1;
  job.m_szSortKeyName1 = Sjis("日付");
  job.m_nSortKeyPos1 = 2;  // the output item 日付
  job.m_nSortOrder1 = kSortAscending;

  // A job folder with three jobs.
  {
    test::RecordingUi quiet;
    CGyoumuStore store(dir.Dir(), quiet);
    for (const char* name : {"月次売上", "得意先別売上", "商品マスタ確認"}) {
      CGyoumumeiListData entry;
      entry.m_szJobName = Sjis(name);
      entry.m_szJobFileName = store.JobFilePathFor(entry.m_szJobName);
      store.m_arrJobList.push_back(entry);
    }
    store.WriteJobList();
    // The first job's file, for 業務の確認.
    store.m_data = job;
    store.m_arrHukaFiles = huka_files;
    store.SaveJob(store.m_arrJobList[0].m_szJobFileName);
    // Three runs, so that 業務の確認 has the job's last runs to show.
    store.LoadJob(store.m_arrJobList[0].m_szJobFileName);
    for (int i = 0; i < 3; ++i) {
      double seconds = 0;
      FileCause history_cause = kFileNone;
      RunAndRecord(store, quiet, RunOptions{}, nullptr, seconds, history_cause);
    }
  }

  ScriptedWin32Ui ui;
  bool ok = true;
  {
    CColvaneDlg main(dir.Dir(), ui);
    main.Create();
    main.Host().Show();
    main.JobList().SelectRow(1);
    main.UpdateJobButtons();
    ok &= SaveWindow(WindowOfDialog(main), out / "main-selected.bmp");
    CAboutDlg about(dir.Dir(), ui, &main);
    about.Create();
    about.Host().Show();
    ok &= SaveWindow(WindowOfDialog(about), out / "about.bmp");
  }
  {
    CGyoumumeiListData entry;
    entry.m_szJobName = Sjis("月次売上");
    CDlgShousai shousai(&entry, &job, &huka_files, dir.Dir(), ui);
    shousai.m_strCaption = Sjis("変更処理");
    shousai.Create();
    shousai.Host().Show();
    ok &= SaveWindow(WindowOfDialog(shousai), out / "shousai.bmp");
  }
  {
    CHukaFileData huka = huka_files[0];
    CDlgSetteiHukaFile dialog(&huka, Sjis("伝票番号,日付,得意先コード,商品コード"), ui);
    dialog.Create();
    dialog.Host().Show();
    ok &= SaveWindow(WindowOfDialog(dialog), out / "huka-file.bmp");
  }
  {
    CDlgSetteiLayout layout(&job, &huka_files, ui);
    layout.Create();
    layout.Host().Show();
    ok &= SaveWindow(WindowOfDialog(layout), out / "layout.bmp");
  }
  {
    test::RecordingUi quiet;
    CGyoumuStore store(dir.Dir(), quiet);
    store.ReadJobList();
    CDlgKakunin kakunin(dir.Dir(), store.m_arrJobList.at(0), ui);
    kakunin.Create();
    kakunin.Host().Show();
    // Its timer shows the work as it goes; the picture is of the end.
    for (int i = 0; i < 2000 && !kakunin.Finished(); ++i) {
      Pump();
      ::Sleep(10);
    }
    ok &= SaveWindow(WindowOfDialog(kakunin), out / "kakunin.bmp");
  }
  {
    CDlgSetteiSort sort(&job, ui);
    sort.Create();
    sort.Host().Show();
    ok &= SaveWindow(WindowOfDialog(sort), out / "sort.bmp");
  }
  return ok ? 0 : 1;
}

}  // namespace
}  // namespace colvane::win32

int main(int argc, char** argv) {
  const std::vector<std::string> args = colvane::Utf8Arguments(argc, argv);
  if (args.size() != 2) {
    std::fprintf(stderr, "usage: colvane_win32_screenshots OUTPUT_FOLDER\n");
    return 2;
  }
  colvane::win32::Win32FrontEnd::RegisterControlClasses();
  return colvane::win32::Run(colvane::test::Utf8Path(args[1]));
}
