#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "qvfoundation_paths/CalderWynPath.h"

namespace userident {

// Points the per-user folder at a fresh temporary folder for one test.
class UserFolderFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (std::filesystem::temp_directory_path() / "userident-test-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    m_userFolder = pattern;
    setenv(foundation::paths::kUserFolderVariable, pattern.c_str(), 1);
  }

  void TearDown() override {
    unsetenv(foundation::paths::kUserFolderVariable);
    std::filesystem::remove_all(m_userFolder);
  }

  std::filesystem::path idFolder() const { return m_userFolder / "userident"; }
  std::filesystem::path idFile() const { return idFolder() / "usermachineid"; }

  void writeIdFile(const std::string& contents) const {
    std::filesystem::create_directory(idFolder());
    std::ofstream(idFile(), std::ios::binary) << contents;
  }

  std::string readIdFile() const {
    std::ifstream in(idFile(), std::ios::binary);
    std::ostringstream contents;
    contents << in.rdbuf();
    return contents.str();
  }

  std::filesystem::path m_userFolder;
};

}  // namespace userident
