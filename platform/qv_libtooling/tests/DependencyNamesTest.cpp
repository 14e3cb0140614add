/*
 * Tests how names are kept valid relative to the launch folder and how prerequisites accumulate
 * over several translation units.
 */
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "qv_libtooling/detail/LaunchFolder.h"
#include "qv_libtooling/detail/ListedPrerequisites.h"

namespace qv_libtooling::detail {
namespace {

// Holds only while no other code in the test process has changed the working folder.
TEST(LaunchFolder, IsTheFolderTheProcessStartedIn) {
  EXPECT_EQ(launchFolder(), std::filesystem::current_path().string());
}

// A name the preprocessor opened relative to `base` (the compile command's directory), seen from the launch folder.
TEST(NameFromLaunchFolder, NamesTheSameFileFromWhereTheProcessRuns) {
  const std::string& launch = launchFolder();
  struct NameCase {
    std::string base;
    std::string name;
    std::string expected;
  };
  // Relative names below the launch folder lose its prefix, with or without a slash after the
  // base. The "-sibling" base merely shares the leading text and must stay absolute, and an empty
  // base leaves the name alone.
  const NameCase cases[] = {
      {launch, "h.h", "h.h"},
      {launch, "/usr/include/stdio.h", "/usr/include/stdio.h"},
      {launch + "/src", "h.h", "src/h.h"},
      {launch + "/src/", "../top.h", "src/../top.h"},
      {launch + "-sibling", "h.h", launch + "-sibling/h.h"},
      {"/elsewhere", "inc/h.h", "/elsewhere/inc/h.h"},
      {"", "h.h", "h.h"},
  };
  for (const NameCase& c : cases) {
    SCOPED_TRACE(c.base + " | " + c.name);
    EXPECT_EQ(nameFromLaunchFolder(c.base, c.name), c.expected);
  }
}

TEST(ListedPrerequisites, UnionOverTranslationUnitsOfOneFileInFirstSeenOrder) {
  // The lists are shared by the whole process, so entries from other tests are dropped first.
  forgetListedPrerequisites();
  EXPECT_EQ(addListedPrerequisites("a.d", {"a.cpp", "t1/h.h"}), (std::vector<std::string>{"a.cpp", "t1/h.h"}));
  EXPECT_EQ(addListedPrerequisites("b.d", {"b.cpp"}), (std::vector<std::string>{"b.cpp"}));
  // Only t2/h.h is new here, so it goes last although it was passed before t1/h.h.
  EXPECT_EQ(addListedPrerequisites("a.d", {"a.cpp", "t2/h.h", "t1/h.h"}),
            (std::vector<std::string>{"a.cpp", "t1/h.h", "t2/h.h"}));
  forgetListedPrerequisites();
  EXPECT_EQ(addListedPrerequisites("a.d", {"a.cpp"}), (std::vector<std::string>{"a.cpp"}));
}

}  // namespace
}  // namespace qv_libtooling::detail
