// Seeds of the repository configuration file fuzzer: a valid file, and large ones at and just below the size bound
// that the fuzzer's own growth would take long to reach.

#include <string>

#include "installer/repo/config/RepositoryConfigurationFileParser.h"
#include "support/testing/FuzzSeeds.h"

namespace {

constexpr std::size_t kBound = install::repo_config_utils::RepositoryConfigurationFileParser::kMaxConfigurationBytes;

std::string configuration(const std::string& token) {
  return R"({"repository_configuration": [{"name": "n", "url": "https://host/r", "type": "artifactory",)"
         R"( "repository_layout": {"calderwyn_products": "products"},)"
         R"( "auth": {"type": "token", "access_token": ")" +
         token + R"("}}]})";
}

// `count` copies of `element` separated by commas.
std::string joined(const std::string& element, std::size_t count) {
  std::string text;
  for (std::size_t i = 0; i < count; ++i) text += (i == 0 ? "" : ",") + element;
  return text;
}

}  // namespace

std::vector<support::testing::FuzzSeed> support::testing::fuzzSeeds() {
  const std::string valid = configuration("${REPO_TOKEN}");
  const std::size_t depth = kBound / 2 - 1;
  return {
      {"valid.json", valid},
      {"long-token.json", configuration(std::string(kBound - valid.size(), 't'))},
      {"one-byte-too-large.json", valid + std::string(kBound + 1 - valid.size(), ' ')},
      {"deep.json", std::string(depth, '[') + std::string(depth, ']')},
      {"many-configurations.json",
       R"({"repository_configuration": [)" + joined(R"({"name": "n", "url": "ftp://h"})", kBound / 40) + "]}"},
      {"many-members.json", "{" + joined(R"("k": 0)", kBound / 8) + "}"},
      {"many-numbers.json", "[" + joined("-1.5e308", kBound / 10) + "]"},
  };
}
