// Paths at the operating system's edge. Inside the system a path is CP932
// text; the operating system knows it under its native name (UTF-8 here,
// UTF-16 on Windows). The two conversions are exact inverses: a CP932 path
// has one native name or none, and a native name comes back as CP932 text
// only when every character has a CP932 form. Nothing guesses which
// encoding a byte string is in.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace colvane {

// The native name of a CP932 path, or "" when the bytes are not CP932 text
// (a lone lead byte, an unassigned code): "" names no file, so every call of
// the operating system with it fails instead of reaching another file.
std::string NativePath(std::string_view cp932_path);

// The longest name of one folder entry, as this system counts a name's
// length: 255 bytes of UTF-8 on Linux (ext4, XFS, Btrfs), 255 UTF-16 units
// on Windows (NTFS, FAT). NativeNameLength is a CP932 name's length so
// counted, nullopt when it has no native form; NativeNameUnitUtf8 says how
// it is counted, for a message ("バイト (UTF-8)", "文字 (UTF-16)").
inline constexpr std::size_t kMaxNativeNameLength = 255;
std::optional<std::size_t> NativeNameLength(std::string_view cp932_name);
std::string_view NativeNameUnitUtf8();

// The CP932 text of a native path, or nullopt when it has none (a character
// outside CP932, or bytes that are not UTF-8). Of two CP932 codes for one
// character (NEC and IBM duplicates) the one Windows writes comes back.
std::optional<std::string> Cp932PathOf(std::string_view native_path);

// A folder given by the user or found for the program, as the CP932 text of
// its absolute path ending with "/"; nullopt when it has no CP932 form.
// Absolute, so that paths built from it mean the same from any current folder.
std::optional<std::string> Cp932FolderOf(std::string_view native_folder);

}  // namespace colvane
