// Order of texts for output sorting: ICU's Japanese collation at tertiary
// strength, with the bytes themselves as the last tie-break, so that two
// texts are tied only when they are byte-identical. Never numeric.
#pragma once

#include <memory>
#include <string>
#include <string_view>

namespace colvane {

class Collation {
 public:
  Collation();
  ~Collation();
  Collation(const Collation&) = delete;
  Collation& operator=(const Collation&) = delete;

  // Appends the sort key of a CP932 text to `out`. Keys compare with plain
  // byte comparison (std::string's operator<) exactly as Compare() orders the
  // texts. The collation part ends in a 0 byte that occurs nowhere else in it,
  // so a key never is a proper prefix of another's collation part.
  void AppendSortKey(std::string_view cp932, std::string& out) const;
  std::string SortKey(std::string_view cp932) const;

  // <0, 0 or >0. 0 only for byte-identical texts.
  int Compare(std::string_view a, std::string_view b) const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace colvane
