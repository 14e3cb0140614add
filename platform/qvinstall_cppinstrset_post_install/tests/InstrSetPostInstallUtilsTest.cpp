/*
 * Checks the description reader through its public search: what it reads, which reason it gives
 * for refusing, and how much memory it needs. The helpers form a chain: described wraps a body in
 * a valid root element, readSets writes the text into an installation folder and searches it, and
 * readFailure turns the exception into text. The limit cases build their input just past a limit
 * or far beyond it, so changing a limit in the reader means changing the numbers and messages
 * here.
 */
#include "qvinstall_cppinstrset_post_install/InstrSetPostInstallUtils.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <stdexcept>
#include <string>

#include "qvi18n/i18n.h"
#include "support/testing/AddressSpaceLimit.h"
#include "support/testing/HostileXml.h"
#include "support/testing/ScratchFolder.h"

namespace install::cppinstrset {
namespace {

using support::testing::elementsWithAttributes;
using support::testing::nestedElements;
using support::testing::repeated;
using support::testing::ScratchFolder;
using support::testing::writeText;

// A description of one set whose body is `body`.
std::string described(const std::string& body) {
  return "<instructionSet root=\"vendor/tool\">" + body + "</instructionSet>";
}

// Writes `description` as the one instruction set below a fresh installation and reads the sets back.
InstrSetPostInstallUtils::InstrSetMap readSets(const ScratchFolder& installation, const std::string& description) {
  const std::filesystem::path folder = installation / "toolbox/local/instrset";
  std::filesystem::create_directories(folder);
  writeText(folder / "tool.xml", description);
  // Uses the default settings, so the folder and the file extension written above have to match
  // them or the search finds nothing.
  return InstrSetPostInstallUtils().getInstrSetRootToComponentMap(fl::i18n::to_ustring(installation.path().string()));
}

// The text of the reader's failure on `description`; empty when it reads.
std::string readFailure(const ScratchFolder& installation, const std::string& description) {
  try {
    readSets(installation, description);
  } catch (const std::runtime_error& e) {
    // Other exception types pass through, so a case that fails with something else is not mistaken
    // for a refusal.
    return e.what();
  }
  return {};
}

TEST(InstrSetPostInstallUtils, ReadsADescription) {
  const ScratchFolder installation;
  const auto sets = readSets(installation,
                             "<instructionSet root=\"vendor/tool\">"
                             "<envVariable name=\"TOOL_HOME\" value=\"$IS_ROOT_DIR\" flag=\"true\"/>"
                             "<korvenPath>bin</korvenPath><javaClassPath>lib/tool.jar</javaClassPath>"
                             "</instructionSet>");
  // A fatal assertion, because the next line dereferences begin(), which is not allowed on an
  // empty map.
  ASSERT_EQ(sets.size(), 1u);
  const InstrSet& set = *sets.begin()->second;
  ASSERT_EQ(set.get_envVariables().size(), 1u);
  // The getter returns a temporary list, which lives until the end of the statement; a reference
  // to its element must not be kept longer.
  EXPECT_EQ(set.get_envVariables()[0].name, "TOOL_HOME");
  EXPECT_TRUE(set.get_envVariables()[0].flag);
  // The path comes back as written, not joined to the set's root folder.
  EXPECT_EQ(set.get_KorvenPaths(), std::vector<std::string>{"bin"});
  EXPECT_EQ(set.get_JavaClassPaths(), std::vector<std::string>{"lib/tool.jar"});
}

TEST(InstrSetPostInstallUtils, DescriptionsThatCannotBeReadThrowRuntimeError) {
  struct Case {
    const char* what;
    std::string description;
    const char* reason;
  };
  // Each reason is a part of the message, not the whole, since the full text also holds the
  // scratch path. The element case counts the wrapper: 100,000 children plus instructionSet make
  // 100,001. At 4 bytes each the children take 400,000 bytes, below the size limit of 1,048,576,
  // so it is the element count that refuses them. The million attributes exceed the size limit
  // first and are reported as too large.
  const Case cases[] = {
      {"empty file", "", "tool.xml: no instructionSet element"},
      {"no instructionSet element", "<otherSet root=\"vendor/tool\"><korvenPath>bin</korvenPath></otherSet>",
       "tool.xml: no instructionSet element"},
      {"no root folder", "<instructionSet><korvenPath>bin</korvenPath></instructionSet>", "names no root folder"},
      {"not XML", "<instructionSet root=\"a\">", "Cannot read instruction set"},
      // The parser recurses once per level: 40,000 levels overflowed its stack.
      {"nested 40,000 levels", described(nestedElements(40'000)), "tool.xml: elements nested deeper than 64 levels"},
      {"larger than 1 MiB: a million attributes",
       described(elementsWithAttributes("envVariable", 1'000'000, 1'000'000)), "tool.xml: larger than 1048576 bytes"},
      {"33 attributes on one element", described(elementsWithAttributes("envVariable", 33, 33)),
       "tool.xml: an element with more than 32 attributes"},
      {"100,001 elements", described(repeated("<e/>", 100'000)), "tool.xml: more than 100000 elements"},
      {"100,001 attributes", described(elementsWithAttributes("envVariable", 100'001, 32)),
       "tool.xml: more than 100000 attributes"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const ScratchFolder installation;
    // A description that unexpectedly reads gives an empty failure text, in which no reason is
    // found, so the case fails.
    const std::string failure = readFailure(installation, c.description);
    EXPECT_NE(failure.find(c.reason), std::string::npos) << failure;
  }
}

// The reader's tree costs hundreds of bytes per element and attribute: what the limits let through stays a small
// multiple of the file, and what they refuse is refused before it is parsed.
TEST(InstrSetPostInstallUtils, DescriptionsAreReadWithinAFewTimesTheirSize) {
  if (!support::testing::addressSpaceLimitApplies()) GTEST_SKIP() << "a sanitizer reserves the address space";
  // The first two inputs are past the size limit: a million four-byte elements alone take
  // 4,000,000 bytes. The third sits exactly on the element limit, 99,999 children plus the
  // wrapper, and so goes through the parser.
  const std::pair<const char*, std::string> cases[] = {
      {"a million attributes (10.9 MB)", described(elementsWithAttributes("envVariable", 1'000'000, 1'000'000))},
      {"a million elements (4 MB)", described(repeated("<e/>", 1'000'000))},
      {"the most elements accepted", described(repeated("<e/>", 99'999))},
      {"the most attributes accepted", described(elementsWithAttributes("envVariable", 100'000, 32))},
  };
  for (const auto& [what, description] : cases) {
    SCOPED_TRACE(what);
    const ScratchFolder installation;
    // The limit is 64 MiB (64 shifted left by 20 bits is 67,108,864 bytes). Refusals count as
    // returning, because readFailure catches them; std::bad_alloc is no std::runtime_error and
    // would escape it.
    const auto outcome =
        support::testing::runWithAddressSpaceLimit(64ull << 20, [&] { readFailure(installation, description); });
    EXPECT_EQ(toString(outcome), "returned");
  }
}

}  // namespace
}  // namespace install::cppinstrset
