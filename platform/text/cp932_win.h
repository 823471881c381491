// Inside the Windows platform layer only: CP932 path text and the wide
// names of the Windows API, converted exactly in both directions. A name
// that does not convert is refused rather than guessed at: a replacement
// character would name another file.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace colvane::cp932 {

// nullopt when the bytes are not valid CP932 (a lone lead byte, an
// unassigned code).
std::optional<std::wstring> ToWideExact(std::string_view cp932);

// nullopt when a character has no CP932 form.
std::optional<std::string> FromWideExact(std::wstring_view wide);

}  // namespace colvane::cp932
