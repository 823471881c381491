// SHA-256 against the published test vectors, fed whole and in pieces.
#include "util/sha256.h"

#include <gtest/gtest.h>

#include "platform/files/file.h"
#include "support/test_support.h"

namespace colvane {
namespace {

TEST(Sha256, KnownDigestsWholeAndInPieces) {
  const struct {
    std::string text;
    std::string digest;
  } cases[] = {
      {"", "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"},
      {"abc", "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"},
      {"abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq",
       "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1"},
      {std::string(1000000, 'a'), "cdc76e5c9914fb9281a1c7e284d73e67f1809a48a497200e046d39ccc7112cd0"},
  };
  // Both ways of hashing, where the processor has its SHA instructions.
  for (const bool processor : {false, true}) {
    for (const auto& c : cases) {
      Sha256 whole(processor);
      whole.Add(c.text);
      EXPECT_EQ(whole.HexDigest(), c.digest) << c.text.size() << " " << processor;
      Sha256 pieces(processor);
      for (std::size_t at = 0; at < c.text.size(); at += 7) pieces.Add(std::string_view(c.text).substr(at, 7));
      EXPECT_EQ(pieces.HexDigest(), c.digest) << c.text.size() << " " << processor;
    }
  }
}

// Every length up to a few blocks, every byte value: the processor's
// instructions and the portable rounds give one digest.
TEST(Sha256, TheProcessorsInstructionsAndThePortableRoundsAgree) {
  if (!Sha256::UsesProcessorInstructions()) GTEST_SKIP() << "no SHA instructions on this processor";
  std::string bytes;
  std::uint32_t x = 12345;
  for (int i = 0; i < 1000; ++i) {
    x = x * 1103515245u + 12345u;
    bytes.push_back(static_cast<char>(x >> 24));
  }
  for (std::size_t length = 0; length <= bytes.size(); length += length < 200 ? 1 : 61) {
    Sha256 portable(false);
    Sha256 processor(true);
    portable.Add(std::string_view(bytes).substr(0, length));
    processor.Add(std::string_view(bytes).substr(0, length));
    EXPECT_EQ(processor.HexDigest(), portable.HexDigest()) << length;
  }
}

TEST(Sha256, AFileIsHashedAsItsBytes) {
  test::TempDir dir;
  dir.Write("出力.csv", std::string(3 << 20, 'a') + "\r\n");
  std::string hex;
  ASSERT_EQ(FileSha256(dir.File("出力.csv"), hex), kFileNone);
  Sha256 sha;
  sha.Add(dir.Read("出力.csv"));
  EXPECT_EQ(hex, sha.HexDigest());
  EXPECT_EQ(FileSha256(dir.File("ない.csv"), hex), kFileNotFound);
}

}  // namespace
}  // namespace colvane
