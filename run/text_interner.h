// Numbers the distinct texts of a column: equal texts (byte equality) get
// the same id, ids count from 0 in order of first appearance. Slots hold a
// hash and an id only (8 bytes), the texts stay views the caller keeps
// alive, so a million distinct values cost little beyond the values.
#pragma once

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

namespace colvane {

class TextInterner {
 public:
  TextInterner() = default;
  TextInterner(TextInterner&&) = default;
  TextInterner& operator=(TextInterner&&) = default;

  std::uint32_t Intern(std::string_view text);
  // As Intern, but a new text is copied into the interner's own storage,
  // for texts that do not outlive the call.
  std::uint32_t InternCopy(std::string_view text);
  // The distinct texts; texts()[id] is the text of `id`.
  const std::vector<std::string_view>& texts() const { return texts_; }

 private:
  struct Slot {
    std::uint32_t hash = 0;
    std::uint32_t id_plus_one = 0;  // 0: empty
  };
  void Grow();
  template <bool kCopy>
  std::uint32_t Add(std::string_view text);
  std::string_view Keep(std::string_view text);

  std::vector<std::string_view> texts_;
  std::vector<Slot> slots_;
  std::size_t mask_ = 0;
  std::vector<std::unique_ptr<char[]>> chunks_;  // copied texts; never moved
  std::size_t chunk_left_ = 0;
};

}  // namespace colvane
