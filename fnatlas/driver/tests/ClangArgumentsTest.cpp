/*
 * Compares whole argument lists from adjustClangArguments and makeModeArgumentsAdjuster with lists
 * built here. withTags makes a valid input by declaring the tags of doxygenTagTable, and
 * expectedTail builds the block of flags that must follow the command, so both sides take their
 * tags from the same table. Inputs that end the process are run as death tests and matched on exit
 * code 13 and the message.
 */
#include "fnatlas/driver/ClangArguments.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "fnatlas/base/DoxygenTagTable.h"

namespace fnatlas {
namespace {

using Arguments = std::vector<std::string>;

Arguments tagDeclarations() {
  Arguments declarations;
  for (const DoxygenTagInfo& tag : doxygenTagTable()) {
    declarations.push_back("-fcomment-block-commands=" + tag.name);
  }
  return declarations;
}

// The command with every tag declared (in reverse table order) right after the compiler's name.
Arguments withTags(Arguments arguments) {
  const Arguments tags = tagDeclarations();
  // Needs a first element, the compiler's name, to insert after.
  arguments.insert(arguments.begin() + 1, tags.rbegin(), tags.rend());
  return arguments;
}

// The part of the adjusted list that follows the command itself.
Arguments expectedTail(const Options& options) {
  Arguments expected{"-fsyntax-only", "-fno-delayed-template-parsing", "-fdiagnostics-parseable-fixits",
                     "-fdiagnostics-fixit-info", "-fparse-all-comments"};
  Arguments tags = tagDeclarations();
  // The adjusted list holds the tags in sorted order, whatever order the command or the table has.
  std::sort(tags.begin(), tags.end());
  expected.insert(expected.end(), tags.begin(), tags.end());
  expected.push_back("-Wdocumentation-unknown-command");
  expected.push_back("-ferror-limit=0");
  if (!options.workingDirectory.empty()) {
    expected.push_back("-working-directory=" + options.workingDirectory);
  }
  expected.push_back("-DEXECUTING_FNATLAS");
  return expected;
}

struct CommandCase {
  const char* name;
  Arguments command;
  std::string substitute;
  Arguments expectedCommand;
};

// An empty substitute leaves the source alone. With a substitute, the word after -c is swapped for
// it and -xc++ goes in before -c, so src/a.cpp becomes a.ii; with no -c neither happens. Warning
// flags are matched as whole words: -Werror goes, -Werror=format does not.
const CommandCase kCommandCases[] = {
    {"no substitute keeps the source", {"clang++", "-c", "src/a.cpp"}, "", {"clang++", "-c", "src/a.cpp"}},
    {"substitute replaces the source after -c",
     {"clang++", "-Iinc", "-c", "src/a.cpp", "-o", "a.o"},
     "a.ii",
     {"clang++", "-Iinc", "-xc++", "-c", "a.ii", "-o", "a.o"}},
    {"substitute appended when -c ends the command", {"clang++", "-c"}, "a.ii", {"clang++", "-xc++", "-c", "a.ii"}},
    {"no -c leaves the command as it is", {"clang++", "src/a.cpp"}, "a.ii", {"clang++", "src/a.cpp"}},
    {"-w and -Werror go, -Wall and -Werror= stay",
     {"clang++", "-w", "-Wall", "-Werror", "-w", "-Werror=format", "-c", "a.cpp"},
     "",
     {"clang++", "-Wall", "-Werror=format", "-c", "a.cpp"}},
};

TEST(ClangArgumentsTest, CommandCases) {
  for (const CommandCase& c : kCommandCases) {
    SCOPED_TRACE(c.name);
    Options options;
    Arguments expected = c.expectedCommand;
    const Arguments tailPart = expectedTail(options);
    expected.insert(expected.end(), tailPart.begin(), tailPart.end());
    // Tags go into the input but not into c.expectedCommand: they must leave their place after the
    // compiler's name and turn up in the tail.
    EXPECT_EQ(adjustClangArguments(withTags(c.command), c.substitute, options, "a.cpp"), expected);
  }
}

TEST(ClangArgumentsTest, BlockCommandsAreSortedOnceAndExtrasKept) {
  Options options;
  options.workingDirectory = "/work";
  Arguments command = withTags({"clang++", "-c", "a.cpp"});
  // qvNargin is already among the table's tags and must come out once; aaExtra is not and must be
  // kept, so the expected list grows by one entry.
  command.push_back("-fcomment-block-commands=qvNargin");
  command.push_back("-fcomment-block-commands=aaExtra");
  const Arguments adjusted = adjustClangArguments(command, "", options, "a.cpp");

  Arguments tags = tagDeclarations();
  tags.push_back("-fcomment-block-commands=aaExtra");
  std::sort(tags.begin(), tags.end());
  const auto first = std::find(adjusted.begin(), adjusted.end(), tags.front());
  ASSERT_NE(first, adjusted.end());
  EXPECT_EQ(Arguments(first, first + static_cast<std::ptrdiff_t>(tags.size())), tags);
  EXPECT_EQ(*(first + static_cast<std::ptrdiff_t>(tags.size())), "-Wdocumentation-unknown-command");
  EXPECT_EQ(adjusted[adjusted.size() - 2], "-working-directory=/work");
  EXPECT_EQ(adjusted.back(), "-DEXECUTING_FNATLAS");
}

TEST(ClangArgumentsTest, MissingTagDeclarationIsAnInternalError) {
  Arguments command = withTags({"clang++", "-c", "a.cpp"});
  std::erase(command, "-fcomment-block-commands=qvNargout");
  EXPECT_EXIT(adjustClangArguments(command, "", Options(), "a.cpp"), testing::ExitedWithCode(13),
              "^Error INTERNAL_ERROR: qvNargout: compile_commands.json does not contain "
              "-fcomment-block-commands=qvNargout\\.  Need to update "
              "korven/tools/qv_libtooling/regendb\\.pl\n$");
  // With no tag declared at all, qvBuiltinFunction is the one looked for in the message.
  EXPECT_EXIT(adjustClangArguments({"clang++", "-c", "a.cpp"}, "", Options(), "a.cpp"), testing::ExitedWithCode(13),
              "does not contain -fcomment-block-commands=qvBuiltinFunction\\.");
}

TEST(ClangArgumentsTest, ModeAdjusters) {
  Options scan;
  EXPECT_EQ(makeModeArgumentsAdjuster(scan)({"clang++"}, "a.cpp"), (Arguments{"clang++", "-ferror-limit=0"}));
  Options invalid;
  // The value 7 matches no mode; the error comes when the adjuster is made, before it is given a
  // command.
  invalid.mode = static_cast<PreprocessorMode>(7);
  EXPECT_EXIT(makeModeArgumentsAdjuster(invalid), testing::ExitedWithCode(13),
              "^Error INTERNAL_ERROR: Invalid PreprocessorMode value\n$");
}

}  // namespace
}  // namespace fnatlas
