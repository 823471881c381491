/*
 * Maps texts to dense ids with an open-addressing hash table that probes linearly. A slot stores a
 * 32-bit hash and id + 1, and the text is compared only when the hashes match. The table doubles
 * before it passes half full. For InternCopy, Keep copies texts into 64 KiB chunks, or a block of
 * their own when large, so the stored views stay valid.
 */
#include "run/text_interner.h"

#include <algorithm>
#include <functional>

#include "util/text_hash.h"

namespace colvane {

namespace {

std::uint32_t HashOf(std::string_view text) {
  const std::uint64_t h = TextHash(text);
  // Folding both halves of the 64-bit hash together lets all its bits affect the slot.
  return static_cast<std::uint32_t>(h ^ (h >> 32));
}

}  // namespace

void TextInterner::Grow() {
  // Capacities are powers of two (64, 128, ...), so & mask_ serves as the modulo.
  const std::size_t capacity = slots_.empty() ? 64 : slots_.size() * 2;
  std::vector<Slot> old(capacity);
  old.swap(slots_);
  mask_ = capacity - 1;
  for (const Slot& s : old) {
    if (s.id_plus_one == 0) continue;
    std::size_t i = s.hash & mask_;
    while (slots_[i].id_plus_one != 0) i = (i + 1) & mask_;
    slots_[i] = s;
  }
}

std::string_view TextInterner::Keep(std::string_view text) {
  constexpr std::size_t kChunk = 64 * 1024;
  if (text.empty()) return {};
  // Texts over 16 KiB get their own block at the front, so back() stays the chunk that chunk_left_
  // describes.
  if (text.size() > kChunk / 4) {
    chunks_.insert(chunks_.begin(), std::make_unique<char[]>(text.size()));
    std::copy(text.begin(), text.end(), chunks_.front().get());
    return std::string_view(chunks_.front().get(), text.size());
  }
  if (text.size() > chunk_left_) {
    chunks_.push_back(std::make_unique<char[]>(kChunk));
    chunk_left_ = kChunk;
  }
  char* at = chunks_.back().get() + (kChunk - chunk_left_);
  std::copy(text.begin(), text.end(), at);
  chunk_left_ -= text.size();
  return std::string_view(at, text.size());
}

template <bool kCopy>
std::uint32_t TextInterner::Add(std::string_view text) {
  // Growing before the add keeps an empty slot, so the probe loop always ends: 64 slots hold up to
  // 32 texts, and the 33rd add grows to 128.
  if ((texts_.size() + 1) * 2 > slots_.size()) Grow();  // load at most 1/2
  const std::uint32_t hash = HashOf(text);
  std::size_t i = hash & mask_;
  for (;;) {
    Slot& s = slots_[i];
    if (s.id_plus_one == 0) {
      const auto id = static_cast<std::uint32_t>(texts_.size());
      texts_.push_back(kCopy ? Keep(text) : text);
      s = Slot{hash, id + 1};
      return id;
    }
    // The cheap hash check comes first; texts are compared only when it matches.
    if (s.hash == hash && texts_[s.id_plus_one - 1] == text) return s.id_plus_one - 1;
    i = (i + 1) & mask_;
  }
}

std::uint32_t TextInterner::Intern(std::string_view text) { return Add<false>(text); }
std::uint32_t TextInterner::InternCopy(std::string_view text) { return Add<true>(text); }

}  // namespace colvane
