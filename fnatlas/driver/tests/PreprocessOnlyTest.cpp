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

const Arguments kAddedDefinitions{"-DKORVEN_NAMESPACE_FUNCTION_REG=KORVEN_NAMESPACE_FUNCTION_REG",
                                  "-DKORVEN_NAMESPACE_WITH_DYNAMIC_CONTENT=KORVEN_NAMESPACE_WITH_DYNAMIC_CONTENT",
                                  "-DKORVEN_CLS_REG=KORVEN_CLS_REG", "-DFNATLAS_IS_PREPROCESSING_ONLY",
                                  "-D__builtin_module(a)=0"};

struct PreprocessCase {
  const char* name;
  Arguments command;
  std::string guards;
  Arguments expectedCommand;  // before the error limit and the added definitions
};

const PreprocessCase kCases[] = {
    {"guards for attached -D, in order",
     {"clang++", "-DFOO=1", "-DBAR", "-D", "BAZ", "-c", "a.cpp"},
     "#if defined(FOO)\n#undef FOO\n#endif\n#if defined(BAR)\n#undef BAR\n#endif\n",
     {"clang++", "-DFOO=1", "-DBAR", "-D", "BAZ", "-E", "a.cpp"}},
    {"function-like macro and leading digit",
     {"clang++", "-DF(x)=x", "-D1A"},
     "#if defined(F)\n#undef F\n#endif\n#if defined(1A)\n#undef 1A\n#endif\n",
     {"clang++", "-DF(x)=x", "-D1A"}},
    {"-o with its word goes, the first -c becomes -E",
     {"clang++", "-c", "a.cpp", "-o", "a.o", "-c"},
     "",
     {"clang++", "-E", "a.cpp", "-c"}},
    {"attached -o stays", {"clang++", "-oa.o"}, "", {"clang++", "-oa.o"}},
};

TEST(PreprocessOnlyTest, Cases) {
  for (const PreprocessCase& c : kCases) {
    SCOPED_TRACE(c.name);
    support::testing::StreamCapture out(std::cout);
    Arguments expected = c.expectedCommand;
    expected.push_back("-ferror-limit=0");
    expected.insert(expected.end(), kAddedDefinitions.begin(), kAddedDefinitions.end());
    EXPECT_EQ(adjustPreprocessArguments(c.command), expected);
    EXPECT_EQ(out.text(), c.guards + kPreamble);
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
