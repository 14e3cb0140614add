/*
 * Pins the complete text of the error that reportNotExported raises, from the source location at
 * its start to the help page at its end.
 */
#include "fnatlas/records/ReportNotExported.h"

#include <gtest/gtest.h>

#include "fnatlas/records/HelpPageUrl.h"
#include "fnatlas/testing/RecordTestSupport.h"

namespace fnatlas {
namespace {

using testing::expectFatal;

TEST(ReportNotExported, NamesTheFunctionAndTheHelpPage) {
  // helpPageUrl() already ends with a line break, so the one added here makes the expected message
  // end with two.
  expectFatal([] { reportNotExported("ns::impl", {"f.cpp", 3}, "qvBuiltinFunction"); }, MISSING_EXTERNAL_LINKAGE,
              "f.cpp(3): error MISSING_EXTERNAL_LINKAGE:  qvBuiltinFunction: Builtin function implementation needs to "
              "be exported.\nPlease make sure the function ' ns::impl' is not in an anonymous namespace and has "
              "BUILTIN_IMPLEMENTATION in front of it.\nIf the issue persists, please check this page for more "
              "details:\n" +
                  helpPageUrl() + "\n");
}

}  // namespace
}  // namespace fnatlas
