// The CSV text rules. Every scan walks the text once from its start,
// keeping track of where the current character begins, so that a byte is
// known as the trail byte of a double-byte character without walking the
// text again for each position.
#include "util/csv_text.h"

#include <algorithm>
#include <climits>
#include <cstring>

#include "platform/text/sjis.h"
#include "util/byte_scan.h"

namespace colvane::csv {
namespace {

// Walks a text character by character and tells, for increasing positions,
// whether a byte is the trail byte of a double-byte character.
class TrailTracker {
 public:
  explicit TrailTracker(std::string_view text) : text_(text) {}
  // Positions must be asked in increasing order.
  bool IsTrail(std::size_t pos) {
    while (next_ <= pos) {
      const std::size_t step = sjis::IsDoubleByteAt(text_, next_) ? 2 : 1;
      char_start_ = next_;
      next_ += step;
    }
    return pos != char_start_;
  }

 private:
  std::string_view text_;
  std::size_t char_start_ = 0;
  std::size_t next_ = 0;
};

bool SeparatorAt(std::string_view text, std::size_t f, std::string_view sep) {
  // Separators are a byte or two (",", "\r\n"): compared in place, not
  // through a library call per line.
  if (f + sep.size() > text.size()) return false;
  for (std::size_t i = 0; i < sep.size(); ++i) {
    if (text[f + i] != sep[i]) return false;
  }
  return true;
}

// Calls `hit(pos)` for each occurrence of `sought` in `text` that does not
// start on a trail byte, overlapping ones each, in order, until `hit`
// returns false: the one rule of what an occurrence is, for counting and
// for finding.
template <class Hit>
void ForEachOccurrence(std::string_view text, std::string_view sought, Hit hit) {
  if (sought.empty() || sought.size() > text.size()) return;
  TrailTracker tracker(text);
  const char first = sought.front();
  const char* base = text.data();
  std::size_t i = 0;
  while (i < text.size()) {
    const void* found = std::memchr(base + i, first, text.size() - i);
    if (!found) break;
    i = static_cast<std::size_t>(static_cast<const char*>(found) - base);
    if (!tracker.IsTrail(i) && SeparatorAt(text, i, sought) && !hit(i)) return;
    ++i;  // overlapping occurrences count each
  }
}

}  // namespace

int CharKind(std::string_view text, int pos) {
  if (pos < 0 || static_cast<std::size_t>(pos) >= text.size()) return 0;
  const auto p = static_cast<std::size_t>(pos);
  std::size_t i = 0;
  for (;;) {
    if (sjis::IsDoubleByteAt(text, i)) {
      if (p == i) return 2;
      if (p == i + 1) return 3;
      i += 2;
    } else {
      if (p == i) return sjis::IsPrintableSingle(static_cast<unsigned char>(text[i])) ? 1 : 0;
      i += 1;
    }
  }
}

std::string_view Field(std::string_view text, std::string_view sep, int n) {
  const std::size_t len = text.size();
  if (len == 0) return {};
  // `end` is one past the field's last byte.
  std::size_t start = 0;
  std::size_t end = len;
  if (!sep.empty()) {
    const char first = sep.front();
    TrailTracker tracker(text);
    int count = 0;
    const char* base = text.data();
    std::size_t f = 0;
    while (f < len) {
      const void* hit = std::memchr(base + f, first, len - f);
      if (!hit) break;
      f = static_cast<std::size_t>(static_cast<const char*>(hit) - base);
      // Only a byte of the trail range can be the second half of a character.
      if (SeparatorAt(text, f, sep) &&
          !(sjis::IsTrailByte(static_cast<unsigned char>(first)) && tracker.IsTrail(f))) {
        ++count;
        if (count == n) {
          end = f;
          break;
        }
        start = f + sep.size();
      }
      ++f;  // separators of several bytes may overlap
    }
  }
  if (end <= start) return {};
  return StripEnclosingQuotes(text.substr(start, end - start));
}

std::string_view ItemSpan(std::string_view line) {
  // Line contents never hold a CR: one scan settles the common case.
  if (line.empty() || !std::memchr(line.data(), '\r', line.size())) return line;
  std::size_t cut = line.find("\r\n");
  if (cut != std::string_view::npos) line = line.substr(0, cut);
  cut = line.find("\r\r");
  if (cut != std::string_view::npos) line = line.substr(0, cut);
  return line;
}

std::string_view Item(std::string_view line, int n) { return Field(ItemSpan(line), ",", n); }

std::string_view LineContent(std::string_view line) {
  // A line that does not start with a double quote has no enclosing quotes
  // to lose in either step: its content ends at its first CR, whatever
  // follows that CR. One scan for the runner's millions of lines.
  if (line.empty() || line.front() != '"') {
    const void* cr = std::memchr(line.data(), '\r', line.size());
    return cr ? line.substr(0, static_cast<std::size_t>(static_cast<const char*>(cr) - line.data()))
              : line;
  }
  return Field(Field(line, "\r\n", 1), "\r", 1);
}

void SplitLine::Split(std::string_view line, std::size_t items) {
  // A comma is never a trail byte, so every comma ends an item. Commas and
  // CRs are found in one scan: a line without a CR (every line content that
  // does not start with a quote) is its own item span, and is split as it
  // is scanned.
  // The room for items grows with the most any line had (a line of a
  // gigabyte needs no more than its items).
  if (fields_.size() < 16) fields_.resize(16);
  std::string_view* field = fields_.data();
  std::size_t room = fields_.size();  // held here: the stores below could alias the vector's own
  auto add = [&](std::string_view item, std::size_t& count) {
    if (count + 1 == room) {  // the last item always has room
      fields_.resize(room * 2);
      field = fields_.data();
      room = fields_.size();
    }
    field[count++] = item;
  };
  const char* p = line.data();
  std::size_t count = 0;
  std::size_t start = 0;
  bool cr = false;
  scan::ForEachPiece(p, line.size(), [&](const scan::Piece& piece) {
    if (piece.Bits('\r') != 0) {
      cr = true;
      return false;
    }
    for (unsigned bits = piece.Bits(','); bits != 0; bits &= bits - 1) {
      const std::size_t at = piece.offset + static_cast<std::size_t>(__builtin_ctz(bits));
      add(std::string_view(p + start, at - start), count);
      start = at + 1;
      // The items asked for are cut: a CR after them would cut the item
      // span after them too, and change none of them.
      if (count == items) return false;
    }
    return true;
  });
  if (cr) {
    count = 0;
    start = 0;
    line = ItemSpan(line);
    while (count < items) {
      const std::size_t comma = line.find(',', start);
      if (comma == std::string_view::npos) break;
      add(line.substr(start, comma - start), count);
      start = comma + 1;
    }
  }
  field[count++] = line.substr(start);
  count_ = count;
}

int CountOf(std::string_view text, std::string_view sought) {
  int count = 0;
  ForEachOccurrence(text, sought, [&count](std::size_t) {
    ++count;
    return true;
  });
  return count;
}

int FindNth(std::string_view text, std::string_view sub, int n) {
  int count = 0;
  int found = 0;
  ForEachOccurrence(text, sub, [&](std::size_t pos) {
    if (++count != n) return true;
    found = static_cast<int>(pos);
    return false;
  });
  return found;
}

int ToInt(std::string_view text) {
  std::size_t i = 0;
  auto is_space = [](char c) { return c == ' ' || (c >= '\t' && c <= '\r'); };
  while (i < text.size() && is_space(text[i])) ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
    negative = text[i] == '-';
    ++i;
  }
  // Digits past the int range keep the value at its bound.
  long long value = 0;
  const long long limit = negative ? -static_cast<long long>(INT_MIN) : INT_MAX;
  for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
    value = value * 10 + (text[i] - '0');
    if (value > limit) value = limit;
  }
  return static_cast<int>(negative ? -value : value);
}

}  // namespace colvane::csv
