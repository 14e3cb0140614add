/*
 * Checks that trimming strips ASCII whitespace from both ends, keeps inner whitespace and leaves
 * the non-ASCII byte 0xA0 alone.
 */
#include <gtest/gtest.h>

#include "fnatlas/base/TrimWhitespace.h"

namespace fnatlas {
namespace {

TEST(TrimWhitespace, RemovesTheSixAsciiSpacesAtBothEndsOnly) {
  EXPECT_EQ(trimWhitespace(" \t\n\v\f\rtext in\tside \r\n"), "text in\tside");
  EXPECT_EQ(trimWhitespace(" \t "), "");
  EXPECT_EQ(trimWhitespace(""), "");
  EXPECT_EQ(trimWhitespace("\xa0x\xa0"), "\xa0x\xa0");
}

}  // namespace
}  // namespace fnatlas
