#include <stdexcept>

#include <gtest/gtest.h>

#include "installer/pkgtools/RepoConfigException.h"

namespace install::pkgtools {
namespace {

TEST(RepoConfigException, ParserExceptionIsCaughtByEveryBaseWithItsText) {
  const auto throwParserException = [] { throw RepoConfigFileParserException("Missing key 'url' in repo.json"); };
  EXPECT_THROW(throwParserException(), RepoConfigException);
  EXPECT_THROW(throwParserException(), std::runtime_error);
  try {
    throwParserException();
  } catch (const std::exception& e) {
    EXPECT_STREQ(e.what(), "Missing key 'url' in repo.json");
  }
  EXPECT_STREQ(RepoConfigException("").what(), "");
}

}  // namespace
}  // namespace install::pkgtools
