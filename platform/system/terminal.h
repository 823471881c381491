// The program's terminal: its arguments and its text output. Text is UTF-8
// inside the program; a console that wants another form gets that form.
#pragma once

#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

namespace colvane {

// The command-line arguments as UTF-8, the program name first. POSIX hands
// them over as they were typed (UTF-8 in our locales); Windows gives them
// in the ANSI code page to `main`, so they are taken from the wide command
// line instead.
std::vector<std::string> Utf8Arguments(int argc, char** argv);

// A program started with a standard stream closed (a shell's `>&-`, `2>&-`,
// `<&-`) would give that descriptor to the next file it opens, and what it
// then prints would land in that file: a message in the middle of a job
// file, a report inside the output. Called first thing in main, this takes
// each closed descriptor 0-2 with the null device, opened the way that
// refuses the stream's own use (output streams for reading, input for
// writing): a write or read still fails as on a closed stream, and no file
// ever gets its number. It tells which streams were closed, for a program
// that reports a closed standard output as it always did. Windows hands
// out no such numbers again; there nothing is done and nothing is told.
struct ClosedStreams {
  bool input = false;
  bool output = false;
  bool error = false;
};
ClosedStreams KeepClosedStandardStreamsClosed();

// Standard output and standard error carry the bytes as written, with no
// LF to CR LF translation (Windows opens them in text mode), so that what
// the program prints is the same on every system.
void UseBinaryStandardStreams();

// True when the stream is an interactive terminal (a console window on
// Windows). A console is also set up to understand the cursor controls of
// the progress line.
bool IsTerminal(std::FILE* stream);

// Writes a UTF-8 document (JSON): a console shows it as characters
// whatever its code page; a file or a pipe gets the UTF-8 bytes as they
// are. Returns false when the write failed.
bool WriteUtf8(std::FILE* stream, std::string_view utf8);

// Writes text for a person, or for a script that reads it as a person
// would (a batch file's for /f, find, a log): a console shows it as
// characters; a file or a pipe gets text in the form the system's own
// programs write. That is the UTF-8 as it is on POSIX, and the ANSI code
// page (932 on Japanese Windows) with CR LF line ends on Windows; a
// character without a form there becomes "?". Returns false when the
// write failed.
bool WriteText(std::FILE* stream, std::string_view utf8);

}  // namespace colvane
