// Runs colvane-cli.exe as a Windows program is run: CreateProcessW with a
// quoted wide command line, standard handles redirected to files.
#include <windows.h>

#include <stdexcept>
#include <string>

#include "support/cli_runner.h"
#include "support/cli_runner_win.h"
#include "support/test_support.h"

namespace colvane::test {

namespace {

// The first call measures the UTF-16 length and the second fills the buffer; an empty input
// returns at once, since a zero length makes the conversion fail.
std::wstring Wide(std::string_view utf8) {
  if (utf8.empty()) return {};
  const int n = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()),
                                    nullptr, 0);
  std::wstring out(static_cast<std::size_t>(n), L'\0');
  MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), out.data(), n);
  return out;
}

// One argument as the C runtime of the started program splits it again:
// quotes around it, backslashes doubled where a quote follows them.
void AppendQuoted(std::wstring& line, const std::wstring& arg) {
  // Example: a\"b becomes "a\\\"b", since the backslash before the quote is doubled and the quote
  // itself gains one more.
  line.push_back(L'"');
  std::size_t backslashes = 0;
  for (wchar_t c : arg) {
    if (c == L'\\') {
      ++backslashes;
      continue;
    }
    // Backslashes before a literal quote are doubled, plus one to escape the quote: one backslash
    // gives 1*2+1 = 3.
    if (c == L'"') backslashes = backslashes * 2 + 1;
    line.append(backslashes, L'\\');
    backslashes = 0;
    line.push_back(c);
  }
  line.append(backslashes * 2, L'\\');
  line.push_back(L'"');
}

}  // namespace

std::string FromSystemText(std::string_view text) {
  std::string lf;
  for (std::size_t i = 0; i < text.size(); ++i) {
    // Only the CR of a CR LF pair is dropped; a lone CR stays in the text.
    if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') continue;
    lf.push_back(text[i]);
  }
  // Returns early because the conversion calls fail on zero-length input.
  if (lf.empty()) return lf;
  // Converts from the ANSI code page to UTF-16 and then to UTF-8, each step measuring first and
  // then filling.
  const int n = MultiByteToWideChar(CP_ACP, 0, lf.data(), static_cast<int>(lf.size()), nullptr, 0);
  std::wstring wide(static_cast<std::size_t>(n), L'\0');
  MultiByteToWideChar(CP_ACP, 0, lf.data(), static_cast<int>(lf.size()), wide.data(), n);
  const int m = WideCharToMultiByte(CP_UTF8, 0, wide.data(), n, nullptr, 0, nullptr, nullptr);
  std::string utf8(static_cast<std::size_t>(m), '\0');
  WideCharToMultiByte(CP_UTF8, 0, wide.data(), n, utf8.data(), m, nullptr, nullptr);
  return utf8;
}

namespace {

class Handle {
 public:
  explicit Handle(HANDLE h) : h_(h) {
    // CreateFileW signals failure with INVALID_HANDLE_VALUE, so a failed open throws here instead
    // of handing the child a bad handle.
    if (h_ == INVALID_HANDLE_VALUE) throw std::runtime_error("cannot open a standard handle");
  }
  ~Handle() { CloseHandle(h_); }
  Handle(const Handle&) = delete;
  Handle& operator=(const Handle&) = delete;
  HANDLE get() const { return h_; }

 private:
  HANDLE h_;
};

HANDLE Inheritable(const std::filesystem::path& p, DWORD access, DWORD disposition) {
  // bInheritHandle is TRUE because CreateProcessW passes its handles on only to inheritable
  // handles, and it is called with inheritance on.
  SECURITY_ATTRIBUTES sa{sizeof sa, nullptr, TRUE};
  // Shared read and write access keeps the file open to other readers and writers while the child
  // holds it.
  return CreateFileW(p.c_str(), access, FILE_SHARE_READ | FILE_SHARE_WRITE, &sa, disposition,
                     FILE_ATTRIBUTE_NORMAL, nullptr);
}

}  // namespace

std::filesystem::path CliProgram() {
  // colvane-cli.exe is built into the folder of the test programs.
  std::wstring self(32768, L'\0');
  // 32768 wide characters covers the longest path Windows allows, and the result is cut to the
  // returned length.
  self.resize(GetModuleFileNameW(nullptr, self.data(), static_cast<DWORD>(self.size())));
  return std::filesystem::path(self).parent_path() / L"colvane-cli.exe";
}

namespace {

// Runs `line` with standard output on `out_path`; `out` is left empty.
CliResult RunLine(const std::wstring& exe, std::wstring line, const std::filesystem::path& out_path,
                  const std::filesystem::path& cwd) {
  TempDir io;
  CliResult r;
  {
    // NUL is the Windows null device.
    Handle in(Inheritable(L"NUL", GENERIC_READ, OPEN_EXISTING));
    Handle out(Inheritable(out_path, GENERIC_WRITE, CREATE_ALWAYS));
    Handle err(Inheritable(io.path() / "stderr", GENERIC_WRITE, CREATE_ALWAYS));
    STARTUPINFOW si{};
    si.cb = sizeof si;
    si.dwFlags = STARTF_USESTDHANDLES;
    si.hStdInput = in.get();
    si.hStdOutput = out.get();
    si.hStdError = err.get();
    PROCESS_INFORMATION pi{};
    // An empty folder becomes a null pointer, so the child starts in the test's working folder.
    const std::wstring dir = cwd.empty() ? std::wstring() : cwd.wstring();
    // Wine now and then fails to start a process on a busy machine and
    // starts it on the next try; a program that cannot start fails all three.
    bool started = false;
    DWORD failure = 0;
    // Up to three attempts, 200 ms apart; `failure` keeps the error code of the last one for the
    // message.
    for (int attempt = 0; attempt < 3 && !started; ++attempt) {
      if (attempt > 0) Sleep(200);
      // With an empty `exe` the application name is null, so Windows finds the program from the
      // first word of `line`; the command line is passed as a writable buffer because
      // CreateProcessW may change it.
      started = CreateProcessW(exe.empty() ? nullptr : exe.c_str(), line.data(), nullptr, nullptr, TRUE,
                               0, nullptr, dir.empty() ? nullptr : dir.c_str(), &si, &pi) != 0;
      if (!started) failure = GetLastError();
    }
    if (!started) {
      throw std::runtime_error("cannot start " + PathUtf8(exe.empty() ? line : exe) + " (error " +
                               std::to_string(failure) + ")");
    }
    WaitForSingleObject(pi.hProcess, INFINITE);
    DWORD code = 0;
    // A failed query of the exit code gives -1.
    r.status = GetExitCodeProcess(pi.hProcess, &code) ? static_cast<int>(code) : -1;
    CloseHandle(pi.hThread);
    CloseHandle(pi.hProcess);
  }  // the files are closed before they are read
  // Only standard error is read here; each caller reads its own standard output file.
  r.raw_err = ReadFileBytes(io.path() / "stderr");
  r.err = FromSystemText(r.raw_err);
  return r;
}

CliResult Run(const std::vector<std::string>& args, const std::filesystem::path& out_path,
              const std::filesystem::path& cwd, const std::filesystem::path& program) {
  const std::filesystem::path exe = program.empty() ? CliProgram() : program;
  std::wstring line;
  // The program path is quoted as the first word too, so a path with spaces stays one argument.
  AppendQuoted(line, exe.wstring());
  for (const std::string& a : args) {
    line.push_back(L' ');
    AppendQuoted(line, Wide(a));
  }
  return RunLine(exe.wstring(), line, out_path, cwd);
}

}  // namespace

CliResult RunCommandLine(const std::wstring& line, const std::filesystem::path& cwd) {
  TempDir io;
  // An empty program name makes RunLine take the program from the command line itself.
  CliResult r = RunLine(L"", line, io.path() / "stdout", cwd);
  r.raw_out = ReadFileBytes(io.path() / "stdout");
  r.out = FromSystemText(r.raw_out);
  return r;
}

CliResult RunCli(const std::vector<std::string>& args, const std::filesystem::path& cwd,
                 const std::filesystem::path& program) {
  TempDir io;
  CliResult r = Run(args, io.path() / "stdout", cwd, program);
  // Raw bytes are kept, then converted from the ANSI code page with CR LF into UTF-8 with LF.
  r.raw_out = ReadFileBytes(io.path() / "stdout");
  r.out = FromSystemText(r.raw_out);
  return r;
}

CliResult RunCliWithStdout(const std::vector<std::string>& args, const std::string& stdout_path,
                           const std::filesystem::path& cwd,
                           const std::filesystem::path& program) {
  // The stdout path comes as UTF-8 and is turned into a path first; `out` stays empty because the
  // file is not read back.
  return Run(args, Utf8Path(stdout_path), cwd, program);
}

// Windows has no device on which every write fails, so callers receive an empty name.
std::string FullDevice() { return {}; }

bool CanRunOnTerminal() { return false; }

CliResult RunCliOnTerminal(const std::vector<std::string>&, const std::filesystem::path&) {
  throw std::runtime_error("no pseudo-terminal on Windows");
}

}  // namespace colvane::test
