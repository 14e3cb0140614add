#include "fnatlas/driver/PreprocessOnly.h"

#include <iostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "support/testing/StreamCapture.h"

namespace fnatlas {
namespace {

using Arguments = std::vector<std::string>;

const char* const kPreamble =
    "#define KORVEN_NAMESPACE_FUNCTION_REG(...)\n"
    "#define KORVEN_NAMESPACE_WITH_DYNAMIC_CONTENT(a)\n"
    "#define KORVEN_CLS_REG(...)\n\n";

// The registration macros are not defined on the command line: their uses stay unexpanded in any case, and a
// definition there would override the one of the source's own headers in the scan of the output.
const Arguments kAddedDefinitions{"-DFNATLAS_IS_PREPROCESSING_ONLY", "-D__builtin_module(a)=0"};

struct PreprocessCase {
  const char* name;
  Arguments command;
  Arguments expectedCommand;  // before the error limit and the added definitions
};

// No case writes an undefine guard: the command's -D macros are used again by the scan of the output, which
// expands the uses the output keeps.
const PreprocessCase kCases[] = {
    {"-D macros stay, attached or not",
     {"clang++", "-DFOO=1", "-DBAR", "-D", "BAZ", "-c", "a.cpp"},
     {"clang++", "-DFOO=1", "-DBAR", "-D", "BAZ", "-E", "a.cpp"}},
    {"function-like macro and leading digit", {"clang++", "-DF(x)=x", "-D1A"}, {"clang++", "-DF(x)=x", "-D1A"}},
    {"-o with its word goes, the first -c becomes -E",
     {"clang++", "-c", "a.cpp", "-o", "a.o", "-c"},
     {"clang++", "-E", "a.cpp", "-c"}},
    {"attached -o stays", {"clang++", "-oa.o"}, {"clang++", "-oa.o"}},
};

TEST(PreprocessOnlyTest, Cases) {
  for (const PreprocessCase& c : kCases) {
    SCOPED_TRACE(c.name);
    support::testing::StreamCapture out(std::cout);
    Arguments expected = c.expectedCommand;
    expected.push_back("-ferror-limit=0");
    expected.insert(expected.end(), kAddedDefinitions.begin(), kAddedDefinitions.end());
    EXPECT_EQ(adjustPreprocessArguments(c.command), expected);
    EXPECT_EQ(out.text(), kPreamble);
  }
}

TEST(PreprocessOnlyTest, TrailingOutputFlagLosesOnlyItself) {
  support::testing::StreamCapture out(std::cout);
  Arguments expected{"clang++", "-E", "a.cpp", "-ferror-limit=0"};
  expected.insert(expected.end(), kAddedDefinitions.begin(), kAddedDefinitions.end());
  EXPECT_EQ(adjustPreprocessArguments({"clang++", "-c", "a.cpp", "-o"}), expected);
}

}  // namespace
}  // namespace fnatlas
