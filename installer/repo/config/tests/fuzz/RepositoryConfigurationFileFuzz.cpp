// libFuzzer target of the repository configuration file reader: any file content gives a record or a
// std::runtime_error that names the problem, and never a crash, a hang or memory beyond a small multiple of the file.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <stdexcept>
#include <string>

#include "installer/repo/config/RepositoryConfigurationFileParser.h"
#include "support/testing/ScratchFolder.h"

using install::repo_config_utils::RepositoryConfigurationFileParser;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const support::testing::ScratchFolder folder("repoconfig-fuzz-");
  static const std::string file = folder.file("repo.json");
  support::testing::writeText(file, std::string(reinterpret_cast<const char*>(data), size));
  RepositoryConfigurationFileParser parser("repo.json");
  try {
    parser.parse(RepositoryConfigurationFileParser::Path(std::u16string(file.begin(), file.end())));
  } catch (const std::runtime_error& error) {
    if (*error.what() == '\0') {
      std::abort();  // every refusal names its problem
    }
  }
  return 0;
}
