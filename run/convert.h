// Data conversion of output values. Code 0 leaves a value as it is, code 1
// turns half-width digits and Latin letters into their full-width forms and
// quotes the value, any other code gives the empty text.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace colvane {

std::string ConvertField(std::string_view value, int code);
// Code 1: the value in double quotes, "0"-"9", "A"-"Z", "a"-"z" as their
// full-width forms, other printable single bytes as they are, every byte
// of a double-byte character and every control byte dropped.
std::string ToFullWidth(std::string_view value);

// As ConvertField, appending to `out`.
void AppendConverted(std::string& out, std::string_view value, int code);

// The most bytes any code makes of a value of `size` bytes.
constexpr std::size_t ConvertedBound(std::size_t size) { return 2 * size + 2; }
// As ConvertField, writing at `at`, which has room for
// ConvertedBound(value.size()) bytes; returns the bytes written.
std::size_t WriteConverted(char* at, std::string_view value, int code);

}  // namespace colvane
