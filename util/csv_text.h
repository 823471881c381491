// The CSV text rules of the system, one implementation each: how a CP932
// text is cut into fields and items, where its characters begin, how its
// occurrences and numbers are read. All texts are CP932 byte strings;
// positions and lengths count bytes; field and item numbers count from 1.
//
// The functions give views into the caller's text, so that hot paths (the
// runner splits millions of lines) do not allocate; CMyTool (my_tool.h) is
// the front that the rest of the system knows them by, giving owned texts.
#pragma once

#include <string_view>
#include <vector>

namespace colvane::csv {

// 0 not printable or outside the text, 1 printable single byte,
// 2 lead byte, 3 trail byte of a double-byte character.
int CharKind(std::string_view text, int pos);

// Removes a double quote at both ends; a lone double quote becomes empty.
// Inline: the runner takes it for every item of every line.
inline std::string_view StripEnclosingQuotes(std::string_view field) {
  if (!field.empty() && field.front() == '"' && field.back() == '"') {
    return field.size() == 1 ? std::string_view() : field.substr(1, field.size() - 2);
  }
  return field;
}

// Field n of `text` cut at `sep`; a number outside the fields gives the
// last field. A pair of double quotes enclosing the field is removed.
std::string_view Field(std::string_view text, std::string_view sep, int n);

// The part of a line that carries items: cut before the first CR LF, then
// before the first CR CR.
std::string_view ItemSpan(std::string_view line);

// Item n of a comma-separated line (cut before CR LF, then before CR CR).
std::string_view Item(std::string_view line, int n);

// What a line read through its LF becomes: the text before the first
// CR LF, then before the first CR (each step removing enclosing quotes).
std::string_view LineContent(std::string_view line);

// Occurrences of `sought`, overlapping ones each, never starting on a
// trail byte.
int CountOf(std::string_view text, std::string_view sought);

// The byte position of the n-th occurrence of `sub` (counted as CountOf
// counts them); 0 when there is none.
int FindNth(std::string_view text, std::string_view sub, int n);

// The decimal value at the start of the text: blanks, sign, digits.
// Saturates at the int range.
int ToInt(std::string_view text);

// A line split once into its comma items, for repeated item look-ups.
// The views point into the line given to Split.
class SplitLine {
 public:
  // Cuts the line as csv::Item does and splits it at every comma. Reuses
  // its storage, so one SplitLine serves a whole file without allocating.
  // With `items`, the scan stops after item `items`: only items 1 ..
  // `items` may be asked then (a line with fewer items is split whole).
  void Split(std::string_view line, std::size_t items = kAllItems);
  static constexpr std::size_t kAllItems = static_cast<std::size_t>(-1);
  // Item n with csv::Item's rules: a number outside the items gives the
  // last item; enclosing quotes are removed.
  std::string_view Item(int n) const {
    const std::size_t count = count_;
    const std::size_t i = (n >= 1 && static_cast<std::size_t>(n) <= count)
                              ? static_cast<std::size_t>(n) - 1
                              : count - 1;
    return StripEnclosingQuotes(fields_[i]);
  }
  std::size_t size() const { return count_; }

 private:
  // Room for the most items a line of its length can have; the first
  // count_ are the current line's.
  std::vector<std::string_view> fields_;
  std::size_t count_ = 0;
};

}  // namespace colvane::csv
