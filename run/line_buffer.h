// The bytes of the lines a worker builds: a buffer that grows without
// filling its new bytes (a std::string's resize would zero them, and its
// append checks and calls for every value), written through a Writer a
// value at a time, short values copied in a few wide moves.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string_view>

namespace colvane {

class LineBuffer {
 public:
  std::string_view view() const { return {data_.get(), size_}; }
  std::size_t size() const { return size_; }
  void clear() { size_ = 0; }

  // Writes many short values in a row (a block of lines): the place and the limit
  // are the writer's own, held in registers, and the buffer learns its size
  // when the writer ends. Nothing else writes to the buffer meanwhile.
  class Writer {
   public:
    explicit Writer(LineBuffer& buffer)
        : buffer_(buffer), at_(buffer.data_.get() + buffer.size_),
          limit_(buffer.data_.get() + buffer.capacity_) {}
    ~Writer() { buffer_.size_ = static_cast<std::size_t>(at_ - buffer_.data_.get()); }
    Writer(const Writer&) = delete;
    Writer& operator=(const Writer&) = delete;

    char* Room(std::size_t n) {
      if (static_cast<std::size_t>(limit_ - at_) < n) Grow(n);
      return at_;
    }
    void Advance(std::size_t n) { at_ += n; }
    void Append(std::string_view bytes) {
      Copy(Room(bytes.size()), bytes.data(), bytes.size());
      at_ += bytes.size();
    }
    void Push(char c) {
      *Room(1) = c;
      ++at_;
    }

   private:
    void Grow(std::size_t n) {
      buffer_.size_ = static_cast<std::size_t>(at_ - buffer_.data_.get());
      buffer_.Grow(n);
      at_ = buffer_.data_.get() + buffer_.size_;
      limit_ = buffer_.data_.get() + buffer_.capacity_;
    }

    LineBuffer& buffer_;
    char* at_;
    char* limit_;
  };

  // Copies n bytes without a library call for the short values of a line.
  static void Copy(char* to, const char* from, std::size_t n) {
    if (n <= 16) {
      if (n >= 8) {
        std::uint64_t a, b;
        std::memcpy(&a, from, 8);
        std::memcpy(&b, from + n - 8, 8);
        std::memcpy(to, &a, 8);
        std::memcpy(to + n - 8, &b, 8);
      } else if (n >= 4) {
        std::uint32_t a, b;
        std::memcpy(&a, from, 4);
        std::memcpy(&b, from + n - 4, 4);
        std::memcpy(to, &a, 4);
        std::memcpy(to + n - 4, &b, 4);
      } else if (n > 0) {
        to[0] = from[0];
        to[n / 2] = from[n / 2];
        to[n - 1] = from[n - 1];
      }
      return;
    }
    std::memcpy(to, from, n);
  }

 private:
  void Grow(std::size_t n) {
    // By half again: a buffer is used again for every block of a run, so
    // it grows only at first, and its size then stays near what a block
    // takes, a few of which are held at once.
    std::size_t capacity = capacity_ < 4096 ? 4096 : capacity_ + capacity_ / 2;
    while (capacity - size_ < n) capacity += capacity / 2;
    std::unique_ptr<char[]> bigger(new char[capacity]);
    if (size_ > 0) std::memcpy(bigger.get(), data_.get(), size_);
    data_ = std::move(bigger);
    capacity_ = capacity;
  }

  std::unique_ptr<char[]> data_;
  std::size_t size_ = 0;
  std::size_t capacity_ = 0;
};

}  // namespace colvane
