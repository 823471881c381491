// Runs colvane-cli.exe as a Windows program is run: CreateProcessW with a
// quoted wide command line, standard handles redirected to files.
#include <windows.h>

#include <stdexcept>

#include "cli/cli_runner.h"
#include "test_support.h"

namespace colvane::test {

namespace {

// Returns an empty string without calling the converter; otherwise the first call only measures
// how many wide characters the text needs and the second fills a string of exactly that size.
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
  line.push_back(L'"');
  // Backslashes are only counted here, because whether they are doubled depends on the character
  // that ends the run.
  std::size_t backslashes = 0;
  for (wchar_t c : arg) {
    if (c == L'\\') {
      ++backslashes;
      continue;
    }
    // A run before a quote becomes 2n+1 backslashes: the doubled run, plus one that escapes the
    // quote. For example, a\"b is written as a\\\"b.
    if (c == L'"') backslashes = backslashes * 2 + 1;
    line.append(backslashes, L'\\');
    backslashes = 0;
    line.push_back(c);
  }
  line.append(backslashes * 2, L'\\');
  line.push_back(L'"');
}

class Handle {
 public:
  explicit Handle(HANDLE h) : h_(h) {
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
  // The handle is made inheritable so that CreateProcessW, called with inheritance on, passes it
  // to the child as its standard handle.
  SECURITY_ATTRIBUTES sa{sizeof sa, nullptr, TRUE};
  return CreateFileW(p.c_str(), access, FILE_SHARE_READ | FILE_SHARE_WRITE, &sa, disposition,
                     FILE_ATTRIBUTE_NORMAL, nullptr);
}

}  // namespace

std::filesystem::path CliProgram() {
  // colvane-cli.exe is built into the folder of the test programs.
  std::wstring self(32768, L'\0');
  // GetModuleFileNameW returns the number of characters it wrote, so the resize cuts the buffer
  // down to the path itself.
  self.resize(GetModuleFileNameW(nullptr, self.data(), static_cast<DWORD>(self.size())));
  return std::filesystem::path(self).parent_path() / L"colvane-cli.exe";
}

namespace {

// Runs the program with standard output on `out_path`; `out` is left empty.
CliResult Run(const std::vector<std::string>& args, const std::filesystem::path& out_path,
              const std::filesystem::path& cwd, const std::filesystem::path& program) {
  const std::filesystem::path exe = program.empty() ? CliProgram() : program;
  std::wstring line;
  // The program's own path goes first, quoted, as the child's first argument.
  AppendQuoted(line, exe.wstring());
  for (const std::string& a : args) {
    line.push_back(L' ');
    AppendQuoted(line, Wide(a));
  }
  // Holds only stderr; stdout goes wherever the caller's out_path names.
  TempDir io;
  CliResult r;
  {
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
    const std::wstring dir = cwd.empty() ? std::wstring() : cwd.wstring();
    // The command line is passed through line.data() because CreateProcessW needs a writable
    // buffer.
    if (!CreateProcessW(exe.c_str(), line.data(), nullptr, nullptr, TRUE, 0, nullptr,
                        dir.empty() ? nullptr : dir.c_str(), &si, &pi)) {
      throw std::runtime_error("cannot start " + PathUtf8(exe));
    }
    WaitForSingleObject(pi.hProcess, INFINITE);
    DWORD code = 0;
    // -1 stands for an exit code that could not be read.
    r.status = GetExitCodeProcess(pi.hProcess, &code) ? static_cast<int>(code) : -1;
    CloseHandle(pi.hThread);
    CloseHandle(pi.hProcess);
  }  // the files are closed before they are read
  r.err = ReadFileBytes(io.path() / "stderr");
  return r;
}

}  // namespace

CliResult RunCli(const std::vector<std::string>& args, const std::filesystem::path& cwd,
                 const std::filesystem::path& program) {
  TempDir io;
  // Stdout goes to a file in a folder of its own, and that file is read only after Run returns,
  // when its handle has been closed.
  CliResult r = Run(args, io.path() / "stdout", cwd, program);
  r.out = ReadFileBytes(io.path() / "stdout");
  return r;
}

CliResult RunCliWithStdout(const std::vector<std::string>& args, const std::string& stdout_path,
                           const std::filesystem::path& cwd,
                           const std::filesystem::path& program) {
  return Run(args, Utf8Path(stdout_path), cwd, program);
}

// An empty string means no such device exists here.
std::string FullDevice() { return {}; }

bool CanRunOnTerminal() { return false; }

CliResult RunCliOnTerminal(const std::vector<std::string>&, const std::filesystem::path&) {
  // Callers are expected to ask CanRunOnTerminal first; this always throws.
  throw std::runtime_error("no pseudo-terminal on Windows");
}

}  // namespace colvane::test
