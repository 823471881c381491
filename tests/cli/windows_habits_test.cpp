// colvane-cli.exe as Windows users use it: batch files that loop over list,
// text redirected to files and pipes, arguments quoted the Windows way,
// files another program holds open, and Ctrl+C in the console.
#include <windows.h>

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "cli_fixture.h"
#include "platform/files/temp_name.h"
#include "support/cli_runner_win.h"

namespace colvane::test {
namespace {

namespace fs = std::filesystem;

std::wstring WideOf(const std::string& utf8) { return Utf8Path(utf8).wstring(); }

// Two jobs, each from its own base file in the job folder to its own output.
class WindowsHabitsTest : public CliTest {
 protected:
  void SetUp() override {
    ASSERT_EQ(GetACP(), 932u) << "run under a Japanese locale (LC_ALL=ja_JP.UTF-8), as "
                                 "the tests of the Windows build are";
    AddJob("本社 売上", "本社.csv", "本社出力.csv", "伝票,数量\r\n1,5\r\n2,7\r\n");
    AddJob("支店売上", "支店.csv", "支店出力.csv", "伝票,数量\r\n3,9\r\n");
    WriteList({{"本社 売上", "本社 売上.dats"}, {"支店売上", "支店売上.dats"}});
  }
  void AddJob(const std::string& name, const std::string& input, const std::string& output,
              const std::string& text) {
    WriteSjis(input, text);
    JobFileSpec job;
    job.input_file = SjisPath(input);
    job.output_file = SjisPath(output);
    job.items = {{"N", Sjis("伝票"), 1, 0}, {"N", Sjis("数量"), 2, 0}};
    dir_.Write(name + ".dats", JobFileBytes(job));
  }
};

TEST_F(WindowsHabitsTest, TextToAFileIsInTheAnsiCodePageWithCrLfAndJsonStaysUtf8) {
  CliResult r = RunCli({"list", "--dir", DirArg()});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.raw_out, Sjis("本社 売上\r\n支店売上\r\n"));

  r = RunCli({"show", "--dir", DirArg(), "支店売上"});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_NE(r.raw_out.find(Sjis("支店売上") + "\r\n"), std::string::npos) << r.out;
  EXPECT_EQ(r.raw_out.find("\n"), r.raw_out.find("\r\n") + 1) << "every line ends in CR LF";

  r = RunCli({"show", "--json", "--dir", DirArg(), "支店売上"});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_NE(r.raw_out.find("\"支店売上\""), std::string::npos) << "UTF-8, as import reads it";
  EXPECT_EQ(r.raw_out.find('\r'), std::string::npos);

  r = RunCli({"run", "--dir", DirArg(), "無い"});
  EXPECT_EQ(r.status, 2);
  EXPECT_EQ(r.raw_err.rfind(Sjis("colvane-cli: no job named \"無い\""), 0), 0u) << r.err;
  EXPECT_EQ(r.raw_err.substr(r.raw_err.size() - 2), "\r\n");
}

TEST_F(WindowsHabitsTest, BatchFileLoopsOverListAndRunsEveryJob) {
  // A portable copy: the program in the job folder, called by its bare name.
  fs::copy_file(CliProgram(), dir_.path() / "colvane-cli.exe");
  dir_.Write("jobs.bat", Sjis("@echo off\r\n"
                              "for /f \"delims=\" %%j in ('colvane-cli list') do colvane-cli run \"%%j\"\r\n"
                              "colvane-cli list | find \"本社\" > found.txt\r\n"));
  const CliResult r = RunCommandLine(L"cmd.exe /c jobs.bat", dir_.path());
  EXPECT_EQ(r.err, "");
  EXPECT_EQ(dir_.Read("本社出力.csv"), Sjis("伝票,数量\r\n1,5\r\n2,7\r\n"));
  EXPECT_EQ(dir_.Read("支店出力.csv"), Sjis("伝票,数量\r\n3,9\r\n"));
  EXPECT_EQ(dir_.Read("found.txt"), Sjis("本社 売上\r\n"));
}

TEST_F(WindowsHabitsTest, DirEndingInABackslashBeforeItsQuoteSaysHowToWriteIt) {
  // --dir "C:\...\folder\" list: Windows reads \" as a quote inside DIR.
  const std::wstring line = L"\"" + CliProgram().wstring() + L"\" list --dir \"" +
                            WideOf(DirArg()) + L"\\\"";
  const CliResult r = RunCommandLine(line, dir_.path());
  EXPECT_EQ(r.status, 2);
  EXPECT_NE(r.err.find("holds a quote"), std::string::npos) << r.err;
  EXPECT_NE(r.err.find("--dir \"" + DirArg() + "\\\\\""), std::string::npos) << r.err;
  EXPECT_EQ(r.out, "");
}

// A file opened the way a spreadsheet program holds what it has open: no
// sharing at all.
class Held {
 public:
  explicit Held(const fs::path& p)
      : h_(CreateFileW(p.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING,
                       FILE_ATTRIBUTE_NORMAL, nullptr)) {}
  ~Held() {
    if (ok()) CloseHandle(h_);
  }
  Held(const Held&) = delete;
  Held& operator=(const Held&) = delete;
  bool ok() const { return h_ != INVALID_HANDLE_VALUE; }

 private:
  HANDLE h_;
};

TEST_F(WindowsHabitsTest, FileHeldWithoutSharingIsAnErrorOfCheckAndStopsTheRun) {
  WriteSjis("支店出力.csv", "前の出力\r\n");
  const struct {
    const char* held;
    const char* field;
  } cases[] = {{"支店.csv", "inputFile"}, {"支店出力.csv", "outputFile"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.held);
    Held held(dir_.Path(c.held));
    ASSERT_TRUE(held.ok());
    CliResult r = RunCli({"check", "--dir", DirArg(), "支店売上"});
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.out.find(std::string("支店売上: error: ") + c.field + ": " + dir_.Utf8(c.held) +
                         " is open in another program"),
              std::string::npos)
        << r.out;
    r = RunCli({"run", "--dir", DirArg(), "支店売上"});
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find("ファイルオープンエラー:" + dir_.Utf8(c.held)), std::string::npos) << r.err;
  }
  EXPECT_EQ(dir_.Read("支店出力.csv"), Sjis("前の出力\r\n"));
  EXPECT_EQ(RunCli({"check", "--dir", DirArg(), "支店売上"}).status, 0);

  // The job list itself: the failure table's text.
  Held list(dir_.Path("GyoumumeiList.dat"));
  ASSERT_TRUE(list.ok());
  const CliResult r = RunCli({"list", "--dir", DirArg()});
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.err.find("GyoumumeiList.datOpen:SHARE.EXE 未ロードまたは共有領域ロック済み"),
            std::string::npos)
      << r.err;
}

// Whether the folder holds a temporary file of the writers.
bool HoldsTemporaryFile(const fs::path& folder) {
  const std::wstring pattern = std::wstring(kTempFilePrefix.begin(), kTempFilePrefix.end()) + L"*" +
                               std::wstring(kTempFileSuffix.begin(), kTempFileSuffix.end());
  WIN32_FIND_DATAW found{};
  const HANDLE h = FindFirstFileW((folder / pattern).c_str(), &found);
  if (h == INVALID_HANDLE_VALUE) return false;
  FindClose(h);
  return true;
}

// Sends Ctrl+C to a process in a console of its own, as a user pressing
// the keys in its window does: this process joins that console, ignoring
// the event itself, and leaves again.
bool SendCtrlC(DWORD pid) {
  FreeConsole();
  bool attached = false;
  for (int i = 0; i < 100 && !(attached = AttachConsole(pid) != 0); ++i) Sleep(20);
  if (!attached) return false;
  SetConsoleCtrlHandler(nullptr, TRUE);
  const bool sent = GenerateConsoleCtrlEvent(CTRL_C_EVENT, 0) != 0;
  FreeConsole();
  // The event reaches this process too, on a thread of its own; it is
  // ignored until the handler is back.
  Sleep(200);
  SetConsoleCtrlHandler(nullptr, FALSE);
  return sent;
}

TEST_F(WindowsHabitsTest, CtrlCWhileTheOutputIsWrittenLeavesNoTemporaryFile) {
  const std::string old_output = Sjis("前の出力\r\n");
  WriteSjis("支店出力.csv", "前の出力\r\n");
  bool caught = false;
  for (int rows = 200000; rows <= 3200000 && !caught; rows *= 4) {
    std::string base = Sjis("伝票,数量\r\n");
    for (int i = 0; i < rows; ++i) base += std::to_string(i) + ",1234567890\r\n";
    dir_.Write("支店.csv", base);

    std::wstring line = L"\"" + CliProgram().wstring() + L"\" run --dir \"" + WideOf(DirArg()) +
                        L"\" " + WideOf("支店売上");
    STARTUPINFOW si{};
    si.cb = sizeof si;
    PROCESS_INFORMATION pi{};
    ASSERT_TRUE(CreateProcessW(nullptr, line.data(), nullptr, nullptr, FALSE, CREATE_NEW_CONSOLE,
                               nullptr, nullptr, &si, &pi));
    bool seen = false;
    while (WaitForSingleObject(pi.hProcess, 1) == WAIT_TIMEOUT) {
      if (HoldsTemporaryFile(dir_.path())) {
        seen = true;
        break;
      }
    }
    if (seen) {
      EXPECT_TRUE(SendCtrlC(pi.dwProcessId));
    }
    WaitForSingleObject(pi.hProcess, INFINITE);
    CloseHandle(pi.hThread);
    CloseHandle(pi.hProcess);
    // Caught while writing: the old output is still there. A run that
    // ended first replaced it; then try a larger one.
    caught = seen && dir_.Read("支店出力.csv") == old_output;
    EXPECT_FALSE(HoldsTemporaryFile(dir_.path())) << rows << " rows";
    if (!caught) WriteSjis("支店出力.csv", "前の出力\r\n");
  }
  EXPECT_TRUE(caught) << "every run ended before Ctrl+C could reach it";
  EXPECT_EQ(dir_.Read("支店出力.csv"), old_output);
}

}  // namespace
}  // namespace colvane::test
