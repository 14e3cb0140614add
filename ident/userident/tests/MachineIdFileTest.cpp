#include "userident/detail/MachineIdFile.h"

#include <optional>
#include <regex>

#include "UserFolderFixture.h"
#include "qvi18n/i18n.h"

namespace userident::detail {
namespace {

// 8-4-4-4-12 lower-case hexadecimal digits, version digit 4 at position 15 and variant 8, 9, a or b at 20.
bool isVersion4Uuid(const std::string& text) {
  static const std::regex kForm("[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}");
  return std::regex_match(text, kForm);
}

class MachineIdFileTest : public UserFolderFixture {};

struct LifecycleCase {
  const char* what;
  std::optional<std::string> initialContents;  // nullopt: no file
  std::optional<std::string> expectedId;       // nullopt: a new UUID, written back
};

const LifecycleCase kLifecycleCases[] = {
    {"missing file", std::nullopt, std::nullopt},
    {"empty file", "", std::nullopt},
    {"only a line end", "\n", std::nullopt},
    {"a UUID", "0f1e2d3c-4b5a-4968-8776-655443322110\n", "0f1e2d3c-4b5a-4968-8776-655443322110"},
    {"any text is taken unchecked", "not a uuid at all\n", "not a uuid at all"},
    {"no line end", "abc", "abc"},
    {"only the first line counts", "first\nsecond\n", "first"},
};

TEST_F(MachineIdFileTest, Lifecycle) {
  for (const LifecycleCase& c : kLifecycleCases) {
    SCOPED_TRACE(c.what);
    std::filesystem::remove_all(idFolder());
    if (c.initialContents) {
      writeIdFile(*c.initialContents);
    }
    const std::string id = readOrCreateMachineId();
    if (c.expectedId) {
      EXPECT_EQ(id, *c.expectedId);
      EXPECT_EQ(readIdFile(), *c.initialContents) << "an existing id is never rewritten";
    } else {
      EXPECT_TRUE(isVersion4Uuid(id)) << id;
      EXPECT_EQ(readIdFile(), id + "\n");
      EXPECT_EQ(readOrCreateMachineId(), id) << "the written id is kept";
    }
    // Nothing but the id file is left behind.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(idFolder()), {}), 1);
  }
}

TEST_F(MachineIdFileTest, NewIdsDiffer) {
  const std::string first = readOrCreateMachineId();
  std::filesystem::remove(idFile());
  EXPECT_NE(readOrCreateMachineId(), first);
}

TEST_F(MachineIdFileTest, PathIsBelowTheUserFolder) {
  EXPECT_EQ(fl::i18n::to_string(getMachineIdFilePath(false).string()), idFile().string());
  EXPECT_FALSE(std::filesystem::exists(idFolder())) << "reading never creates the folder";
  EXPECT_EQ(fl::i18n::to_string(getMachineIdFilePath(true).string()), idFile().string());
  EXPECT_TRUE(std::filesystem::is_directory(idFolder()));
}

TEST_F(MachineIdFileTest, UnwritableUserFolderKeepsTheIdInMemory) {
  // A regular file where the per-user folder should be: no folder can be created below it.
  const std::filesystem::path blocked = m_userFolder / "blocked";
  std::ofstream(blocked).put('x');
  setenv(foundation::paths::kUserFolderVariable, blocked.c_str(), 1);
  EXPECT_TRUE(getMachineIdFilePath(true).empty());
  std::string id;
  EXPECT_NO_THROW(id = readOrCreateMachineId());
  EXPECT_TRUE(isVersion4Uuid(id)) << id;
}

TEST_F(MachineIdFileTest, UnwritableIdFolderKeepsTheIdInMemory) {
  // The id file's name is taken by a folder: the new id cannot be renamed into place.
  std::filesystem::create_directories(idFile());
  std::string id;
  EXPECT_NO_THROW(id = readOrCreateMachineId());
  EXPECT_TRUE(isVersion4Uuid(id)) << id;
  EXPECT_TRUE(std::filesystem::is_directory(idFile()));
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(idFolder()), {}), 1) << "temporary file removed";
}

}  // namespace
}  // namespace userident::detail
