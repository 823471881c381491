#include "check/near_miss.h"

#include <cstdint>

#include "platform/text/sjis.h"

namespace colvane {

namespace {

// Full-width katakana (CP932, second byte after 0x83) of the half-width
// katakana 0xA6..0xDD, and the full-width marks of 0xA1..0xA5 and 0xB0,
// 0xDE, 0xDF (first byte 0x81).
struct FullKana {
  unsigned char lead;
  unsigned char trail;
  bool voiced;      // takes ﾞ: the next code is the voiced form
  bool semivoiced;  // takes ﾟ: the code after next is the semi-voiced form
};

constexpr FullKana KanaOf(unsigned char b) {
  constexpr unsigned char kKana[] = {
      0x92,                                // ｦ ヲ (A6)
      0x40, 0x42, 0x44, 0x46, 0x48,        // ｧ ｨ ｩ ｪ ｫ
      0x83, 0x85, 0x87, 0x62,              // ｬ ｭ ｮ ｯ
      0x00,                                // ｰ (B0), a mark of its own
      0x41, 0x43, 0x45, 0x47, 0x49,        // ｱ ｲ ｳ ｴ ｵ
      0x4A, 0x4C, 0x4E, 0x50, 0x52,        // ｶ ｷ ｸ ｹ ｺ
      0x54, 0x56, 0x58, 0x5A, 0x5C,        // ｻ ｼ ｽ ｾ ｿ
      0x5E, 0x60, 0x63, 0x65, 0x67,        // ﾀ ﾁ ﾂ ﾃ ﾄ
      0x69, 0x6A, 0x6B, 0x6C, 0x6D,        // ﾅ ﾆ ﾇ ﾈ ﾉ
      0x6E, 0x71, 0x74, 0x77, 0x7A,        // ﾊ ﾋ ﾌ ﾍ ﾎ
      0x7D, 0x7E, 0x80, 0x81, 0x82,        // ﾏ ﾐ ﾑ ﾒ ﾓ
      0x84, 0x86, 0x88,                    // ﾔ ﾕ ﾖ
      0x89, 0x8A, 0x8B, 0x8C, 0x8D,        // ﾗ ﾘ ﾙ ﾚ ﾛ
      0x8F, 0x93,                          // ﾜ ﾝ (DC, DD)
  };
  switch (b) {
    case 0xA1: return {0x81, 0x42, false, false};  // ｡ 。
    case 0xA2: return {0x81, 0x75, false, false};  // ｢ 「
    case 0xA3: return {0x81, 0x76, false, false};  // ｣ 」
    case 0xA4: return {0x81, 0x41, false, false};  // ､ 、
    case 0xA5: return {0x81, 0x45, false, false};  // ･ ・
    case 0xB0: return {0x81, 0x5B, false, false};  // ｰ ー
    case 0xDE: return {0x81, 0x4A, false, false};  // ﾞ ゛
    case 0xDF: return {0x81, 0x4B, false, false};  // ﾟ ゜
    default: break;
  }
  if (b < 0xA6 || b > 0xDD) return {0, 0, false, false};
  const unsigned char trail = kKana[b - 0xA6];
  const bool voiced = (b >= 0xB6 && b <= 0xC4) || (b >= 0xCA && b <= 0xCE);  // ｶ..ﾄ, ﾊ..ﾎ
  const bool semivoiced = b >= 0xCA && b <= 0xCE;                             // ﾊ..ﾎ
  return {0x83, trail, voiced, semivoiced};
}

void KanaToFullWidth(std::string_view key, std::string& out) {
  for (std::size_t i = 0; i < key.size(); ++i) {
    if (sjis::IsDoubleByteAt(key, i)) {
      out.append(key.substr(i, 2));
      ++i;
      continue;
    }
    const auto b = static_cast<unsigned char>(key[i]);
    const FullKana kana = KanaOf(b);
    if (kana.lead == 0) {
      out.push_back(key[i]);
      continue;
    }
    unsigned char trail = kana.trail;
    const unsigned char next = i + 1 < key.size() ? static_cast<unsigned char>(key[i + 1]) : 0;
    if (b == 0xB3 && next == 0xDE) {  // ｳﾞ ヴ
      trail = 0x94;
      ++i;
    } else if (kana.voiced && next == 0xDE) {
      trail = static_cast<unsigned char>(trail + 1);
      ++i;
    } else if (kana.semivoiced && next == 0xDF) {
      trail = static_cast<unsigned char>(trail + 2);
      ++i;
    }
    out.push_back(static_cast<char>(kana.lead));
    out.push_back(static_cast<char>(trail));
  }
}

// Full-width digits and Latin letters (0x824F..0x8258, 0x8260..0x8279,
// 0x8281..0x829A) as their ASCII.
void AlnumToHalfWidth(std::string_view key, std::string& out) {
  for (std::size_t i = 0; i < key.size(); ++i) {
    if (!sjis::IsDoubleByteAt(key, i)) {
      out.push_back(key[i]);
      continue;
    }
    const auto lead = static_cast<unsigned char>(key[i]);
    const auto trail = static_cast<unsigned char>(key[i + 1]);
    if (lead == 0x82 && trail >= 0x4F && trail <= 0x58) {
      out.push_back(static_cast<char>('0' + (trail - 0x4F)));
    } else if (lead == 0x82 && trail >= 0x60 && trail <= 0x79) {
      out.push_back(static_cast<char>('A' + (trail - 0x60)));
    } else if (lead == 0x82 && trail >= 0x81 && trail <= 0x9A) {
      out.push_back(static_cast<char>('a' + (trail - 0x81)));
    } else {
      out.append(key.substr(i, 2));
    }
    ++i;
  }
}

// A space at `i`: its length (1 for ASCII, 2 for the full-width one), or 0.
std::size_t SpaceAt(std::string_view key, std::size_t i) {
  if (key[i] == ' ') return 1;
  if (sjis::IsDoubleByteAt(key, i) && key[i] == '\x81' && key[i + 1] == '\x40') return 2;
  return 0;
}

void WithoutSpacesAround(std::string_view key, std::string& out) {
  std::size_t start = 0;
  while (start < key.size()) {
    const std::size_t n = SpaceAt(key, start);
    if (n == 0) break;
    start += n;
  }
  // Trailing spaces: walk forward so that a trail byte is never taken for one.
  std::size_t end = start;
  for (std::size_t i = start; i < key.size();) {
    const std::size_t n = SpaceAt(key, i);
    const std::size_t step = n != 0 ? n : (sjis::IsDoubleByteAt(key, i) ? 2 : 1);
    i += step;
    if (n == 0) end = i;
  }
  out.append(key.substr(start, end - start));
}

void WithoutLeadingZeros(std::string_view key, std::string& out) {
  std::size_t i = 0;
  while (i + 1 < key.size() && key[i] == '0' && key[i + 1] >= '0' && key[i + 1] <= '9') ++i;
  out.append(key.substr(i));
}

void LowerCase(std::string_view key, std::string& out) {
  for (std::size_t i = 0; i < key.size(); ++i) {
    if (sjis::IsDoubleByteAt(key, i)) {
      out.append(key.substr(i, 2));
      ++i;
    } else {
      const char c = key[i];
      out.push_back(c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c);
    }
  }
}

}  // namespace

std::string WithoutDifference(std::string_view cp932_key, KeyDifference difference) {
  std::string out;
  AppendWithoutDifference(cp932_key, difference, out);
  return out;
}

void AppendWithoutDifference(std::string_view cp932_key, KeyDifference difference, std::string& out) {
  switch (difference) {
    case KeyDifference::kWidth: AlnumToHalfWidth(cp932_key, out); break;
    case KeyDifference::kKanaWidth: KanaToFullWidth(cp932_key, out); break;
    case KeyDifference::kSpaces: WithoutSpacesAround(cp932_key, out); break;
    case KeyDifference::kLeadingZeros: WithoutLeadingZeros(cp932_key, out); break;
    case KeyDifference::kCase: LowerCase(cp932_key, out); break;
  }
}

namespace {

// Whether undoing `difference` can change `key` at all: most keys of a
// master have nothing it touches, and then the key itself is its form.
bool Touches(std::string_view key, KeyDifference difference) {
  switch (difference) {
    case KeyDifference::kWidth:
      for (std::size_t i = 0; i + 1 < key.size(); ++i) {
        if (sjis::IsDoubleByteAt(key, i)) {
          if (key[i] == '\x82') return true;
          ++i;
        }
      }
      return false;
    case KeyDifference::kKanaWidth:
      for (std::size_t i = 0; i < key.size(); ++i) {
        if (sjis::IsDoubleByteAt(key, i)) {
          ++i;
        } else if (static_cast<unsigned char>(key[i]) >= 0xA1 && static_cast<unsigned char>(key[i]) <= 0xDF) {
          return true;
        }
      }
      return false;
    case KeyDifference::kSpaces:
      // A trailing full-width space ends in 0x40, which no other last byte of
      // a key that is a space ends in; a false "maybe" only costs a look-up.
      return !key.empty() && (key.front() == ' ' || key.back() == ' ' || key.front() == '\x81' ||
                              (key.size() >= 2 && key[key.size() - 2] == '\x81' && key.back() == '\x40'));
    case KeyDifference::kLeadingZeros:
      return key.size() >= 2 && key[0] == '0' && key[1] >= '0' && key[1] <= '9';
    case KeyDifference::kCase:
      for (const char c : key) {
        if (c >= 'A' && c <= 'Z') return true;
      }
      return false;
  }
  return true;
}

}  // namespace

NearMissFinder::NearMissFinder(std::vector<std::string_view> keys, std::size_t first_line)
    : keys_(std::move(keys)), first_line_(first_line) {
  Index();
}

NearMissFinder::NearMissFinder(std::vector<std::string_view> keys, std::vector<std::size_t> base_lines)
    : keys_(std::move(keys)), base_lines_(std::move(base_lines)) {
  Index();
}

void NearMissFinder::Index() {
  for (std::string_view key : keys_) exact_.emplace(key, false);
  for (std::size_t d = 0; d < kKeyDifferences.size(); ++d) {
    for (std::string_view key : keys_) undone_[WithoutDifference(key, kKeyDifferences[d])].wanted |= 1u << d;
  }
}

void NearMissFinder::Meet(std::string_view undone, std::size_t d, std::string_view key, std::size_t line) {
  const auto it = undone_.find(undone);
  if (it == undone_.end() || (it->second.wanted & (1u << d)) == 0) return;
  FirstLine& first = it->second.first[d];
  if (first.line == 0) first = {line, std::string(key)};
}

void NearMissFinder::TakeLine(std::string_view key, std::size_t line) {
  if (const auto it = exact_.find(key); it != exact_.end()) it->second = true;
  // The key as it is stands for every difference that does not touch it:
  // one look-up for those, one more for each that does.
  const auto as_is = undone_.find(key);
  for (std::size_t d = 0; d < kKeyDifferences.size(); ++d) {
    if (!Touches(key, kKeyDifferences[d])) {
      if (as_is != undone_.end() && (as_is->second.wanted & (1u << d)) != 0 && as_is->second.first[d].line == 0) {
        as_is->second.first[d] = {line, std::string(key)};
      }
      continue;
    }
    // One buffer for every line: millions of lines make no allocation each.
    undone_key_.clear();
    AppendWithoutDifference(key, kKeyDifferences[d], undone_key_);
    Meet(undone_key_, d, key, line);
  }
}

std::size_t NearMissFinder::missing() const {
  std::size_t n = 0;
  for (std::string_view key : keys_) n += exact_.at(key) ? 0 : 1;
  return n;
}

std::vector<NearMiss> NearMissFinder::Misses() const {
  std::vector<NearMiss> misses;
  for (std::size_t d = 0; d < kKeyDifferences.size(); ++d) {
    NearMiss miss{kKeyDifferences[d], 0, {}};
    for (std::size_t r = 0; r < keys_.size(); ++r) {
      if (exact_.at(keys_[r])) continue;
      const FirstLine& found = undone_.find(WithoutDifference(keys_[r], kKeyDifferences[d]))->second.first[d];
      if (found.line == 0) continue;
      ++miss.rows;
      if (miss.examples.size() < kNearMissExamples) {
        const std::size_t base_line = base_lines_.empty() ? first_line_ + r : base_lines_[r];
        miss.examples.push_back({base_line, std::string(keys_[r]), found.line, found.key});
      }
    }
    if (miss.rows > 0) misses.push_back(std::move(miss));
  }
  return misses;
}

std::string_view DifferenceNameJa(KeyDifference difference) {
  switch (difference) {
    case KeyDifference::kWidth: return "英数字の全角・半角の違い";
    case KeyDifference::kKanaWidth: return "カタカナの半角・全角の違い";
    case KeyDifference::kSpaces: return "前後の空白の違い";
    case KeyDifference::kLeadingZeros: return "先頭の 0 の違い";
    case KeyDifference::kCase: return "英字の大文字・小文字の違い";
  }
  return {};
}

std::string_view DifferenceName(KeyDifference difference) {
  switch (difference) {
    case KeyDifference::kWidth: return "full-width and half-width letters or digits";
    case KeyDifference::kKanaWidth: return "half-width and full-width katakana";
    case KeyDifference::kSpaces: return "spaces before or after the key";
    case KeyDifference::kLeadingZeros: return "leading zeros";
    case KeyDifference::kCase: return "upper and lower case";
  }
  return {};
}

}  // namespace colvane
