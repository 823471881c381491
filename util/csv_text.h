// The CSV text rules as views into the caller's text, for hot paths that
// must not allocate (the runner splits millions of lines). CMyTool's
// operations are these same functions returning owned texts, so both give
// byte-identical results.
#pragma once

#include <string_view>
#include <vector>

namespace colvane::csv {

// Removes a double quote at both ends; a lone double quote becomes empty.
std::string_view StripEnclosingQuotes(std::string_view field);

// Field n of `text` cut at `sep` (quotes stripped); see CMyTool::GetField.
std::string_view Field(std::string_view text, std::string_view sep, int n);

// The part of a line that carries items: cut before the first CR LF, then
// before the first CR CR.
std::string_view ItemSpan(std::string_view line);

// Item n of a comma-separated line; see CMyTool::GetCsvItem.
std::string_view Item(std::string_view line, int n);

// The content of a line read through its LF; see CMyTool::LineContent.
std::string_view LineContent(std::string_view line);

// A line split once into its comma items, for repeated item look-ups.
// The views point into the line given to Split.
class SplitLine {
 public:
  // Cuts the line as GetCsvItem does and splits it at every comma. Reuses
  // its storage, so one SplitLine serves a whole file without allocating.
  void Split(std::string_view line);
  // Item n with GetCsvItem's rules: a number outside the items gives the
  // last item; enclosing quotes are removed.
  std::string_view Item(int n) const {
    const std::size_t count = fields_.size();
    const std::size_t i = (n >= 1 && static_cast<std::size_t>(n) <= count)
                              ? static_cast<std::size_t>(n) - 1
                              : count - 1;
    return StripEnclosingQuotes(fields_[i]);
  }
  std::size_t size() const { return fields_.size(); }

 private:
  std::vector<std::string_view> fields_;
};

}  // namespace colvane::csv
