// SHA-256 (FIPS 180-4), fed a piece at a time: a file of any size is hashed
// in a fixed memory. Written here so that both systems' builds have it
// without a library.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace colvane {

class Sha256 {
 public:
  Sha256();
  void Add(std::string_view bytes);
  // The digest of everything added, as 64 lower-case hex digits. The hash
  // is finished: add nothing after it.
  std::string HexDigest();

 private:
  void Block(const unsigned char* block);

  std::array<std::uint32_t, 8> state_;
  std::array<unsigned char, 64> buffer_{};
  std::size_t buffered_ = 0;
  std::uint64_t length_ = 0;  // bytes added
};

// The SHA-256 of a file, read in pieces: a FileCause (kFileNone on success).
int FileSha256(std::string_view cp932_path, std::string& hex);

}  // namespace colvane
