// Ids of a stretch of rows in the narrowest width that holds them: a byte
// each while every id is below 256, two bytes below 65,536, else four.
// Sort keys mostly take few distinct values, so the ids of ten million rows
// cost 10 MB instead of 40 at the moment the run holds the most memory (the
// key pass, beside both inputs and the join's index). Ids only grow within a
// worker's stretches, so a stretch widens at most twice.
#pragma once

#include <cstdint>
#include <cstring>
#include <vector>

namespace colvane {

class NarrowIds {
 public:
  // Room for `count` ids; the memory is taken at the first Set, in the
  // width of that id, so that a stretch whose ids are wide from the start
  // never holds them narrow first.
  explicit NarrowIds(std::size_t count = 0) : count_(count) {}

  std::size_t size() const { return count_; }

  void Set(std::size_t i, std::uint32_t id) {
    if (bytes_.empty()) {
      shift_ = ShiftFor(id);
      bytes_.assign(count_ << shift_, 0);
    } else if (id > Largest()) {
      Widen(id);
    }
    switch (shift_) {
      case 0: bytes_[i] = static_cast<std::uint8_t>(id); break;
      case 1: Store<std::uint16_t>(i, static_cast<std::uint16_t>(id)); break;
      default: Store<std::uint32_t>(i, id); break;
    }
  }
  std::uint32_t Get(std::size_t i) const {
    if (bytes_.empty()) return 0;
    switch (shift_) {
      case 0: return bytes_[i];
      case 1: return Load<std::uint16_t>(i);
      default: return Load<std::uint32_t>(i);
    }
  }
  // Lets the memory go, once the ids are read.
  void Release() {
    std::vector<std::uint8_t>().swap(bytes_);
    count_ = 0;
    shift_ = 0;
  }

 private:
  static unsigned ShiftFor(std::uint32_t id) { return id > 0xFFFFu ? 2 : id > 0xFFu ? 1 : 0; }
  std::uint32_t Largest() const {
    return shift_ == 0 ? 0xFFu : shift_ == 1 ? 0xFFFFu : 0xFFFFFFFFu;
  }
  template <typename T>
  void Store(std::size_t i, T value) {
    std::memcpy(bytes_.data() + i * sizeof(T), &value, sizeof(T));
  }
  template <typename T>
  T Load(std::size_t i) const {
    T value;
    std::memcpy(&value, bytes_.data() + i * sizeof(T), sizeof(T));
    return value;
  }
  void Widen(std::uint32_t id) {
    NarrowIds wide(count_);
    wide.shift_ = ShiftFor(id);
    wide.bytes_.resize(count_ << wide.shift_);
    for (std::size_t i = 0; i < count_; ++i) wide.Set(i, Get(i));
    *this = std::move(wide);
  }

  std::vector<std::uint8_t> bytes_;
  std::size_t count_ = 0;
  unsigned shift_ = 0;  // log2 of the bytes an id takes
};

}  // namespace colvane
