// A bounded text field of a record: at most N - 1 bytes of CP932 text, as the
// fixed NUL-terminated arrays of the stored formats hold. A longer value is
// cut at a character boundary (a double-byte character is never split), and,
// as with a C string, a value ends at its first NUL.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "platform/text/sjis.h"

namespace colvane {

template <std::size_t N>
class FixedText {
  static_assert(N >= 2);

 public:
  static constexpr std::size_t kCapacity = N - 1;

  FixedText() = default;
  FixedText(std::string_view s) { assign(s); }  // NOLINT: records take texts freely
  FixedText(const char* s) { assign(s); }      // NOLINT
  FixedText(const std::string& s) { assign(s); }  // NOLINT

  FixedText& operator=(std::string_view s) {
    assign(s);
    return *this;
  }
  FixedText& operator=(const char* s) { return *this = std::string_view(s); }
  FixedText& operator=(const std::string& s) { return *this = std::string_view(s); }

  void assign(std::string_view s) {
    s = s.substr(0, s.find('\0'));
    text_.assign(s.substr(0, sjis::CharBoundaryAtOrBefore(s, kCapacity)));
  }
  // True when `s` fits whole (no cut would be made).
  static bool Fits(std::string_view s) { return s.size() <= kCapacity && s.find('\0') == s.npos; }

  void clear() { text_.clear(); }
  const std::string& str() const { return text_; }
  std::string_view view() const { return text_; }
  const char* c_str() const { return text_.c_str(); }
  bool empty() const { return text_.empty(); }
  std::size_t size() const { return text_.size(); }
  operator std::string_view() const { return text_; }  // NOLINT

  friend bool operator==(const FixedText& a, const FixedText& b) { return a.text_ == b.text_; }
  friend bool operator==(const FixedText& a, std::string_view b) { return a.text_ == b; }

 private:
  std::string text_;
};

}  // namespace colvane
