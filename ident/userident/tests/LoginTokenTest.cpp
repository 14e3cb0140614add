/*
 * Tests the choice between the two process-wide tokens, then runs four readers against one writer
 * to show that a reader gets a complete token.
 */
#include "ident/userident/LoginToken.h"

#include <gtest/gtest.h>

#include <atomic>
#include <set>
#include <thread>
#include <vector>

namespace userident {
namespace {

class LoginTokenTest : public ::testing::Test {
 protected:
  // The tokens outlive a test, and the first test expects both to start empty.
  void TearDown() override {
    setLoginToken("");
    getAlternativeToken().clear();
  }
};

TEST_F(LoginTokenTest, LoginTokenWinsOverAlternativeWhenNotEmpty) {
  EXPECT_EQ(getLoginToken(), "");
  EXPECT_EQ(getToken(), "");

  getAlternativeToken() = "alternative";
  EXPECT_EQ(getToken(), "alternative");

  setLoginToken("login");
  EXPECT_EQ(getLoginToken(), "login");
  EXPECT_EQ(getToken(), "login");

  setLoginToken("");
  EXPECT_EQ(getToken(), "alternative");
  EXPECT_EQ(getAlternativeToken(), "alternative");
}

TEST_F(LoginTokenTest, ReadersSeeWholeTokensWhileAWriterReplacesThem) {
  // The tokens differ in letter and length, so a mixture of two cannot equal a member of the set.
  const std::set<std::string> written = {std::string(1000, 'a'), std::string(10, 'b'), std::string(5000, 'c')};
  std::atomic<bool> done{false};
  std::atomic<int> torn{0};
  std::vector<std::thread> readers;
  for (int r = 0; r < 4; ++r) {
    readers.emplace_back([&] {
      while (!done.load()) {
        for (const std::string& token : {getLoginToken(), getToken()}) {
          // Empty is accepted because a reader may run before the first write.
          if (!token.empty() && written.count(token) == 0) {
            ++torn;
          }
        }
      }
    });
  }
  for (int i = 0; i < 2000; ++i) {
    for (const std::string& token : written) {
      setLoginToken(token);
    }
  }
  done = true;
  for (std::thread& reader : readers) {
    reader.join();
  }
  EXPECT_EQ(torn.load(), 0);
}

}  // namespace
}  // namespace userident
