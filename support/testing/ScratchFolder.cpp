#include "support/testing/ScratchFolder.h"

#include <fstream>
#include <iterator>
#include <system_error>

#include <gtest/gtest.h>

#include "support/TemporaryFolder.h"

namespace support::testing {

namespace fs = std::filesystem;

ScratchFolder::ScratchFolder(std::string_view prefix) {
  std::error_code error;
  path_ = createTemporaryFolder(fs::temp_directory_path(), prefix, error);
  if (path_.empty()) {
    ADD_FAILURE() << "cannot create a temporary folder: " << error.message();
  }
}

ScratchFolder::~ScratchFolder() {
  if (path_.empty()) return;
  std::error_code ignored;
  fs::permissions(path_, fs::perms::owner_all, fs::perm_options::add, ignored);
  fs::remove_all(path_, ignored);
}

std::string readText(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void writeText(const fs::path& path, const std::string& text) {
  if (path.has_parent_path()) {
    std::error_code ignored;
    fs::create_directories(path.parent_path(), ignored);
  }
  std::ofstream(path, std::ios::binary) << text;
}

}  // namespace support::testing
