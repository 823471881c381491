/*
 * Reads the leading whole number of an edit box's text, checking the blanks and sign prefix by
 * hand before std::from_chars converts the digits.
 */
#include "dialogs/int_box.h"

#include <charconv>

namespace colvane {

std::optional<int> ReadIntBox(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size() && (text[i] == ' ' || (text[i] >= '\t' && text[i] <= '\r'))) ++i;
  std::size_t digits_from = i;
  if (digits_from < text.size() && (text[digits_from] == '+' || text[digits_from] == '-')) {
    ++digits_from;
  }
  // A sign alone or a non-digit first gives nothing; " -7x" gives -7.
  if (digits_from >= text.size() || text[digits_from] < '0' || text[digits_from] > '9') {
    return std::nullopt;
  }
  // from_chars takes '-' but not '+'.
  const std::size_t from = text[i] == '+' ? i + 1 : i;
  int value = 0;
  const auto [end, ec] = std::from_chars(text.data() + from, text.data() + text.size(), value);
  (void)end;
  // A number outside the int range gives result_out_of_range and so nothing.
  if (ec != std::errc()) return std::nullopt;
  return value;
}

}  // namespace colvane
