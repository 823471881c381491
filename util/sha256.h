// SHA-256 (FIPS 180-4), fed a piece at a time: a file of any size is hashed
// in a fixed memory. Written here so that both systems' builds have it
// without a library.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/files/file_cause.h"

namespace colvane {

class Sha256 {
 public:
  Sha256();
  // `processor_instructions` false: the portable rounds even where the
  // processor has SHA instructions (so that tests can hold the two together).
  explicit Sha256(bool processor_instructions);
  void Add(std::string_view bytes);
  // The digest of everything added, as 64 lower-case hex digits. The hash
  // is finished: add nothing after it.
  std::string HexDigest();

  // Whether this processor's SHA instructions are used.
  static bool UsesProcessorInstructions();

 private:
  void Block(const unsigned char* block);
  void Blocks(const unsigned char* p, std::size_t blocks);

  std::array<std::uint32_t, 8> state_;
  std::array<unsigned char, 64> buffer_{};
  std::size_t buffered_ = 0;
  std::uint64_t length_ = 0;  // bytes added
  bool processor_instructions_;
};

// The SHA-256 of a file, read in pieces: a FileCause (kFileNone on success).
FileCause FileSha256(std::string_view cp932_path, std::string& hex);

}  // namespace colvane
