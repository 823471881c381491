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
  for (const auto& c : cases) {
    Sha256 whole;
    whole.Add(c.text);
    EXPECT_EQ(whole.HexDigest(), c.digest) << c.text.size();
    Sha256 pieces;
    for (std::size_t at = 0; at < c.text.size(); at += 7) pieces.Add(std::string_view(c.text).substr(at, 7));
    EXPECT_EQ(pieces.HexDigest(), c.digest) << c.text.size();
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
