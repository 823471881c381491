// Finding bytes many at a time, for the scans the runner makes over every
// byte of its inputs (line ends, commas, CRs). The one place that chooses
// how: SSE2 sixteen bytes a step on x86-64, where every processor has it
// (the Windows build is x86-64 too); eight bytes a word elsewhere. Both
// give the same answers as a byte-by-byte loop, which the tests hold them
// to; neither reads outside [p, p + n).
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace colvane::scan {

namespace detail {

constexpr std::uint64_t kOnes = 0x0101010101010101ull;
constexpr std::uint64_t kLow7 = 0x7F7F7F7F7F7F7F7Full;

inline std::uint64_t Load8(const char* p) {
  std::uint64_t x;
  std::memcpy(&x, p, 8);
  return x;
}

// The high bit of each byte of `x` equal to `c`, exactly (no carry between
// bytes, so no false hits after a true one).
inline std::uint64_t ZeroBytes(std::uint64_t x) { return ~(((x & kLow7) + kLow7) | x | kLow7); }
inline std::uint64_t BytesEqual(std::uint64_t x, char c) {
  return ZeroBytes(x ^ (kOnes * static_cast<unsigned char>(c)));
}

// Byte order of the words: the lowest address is the lowest byte.
static_assert(__BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__, "the word scan reads little-endian words");

// Bit k tells whether byte q[k] of the eight equals c: the word step, which
// the tests also run where the vector step is chosen. Byte k's 0/1 is
// moved to bit 56 + k by one multiplication: every partial product lands
// on a bit of its own, so nothing carries.
inline unsigned WordBits(const char* q, char c) {
  const std::uint64_t ones = BytesEqual(Load8(q), c) >> 7;
  return static_cast<unsigned>((ones * 0x0102040810204080ull) >> 56);
}

}  // namespace detail

#if defined(__SSE2__)
inline constexpr std::size_t kPieceBytes = 16;
// Bit k tells whether byte q[k] equals c.
inline unsigned RawBits(const char* q, char c) {
  const __m128i x = _mm_loadu_si128(reinterpret_cast<const __m128i*>(q));
  return static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(x, _mm_set1_epi8(c))));
}
#else
inline constexpr std::size_t kPieceBytes = 8;
inline unsigned RawBits(const char* q, char c) { return detail::WordBits(q, c); }
#endif

// A piece of a scanned text: bit k of Bits(c) tells whether byte
// offset + k of the text equals c.
struct Piece {
  const char* q;
  std::size_t offset;
  int drop;       // bytes of q already seen in the piece before
  unsigned keep;  // the bits that are bytes of the text
  unsigned Bits(char c) const { return (RawBits(q, c) >> drop) & keep; }
};

// Hands [p, p + n) to `visit(piece)` a piece at a time, in order, until
// `visit` returns false (and then so does this). The last piece of a text
// of a piece or more is the last kPieceBytes bytes, its bytes seen before
// dropped; a shorter text is copied into a piece of its own first.
template <class Visit>
bool ForEachPiece(const char* p, std::size_t n, Visit&& visit) {
  constexpr unsigned kAll = (1u << kPieceBytes) - 1;
  if (n >= kPieceBytes) {
    std::size_t i = 0;
    for (; i + kPieceBytes <= n; i += kPieceBytes) {
      if (!visit(Piece{p + i, i, 0, kAll})) return false;
    }
    if (i == n) return true;
    return visit(Piece{p + n - kPieceBytes, i, static_cast<int>(kPieceBytes - (n - i)), kAll});
  }
  if (n == 0) return true;
  char pad[kPieceBytes] = {};
  std::memcpy(pad, p, n);
  return visit(Piece{pad, 0, 0, (1u << n) - 1});
}

// Calls `hit(pos)` for every byte of [p, p + n) equal to `a` or `b`, in
// order, until `hit` returns false. Returns false when `hit` did.
template <class Hit>
bool ForEachOf(const char* p, std::size_t n, char a, char b, Hit&& hit) {
  return ForEachPiece(p, n, [&](const Piece& piece) {
    for (unsigned bits = piece.Bits(a) | piece.Bits(b); bits != 0; bits &= bits - 1) {
      if (!hit(piece.offset + static_cast<std::size_t>(__builtin_ctz(bits)))) return false;
    }
    return true;
  });
}

// The position of the first byte of [p, p + n) equal to `a` or `b`; n when
// there is none.
inline std::size_t FindEither(const char* p, std::size_t n, char a, char b) {
  std::size_t found = n;
  ForEachOf(p, n, a, b, [&found](std::size_t pos) {
    found = pos;
    return false;
  });
  return found;
}

// The number of bytes of [p, p + n) equal to `c`.
inline std::size_t Count(const char* p, std::size_t n, char c) {
  std::size_t count = 0;
  std::size_t i = 0;
#if defined(__SSE2__)
  const __m128i vc = _mm_set1_epi8(c);
  while (i + 16 <= n) {
    // Up to 255 steps add their 0/-1 bytes before the sums are gathered.
    __m128i sums = _mm_setzero_si128();
    const std::size_t steps = (n - i) / 16 < 255 ? (n - i) / 16 : 255;
    for (std::size_t s = 0; s < steps; ++s, i += 16) {
      const __m128i x = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + i));
      sums = _mm_sub_epi8(sums, _mm_cmpeq_epi8(x, vc));
    }
    const __m128i wide = _mm_sad_epu8(sums, _mm_setzero_si128());
    count += static_cast<std::size_t>(_mm_cvtsi128_si32(wide)) +
             static_cast<std::size_t>(_mm_cvtsi128_si32(_mm_srli_si128(wide, 8)));
  }
#endif
  for (; i + 8 <= n; i += 8) {
    // The multiplication adds the eight 0/1 bytes into the top byte.
    const std::uint64_t bits = detail::BytesEqual(detail::Load8(p + i), c);
    count += static_cast<std::size_t>(((bits >> 7) * detail::kOnes) >> 56);
  }
  for (; i < n; ++i) count += p[i] == c ? 1 : 0;
  return count;
}

}  // namespace colvane::scan
