/*
 * Hashes bytes with SHA-256 in 64-byte blocks. Add buffers partial blocks and hands whole ones to
 * Blocks, which runs either the portable Block or, when the object may and the processor can, the
 * SHA instructions. HexDigest sends its padding and length through Add, so the last block takes
 * the same path. FileSha256 feeds a file through one object, a megabyte at a time.
 */
#include "util/sha256.h"

#include <algorithm>
#include <vector>

#if defined(__x86_64__) || defined(__i386__)
#include <cpuid.h>
#include <immintrin.h>
#define COLVANE_SHA_INSTRUCTIONS 1
#endif

#include "platform/files/file.h"

namespace colvane {
namespace {

// One constant per round, added with that round's schedule word; the instruction path loads them
// four at a time, one load per group of four rounds.
constexpr std::uint32_t kRound[64] = {
    0x428a2f98, 0x71374491, 0xb5c0fbcf, 0xe9b5dba5, 0x3956c25b, 0x59f111f1, 0x923f82a4, 0xab1c5ed5,
    0xd807aa98, 0x12835b01, 0x243185be, 0x550c7dc3, 0x72be5d74, 0x80deb1fe, 0x9bdc06a7, 0xc19bf174,
    0xe49b69c1, 0xefbe4786, 0x0fc19dc6, 0x240ca1cc, 0x2de92c6f, 0x4a7484aa, 0x5cb0a9dc, 0x76f988da,
    0x983e5152, 0xa831c66d, 0xb00327c8, 0xbf597fc7, 0xc6e00bf3, 0xd5a79147, 0x06ca6351, 0x14292967,
    0x27b70a85, 0x2e1b2138, 0x4d2c6dfc, 0x53380d13, 0x650a7354, 0x766a0abb, 0x81c2c92e, 0x92722c85,
    0xa2bfe8a1, 0xa81a664b, 0xc24b8b70, 0xc76c51a3, 0xd192e819, 0xd6990624, 0xf40e3585, 0x106aa070,
    0x19a4c116, 0x1e376c08, 0x2748774c, 0x34b0bcb5, 0x391c0cb3, 0x4ed8aa4a, 0x5b9cca4f, 0x682e6ff3,
    0x748f82ee, 0x78a5636f, 0x84c87814, 0x8cc70208, 0x90befffa, 0xa4506ceb, 0xbef9a3f7, 0xc67178f2,
};

constexpr std::uint32_t Rotr(std::uint32_t x, int n) { return (x >> n) | (x << (32 - n)); }

#if COLVANE_SHA_INSTRUCTIONS
// The processor's SHA instructions take four rounds in two of them, and
// hash about five times as fast: the history hashes every output, and an
// output of ten million rows is half a gigabyte.
bool HasShaInstructions() {
  unsigned a = 0, b = 0, c = 0, d = 0;
  if (!__get_cpuid(1, &a, &b, &c, &d)) return false;
  // The routine below uses byte shuffles and alignments from SSSE3 and word blends from SSE4.1, so
  // both must be present beside the SHA extensions. A processor that does not answer leaf 7 counts
  // as lacking them.
  const bool sse41 = (c & bit_SSE4_1) != 0 && (c & bit_SSSE3) != 0;
  if (!__get_cpuid_count(7, 0, &a, &b, &c, &d)) return false;
  return sse41 && (b & (1u << 29)) != 0;  // SHA extensions
}

__attribute__((target("sha,sse4.1"))) void BlocksWithShaInstructions(std::uint32_t* state,
                                                                       const unsigned char* p,
                                                                       std::size_t blocks) {
  const __m128i big_endian = _mm_set_epi64x(0x0c0d0e0f08090a0bULL, 0x0405060700010203ULL);
  // The instructions keep the state as ABEF and CDGH.
  __m128i cdab = _mm_shuffle_epi32(_mm_loadu_si128(reinterpret_cast<const __m128i*>(state)), 0xB1);
  __m128i efgh = _mm_shuffle_epi32(_mm_loadu_si128(reinterpret_cast<const __m128i*>(state + 4)), 0x1B);
  __m128i abef = _mm_alignr_epi8(cdab, efgh, 8);
  __m128i cdgh = _mm_blend_epi16(efgh, cdab, 0xF0);
  // Each block starts from the state the previous one left, and the saved copies are added back at
  // the end, as Block does.
  for (; blocks > 0; --blocks, p += 64) {
    const __m128i abef_before = abef;
    const __m128i cdgh_before = cdgh;
    __m128i w[4];  // the next sixteen words of the schedule
    for (int i = 0; i < 4; ++i) {
      w[i] = _mm_shuffle_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 16 * i)),
                              big_endian);
    }
    // Group g runs rounds 4g to 4g+3 with schedule words 4g to 4g+3, held in w[g & 3]. Each rnds2
    // does two rounds, and the shuffle moves the third and fourth sums down for the second pair.
    for (int group = 0; group < 16; ++group) {
      __m128i k = _mm_add_epi32(w[group & 3],
                                _mm_loadu_si128(reinterpret_cast<const __m128i*>(kRound + 4 * group)));
      cdgh = _mm_sha256rnds2_epu32(cdgh, abef, k);
      k = _mm_shuffle_epi32(k, 0x0E);
      abef = _mm_sha256rnds2_epu32(abef, cdgh, k);
      // The register just used is refilled with words 4g+16 to 4g+19. Group 11 makes the last of
      // them, words 60 to 63, so groups 12 to 15 need none.
      if (group < 12) {
        // W[t-16] + s0(W[t-15]), + W[t-7], + s1(W[t-2]).
        __m128i next = _mm_sha256msg1_epu32(w[group & 3], w[(group + 1) & 3]);
        next = _mm_add_epi32(next, _mm_alignr_epi8(w[(group + 3) & 3], w[(group + 2) & 3], 4));
        w[group & 3] = _mm_sha256msg2_epu32(next, w[(group + 3) & 3]);
      }
    }
    abef = _mm_add_epi32(abef, abef_before);
    cdgh = _mm_add_epi32(cdgh, cdgh_before);
  }
  // Turns the two registers back into the eight words in order, so either path can continue from
  // the other's state.
  const __m128i feba = _mm_shuffle_epi32(abef, 0x1B);
  const __m128i dchg = _mm_shuffle_epi32(cdgh, 0xB1);
  _mm_storeu_si128(reinterpret_cast<__m128i*>(state), _mm_blend_epi16(feba, dchg, 0xF0));
  _mm_storeu_si128(reinterpret_cast<__m128i*>(state + 4), _mm_alignr_epi8(dchg, feba, 8));
}
#endif

}  // namespace

bool Sha256::UsesProcessorInstructions() {
#if COLVANE_SHA_INSTRUCTIONS
  static const bool has = HasShaInstructions();
  return has;
#else
  return false;
#endif
}

// The flag is never true on a processor without the instructions, so Blocks can choose its path by
// this flag alone.
Sha256::Sha256(bool processor_instructions)
    : state_{0x6a09e667, 0xbb67ae85, 0x3c6ef372, 0xa54ff53a, 0x510e527f, 0x9b05688c, 0x1f83d9ab, 0x5be0cd19},
      processor_instructions_(processor_instructions && UsesProcessorInstructions()) {}

void Sha256::Blocks(const unsigned char* p, std::size_t blocks) {
#if COLVANE_SHA_INSTRUCTIONS
  if (processor_instructions_) {
    BlocksWithShaInstructions(state_.data(), p, blocks);
    return;
  }
#endif
  for (; blocks > 0; --blocks, p += 64) Block(p);
}

Sha256::Sha256() : Sha256(true) {}

void Sha256::Block(const unsigned char* p) {
  // Sixteen big-endian words are taken from the block and widened to sixty-four. For the bytes 61
  // 62 63 80, the first word is 0x61626380.
  std::uint32_t w[64];
  for (int i = 0; i < 16; ++i) {
    w[i] = (std::uint32_t{p[4 * i]} << 24) | (std::uint32_t{p[4 * i + 1]} << 16) |
           (std::uint32_t{p[4 * i + 2]} << 8) | std::uint32_t{p[4 * i + 3]};
  }
  for (int i = 16; i < 64; ++i) {
    const std::uint32_t s0 = Rotr(w[i - 15], 7) ^ Rotr(w[i - 15], 18) ^ (w[i - 15] >> 3);
    const std::uint32_t s1 = Rotr(w[i - 2], 17) ^ Rotr(w[i - 2], 19) ^ (w[i - 2] >> 10);
    w[i] = w[i - 16] + s0 + w[i - 7] + s1;
  }
  std::uint32_t a = state_[0], b = state_[1], c = state_[2], d = state_[3];
  std::uint32_t e = state_[4], f = state_[5], g = state_[6], h = state_[7];
  for (int i = 0; i < 64; ++i) {
    const std::uint32_t t1 = h + (Rotr(e, 6) ^ Rotr(e, 11) ^ Rotr(e, 25)) + ((e & f) ^ (~e & g)) + kRound[i] + w[i];
    const std::uint32_t t2 = (Rotr(a, 2) ^ Rotr(a, 13) ^ Rotr(a, 22)) + ((a & b) ^ (a & c) ^ (b & c));
    h = g;
    g = f;
    f = e;
    e = d + t1;
    d = c;
    c = b;
    b = a;
    a = t1 + t2;
  }
  state_[0] += a;
  state_[1] += b;
  state_[2] += c;
  state_[3] += d;
  state_[4] += e;
  state_[5] += f;
  state_[6] += g;
  state_[7] += h;
}

void Sha256::Add(std::string_view bytes) {
  length_ += bytes.size();
  const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
  std::size_t left = bytes.size();
  // A part-filled buffer is completed first; when the input cannot complete it, the bytes are kept
  // and nothing is hashed. Example: with 60 buffered and 70 added, 4 complete a block, 64 go as
  // one block straight from the input, and 2 are kept.
  if (buffered_ > 0) {
    const std::size_t take = std::min(left, buffer_.size() - buffered_);
    std::copy(p, p + take, buffer_.begin() + static_cast<std::ptrdiff_t>(buffered_));
    buffered_ += take;
    p += take;
    left -= take;
    if (buffered_ < buffer_.size()) return;
    Blocks(buffer_.data(), 1);
    buffered_ = 0;
  }
  Blocks(p, left / 64);
  p += left / 64 * 64;
  left %= 64;
  std::copy(p, p + left, buffer_.begin());
  buffered_ = left;
}

std::string Sha256::HexDigest() {
  // The length is taken before padding, because the padding goes through Add and increases
  // length_.
  const std::uint64_t bits = length_ * 8;
  static constexpr unsigned char kPad[64] = {0x80};
  // Pads with 0x80 and zeros to 56 bytes past a block boundary, leaving room for the length. With
  // 55 buffered it adds 1 byte; with 56 buffered it adds 64, so the pad never exceeds kPad's 64
  // bytes.
  Add(std::string_view(reinterpret_cast<const char*>(kPad), buffered_ < 56 ? 56 - buffered_ : 120 - buffered_));
  unsigned char tail[8];
  // The bit count as eight big-endian bytes; adding them completes the final block and leaves
  // nothing buffered.
  for (int i = 0; i < 8; ++i) tail[i] = static_cast<unsigned char>(bits >> (56 - 8 * i));
  Add(std::string_view(reinterpret_cast<const char*>(tail), 8));
  static constexpr char kHex[] = "0123456789abcdef";
  std::string hex;
  for (std::uint32_t word : state_) {
    for (int shift = 28; shift >= 0; shift -= 4) hex.push_back(kHex[(word >> shift) & 0xF]);
  }
  return hex;
}

FileCause FileSha256(std::string_view cp932_path, std::string& hex) {
  FileReader reader;
  if (const FileCause cause = reader.Open(cp932_path); cause != kFileNone) return cause;
  Sha256 sha;
  std::vector<char> piece(std::size_t{1} << 20);
  for (;;) {
    std::size_t got = 0;
    // A failing open or read returns its cause and leaves hex unchanged. A read of zero bytes ends
    // the loop.
    if (const FileCause cause = reader.Read(piece.data(), piece.size(), got); cause != kFileNone) return cause;
    if (got == 0) break;
    sha.Add(std::string_view(piece.data(), got));
  }
  hex = sha.HexDigest();
  return kFileNone;
}

}  // namespace colvane
