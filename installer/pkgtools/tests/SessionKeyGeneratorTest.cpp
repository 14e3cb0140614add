#include <regex>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "installer/pkgtools/SessionKeyGenerator.h"

namespace install::pkgtools {
namespace {

TEST(SessionKeyGenerator, KeyIsARandomVersion4Uuid) {
  const std::string key = SessionKeyGenerator::getKey();
  // RFC 4122 section 4.4: version 4 in the third group, variant bits 10 at the top of the fourth.
  EXPECT_TRUE(std::regex_match(key, std::regex("[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}")))
      << key;
  EXPECT_EQ(SessionKeyGenerator::getKey(), key);
}

TEST(SessionKeyGenerator, ConcurrentCallersReceiveOneKey) {
  std::vector<std::string> keys(16);
  std::vector<std::thread> threads;
  for (std::string& key : keys) {
    threads.emplace_back([&key] { key = SessionKeyGenerator::getKey(); });
  }
  for (std::thread& thread : threads) {
    thread.join();
  }
  EXPECT_EQ(std::set<std::string>(keys.begin(), keys.end()).size(), 1u);
  EXPECT_EQ(keys.front(), SessionKeyGenerator::getKey());
}

}  // namespace
}  // namespace install::pkgtools
