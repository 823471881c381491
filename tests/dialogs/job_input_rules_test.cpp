/*
 * Checks PathProblem's length limit: a 1023-byte path gives an empty message, one more byte gives
 * the too-long warning naming the field.
 */
#include <gtest/gtest.h>

#include <string>

#include "dialogs/job_input_rules.h"
#include "support/test_support.h"

namespace colvane {
namespace {

using test::Sjis;

TEST(PathProblemTest, PathsUpTo1023Bytes) {
  EXPECT_EQ(PathProblem("ベースファイル", std::string(1023, 'p')), "");
  EXPECT_EQ(PathProblem("ベースファイル", std::string(1024, 'p')),
            Sjis("ベースファイルのパスが長すぎます（1023バイトまで）"));
}

}  // namespace
}  // namespace colvane
