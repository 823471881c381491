// The system's compare of two CP932 texts, one call per comparison, asked of
// the collation service itself rather than through the sort keys the runner
// uses: Japanese collation, ties broken by the bytes.
#pragma once

#include <memory>
#include <string>

namespace colvane::bench {

class TextCompare {
 public:
  TextCompare();
  ~TextCompare();
  TextCompare(const TextCompare&) = delete;
  TextCompare& operator=(const TextCompare&) = delete;
  // <0, 0 or >0; 0 only for byte-identical texts.
  int operator()(const std::string& a, const std::string& b) const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace colvane::bench
