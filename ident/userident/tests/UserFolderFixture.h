/*
 * Gives each test its own per-user folder by creating a scratch folder and setting the environment
 * variable that names the user folder to it. Tests place or read the id file through the helpers.
 */
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "qvfoundation_paths/CalderWynPath.h"
#include "support/testing/ScopedEnvironmentVariable.h"
#include "support/testing/ScratchFolder.h"

namespace userident {

// Points the per-user folder at a fresh temporary folder for one test.
class UserFolderFixture : public ::testing::Test {
 protected:
  std::filesystem::path idFolder() const { return m_userFolder / "userident"; }
  std::filesystem::path idFile() const { return idFolder() / "usermachineid"; }

  // May be called again in one test: create_directory accepts a folder that is already there.
  void writeIdFile(const std::string& contents) const {
    std::filesystem::create_directory(idFolder());
    support::testing::writeText(idFile(), contents);
  }

  std::string readIdFile() const { return support::testing::readText(idFile()); }

  // Declaration order matters: the path is taken from the scratch folder and the variable from the
  // path. Destruction runs in reverse, so the variable's guard goes before the folder.
  support::testing::ScratchFolder m_scratch{"userident-test-"};
  const std::filesystem::path m_userFolder = m_scratch.path();
  support::testing::ScopedEnvironmentVariable m_userFolderSetting{foundation::paths::kUserFolderVariable,
                                                                  m_userFolder.string()};
};

}  // namespace userident
