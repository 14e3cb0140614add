/*
 * Runs the folder lookup under changed environment variables inside a scratch folder and checks
 * both the returned path and the state on disk. Each test sets its variables through scoped
 * guards, which restore the former values when the test body ends.
 */
#include "qvfoundation_paths/CalderWynPath.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "qvi18n/i18n.h"
#include "support/testing/ScratchFolder.h"

namespace foundation::paths {
namespace {

// Sets an environment variable for one test and puts the old value back afterwards.
class ScopedVariable {
 public:
  ScopedVariable(const char* name, const char* value) : m_name(name) {
    if (const char* old = std::getenv(name)) {
      // Copied before the change below, since setenv and unsetenv may invalidate the pointer that
      // getenv returned.
      m_old = old;
    }
    value ? setenv(name, value, 1) : unsetenv(name);
  }
  ~ScopedVariable() { m_old ? setenv(m_name, m_old->c_str(), 1) : unsetenv(m_name); }

 private:
  // Only the pointer is kept, so the name must outlive the guard; the tests pass literals and
  // constants.
  const char* m_name;
  std::optional<std::string> m_old;
};

class CalderWynPathTest : public ::testing::Test {
 protected:
  std::string text(const fl::filesystem::upath& path) { return fl::i18n::to_string(path.string()); }

  support::testing::ScratchFolder m_scratch{"paths-test-"};
  // Initialised from m_scratch, which therefore has to be declared first.
  const std::filesystem::path m_root = m_scratch.path();
};

TEST_F(CalderWynPathTest, SettingReplacesTheFolderAndCreatesIt) {
  const std::string folder = (m_root / "nested" / "user").string();
  ScopedVariable setting(kUserFolderVariable, folder.c_str());
  EXPECT_EQ(text(getCalderWynPath(LocationHint::USER_FOLDER)), folder);
  EXPECT_TRUE(std::filesystem::is_directory(folder));
  struct stat info{};
  ASSERT_EQ(stat(folder.c_str(), &info), 0);
  // The mask leaves only the permission bits, dropping the file type.
  EXPECT_EQ(info.st_mode & 0777, 0700u);
}

TEST_F(CalderWynPathTest, DefaultIsBelowTheHomeFolder) {
  // Null unsets the variable and "" sets it empty; both must lead to the default.
  for (const char* setting : {static_cast<const char*>(nullptr), ""}) {
    SCOPED_TRACE(setting ? "empty setting" : "no setting");
    ScopedVariable home("HOME", m_root.c_str());
    ScopedVariable unset(kUserFolderVariable, setting);
    EXPECT_EQ(text(getCalderWynPath(LocationHint::USER_FOLDER)), (m_root / ".CalderWyn").string());
    EXPECT_TRUE(std::filesystem::is_directory(m_root / ".CalderWyn"));
  }
}

TEST_F(CalderWynPathTest, FolderThatCannotBeCreatedIsStillNamed) {
  const std::filesystem::path file = m_root / "file";
  // A regular file in the parent's place makes creating the folder fail.
  std::ofstream(file).put('x');
  const std::string folder = (file / "user").string();
  ScopedVariable setting(kUserFolderVariable, folder.c_str());
  EXPECT_EQ(text(getCalderWynPath(LocationHint::USER_FOLDER)), folder);
}

}  // namespace
}  // namespace foundation::paths
