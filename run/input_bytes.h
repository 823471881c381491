// The bytes of an input file, or of a block of it, as the runner holds
// them. A std::string would zero every byte it grows by before the read
// overwrites it: one pass over the whole base file for nothing. This buffer
// leaves new room as it is until a read fills it.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <memory>
#include <string_view>

namespace colvane {

class InputBytes {
 public:
  InputBytes() = default;
  InputBytes(const InputBytes&) = delete;
  InputBytes& operator=(const InputBytes&) = delete;
  InputBytes(InputBytes&&) noexcept = default;
  InputBytes& operator=(InputBytes&&) noexcept = default;

  const char* data() const { return data_.get(); }
  char* data() { return data_.get(); }
  std::size_t size() const { return size_; }
  std::size_t capacity() const { return capacity_; }
  bool empty() const { return size_ == 0; }
  char operator[](std::size_t i) const { return data_[i]; }
  std::string_view view() const { return {data_.get(), size_}; }
  operator std::string_view() const { return view(); }  // NOLINT: read as the text it holds

  void clear() { size_ = 0; }
  // Gives the memory back.
  void release() {
    data_.reset();
    size_ = capacity_ = 0;
  }
  // Room for `n` bytes in all, the bytes held kept. May throw bad_alloc.
  void reserve(std::size_t n) {
    if (n <= capacity_) return;
    std::unique_ptr<char[]> grown = std::make_unique_for_overwrite<char[]>(n);
    if (size_ > 0) std::memcpy(grown.get(), data_.get(), size_);
    data_ = std::move(grown);
    capacity_ = n;
  }
  // `n` more bytes at the end, not yet written: the caller fills them (or
  // gives back what it did not fill with truncate()). May throw bad_alloc.
  char* grow_uninitialized(std::size_t n) {
    if (n > capacity_ - size_) reserve(std::max(size_ + n, capacity_ + capacity_ / 2));
    char* at = data_.get() + size_;
    size_ += n;
    return at;
  }
  // Keeps the first `n` bytes; `n` is not more than size().
  void truncate(std::size_t n) { size_ = n; }
  void append(std::string_view bytes) {
    if (bytes.empty()) return;
    std::memcpy(grow_uninitialized(bytes.size()), bytes.data(), bytes.size());
  }
  void assign(std::string_view bytes) {
    clear();
    append(bytes);
  }

 private:
  std::unique_ptr<char[]> data_;
  std::size_t size_ = 0;
  std::size_t capacity_ = 0;
};

}  // namespace colvane
