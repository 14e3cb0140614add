#include "qvinstall_cppinstrset_post_install/InstrSetPostInstallUtils.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <stdexcept>
#include <string>

#include "qvi18n/i18n.h"
#include "support/testing/ScratchFolder.h"

namespace install::cppinstrset {
namespace {

using support::testing::ScratchFolder;
using support::testing::writeText;

// Writes `description` as the one instruction set below a fresh installation and reads the sets back.
InstrSetPostInstallUtils::InstrSetMap readSets(const ScratchFolder& installation, const std::string& description) {
  const std::filesystem::path folder = installation / "toolbox/local/instrset";
  std::filesystem::create_directories(folder);
  writeText(folder / "tool.xml", description);
  return InstrSetPostInstallUtils().getInstrSetRootToComponentMap(fl::i18n::to_ustring(installation.path().string()));
}

TEST(InstrSetPostInstallUtils, ReadsADescription) {
  const ScratchFolder installation;
  const auto sets = readSets(installation,
                             "<instructionSet root=\"vendor/tool\">"
                             "<envVariable name=\"TOOL_HOME\" value=\"$IS_ROOT_DIR\" flag=\"true\"/>"
                             "<korvenPath>bin</korvenPath><javaClassPath>lib/tool.jar</javaClassPath>"
                             "</instructionSet>");
  ASSERT_EQ(sets.size(), 1u);
  const InstrSet& set = *sets.begin()->second;
  ASSERT_EQ(set.get_envVariables().size(), 1u);
  EXPECT_EQ(set.get_envVariables()[0].name, "TOOL_HOME");
  EXPECT_TRUE(set.get_envVariables()[0].flag);
  EXPECT_EQ(set.get_KorvenPaths(), std::vector<std::string>{"bin"});
  EXPECT_EQ(set.get_JavaClassPaths(), std::vector<std::string>{"lib/tool.jar"});
}

TEST(InstrSetPostInstallUtils, DescriptionsThatCannotBeReadThrowRuntimeError) {
  struct Case {
    const char* what;
    const char* description;
    const char* reason;
  };
  const Case kCases[] = {
      {"empty file", "", "tool.xml: no instructionSet element"},
      {"no instructionSet element", "<otherSet root=\"vendor/tool\"><korvenPath>bin</korvenPath></otherSet>",
       "tool.xml: no instructionSet element"},
      {"no root folder", "<instructionSet><korvenPath>bin</korvenPath></instructionSet>", "names no root folder"},
      {"not XML", "<instructionSet root=\"a\">", "Cannot read instruction set"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.what);
    const ScratchFolder installation;
    try {
      readSets(installation, c.description);
      ADD_FAILURE() << "no exception";
    } catch (const std::runtime_error& e) {
      EXPECT_NE(std::string(e.what()).find(c.reason), std::string::npos) << e.what();
    }
  }
}

}  // namespace
}  // namespace install::cppinstrset
