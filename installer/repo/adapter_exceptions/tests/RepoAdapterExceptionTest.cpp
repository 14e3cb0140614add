#include "installer/repo/adapter_exceptions/RepoAdapterException.h"

#include <gtest/gtest.h>

namespace {

using namespace install::repository_adapter;

TEST(RepoAdapterExceptionTest, ProductInfoDownloadFailuresAreNoAdapterExceptions) {
  try {
    throw RepoAdapterProductInfoDownloadException("1813", "primary", "secondary", "where");
  } catch (const RepoAdapterException&) {
    ADD_FAILURE() << "caught as a repository-adapter exception";
  } catch (const install::cpputil::InstallerException& error) {
    EXPECT_EQ(error.getErrorCode(), "1813");
    EXPECT_EQ(error.getPrimaryErrorMessage(), "primary");
    EXPECT_EQ(error.getSecondaryErrorMessage(), "secondary");
    EXPECT_EQ(error.getLocation(), "where");
  }
}

TEST(RepoAdapterExceptionTest, CustomRepositoryFailuresAreAdapterExceptions) {
  const auto caughtAsAdapter = [](auto thrown) {
    try {
      throw thrown;
    } catch (const RepoAdapterException& error) {
      return error.getErrorCode() == "c";
    } catch (const std::exception&) {
      return false;
    }
  };
  EXPECT_TRUE(caughtAsAdapter(CustomRepoAdapterReleaseMisMatchException("c", "p", "s", "l")));
  EXPECT_TRUE(caughtAsAdapter(CustomRepoAdapterReleaseStatusMisMatchException("c", "p", "s", "l")));
  EXPECT_TRUE(caughtAsAdapter(CustomRepoAdapterUpdateLevelMisMatchException("c", "p", "s", "l")));
  EXPECT_TRUE(caughtAsAdapter(CustomRepoAdapterProductAuthErrorException("c", "p", "s", "l")));
  EXPECT_TRUE(caughtAsAdapter(CustomRepoAdapterProductURLNotFoundErrorException("c", "p", "s", "l")));
}

}  // namespace
