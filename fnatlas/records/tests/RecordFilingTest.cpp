/*
 * Files builtins, classes and indexing functions into a Records object and checks where they land.
 * Builtins join an entry of the same name, and C++ classes become variants of the KORVEN class
 * they belong to. An indexing function is attached to its C++ class if that was filed before and
 * otherwise goes to the downstream map, so classes have to be filed first.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "fnatlas/base/ErrorCode.h"
#include "fnatlas/records/OzkIndexingFunctionInfo.h"
#include "fnatlas/records/RecordFiling.h"
#include "fnatlas/records/Records.h"
#include "fnatlas/testing/FatalError.h"

namespace fnatlas {
namespace {

using ozkIndexing::BraceReference;
using ozkIndexing::ParenReference;
using ::testing::ElementsAre;

// The builtin and its dominant type share file and line, so `line` tells later which of two joined
// builtins gave the location.
BuiltinInfo builtinFor(const std::string& dominantClass, const std::string& toolboxLocation, std::uint64_t line) {
  BuiltinInfo builtin("plus", {"a.cpp", line});
  builtin.setToolboxLocation(toolboxLocation);
  builtin.addDominantType(BuiltinDominantType("demo", {"a.cpp", line}, "plus", dominantClass));
  return builtin;
}

TEST(RecordFilingTest, BuiltinsOfOneNameAreJoined) {
  Records records;
  addBuiltinInfo(records, builtinFor("double", "", 1));
  addBuiltinInfo(records, builtinFor("single", "toolbox/arith", 2));
  ASSERT_EQ(records.builtinInfos.size(), 1U);
  const BuiltinInfo& plus = *records.builtinInfos.begin();
  // The empty toolbox location of the first builtin takes the second's, while the source line
  // stays 1; "double" and "single" remain separate dominant types.
  EXPECT_EQ(plus.getToolboxLocation(), "toolbox/arith");
  EXPECT_EQ(plus.getLocation().line, 1U);
  EXPECT_EQ(plus.getDominantTypes().size(), 2U);
}

TEST(RecordFilingDeathTest, BuiltinsWithConflictingToolboxLocationsEndTheRun) {
  Records records;
  addBuiltinInfo(records, builtinFor("double", "toolbox/a", 1));
  EXPECT_FATAL_ERROR(
      addBuiltinInfo(records, builtinFor("double", "toolbox/b", 2)), INTERNAL_ERROR,
      "a.cpp(1): error INTERNAL_ERROR:  qvToolboxLocation: Conflicting toolbox locations defined for plus");
}

TEST(RecordFilingTest, ObjectVariantsJoinTheirClassWhoseFirstLocationStays) {
  // Variants are also registered outside the Records object. The reset here guards against entries
  // from earlier tests, even when one of them stopped at an ASSERT before its own closing reset.
  resetRegisteredOzkObjectVariantsForTesting();
  Records records;
  addCppClass(records, KORVENClassInfo("Shape", {"a.cpp", 3}),
              CppClassInfo("ns::Circle", {"a.cpp", 3}, "Shape", "_ZTIc"));
  addCppClass(records, KORVENClassInfo("Shape", {"b.cpp", 9}),
              CppClassInfo("ns::Square", {"b.cpp", 9}, "Shape", "_ZTIs"));
  ASSERT_EQ(records.ozkObjects.size(), 1U);
  const KORVENClassInfo& shape = records.ozkObjects.at("Shape");
  EXPECT_EQ(shape.getLocation().file, "a.cpp");
  EXPECT_EQ(shape.getVariants().size(), 2U);
  resetRegisteredOzkObjectVariantsForTesting();
}

TEST(RecordFilingTest, IndexingFunctionsFindTheirClassWithOrWithoutLeadingScope) {
  resetRegisteredOzkObjectVariantsForTesting();
  Records records;
  addCppClass(records, KORVENClassInfo("Shape", {"a.cpp", 3}),
              CppClassInfo("ns::Circle", {"a.cpp", 3}, "Shape", "_ZTIc"));
  OzkIndexingFunctionInfo function({"a.cpp", 20});
  function.setFcnImpl("ns::circleParen");
  // The class was filed as "ns::Circle"; the leading :: must not keep the lookup from finding it.
  addIndexingFunction(records, "::ns::Circle", ParenReference, function);
  EXPECT_TRUE(records.hasOzkIndexingFunctions);
  EXPECT_TRUE(records.ozkObjectsDownstream.empty());
  const CppClassInfo& circle = *records.ozkObjects.at("Shape").getVariants().begin();
  EXPECT_EQ(circle.getIndexingFunctions().count(ParenReference), 1U);
  resetRegisteredOzkObjectVariantsForTesting();
}

TEST(RecordFilingTest, IndexingFunctionsOfOtherModulesClassesGoDownstream) {
  Records records;
  OzkIndexingFunctionInfo paren({"a.cpp", 20});
  paren.setFcnImpl("ext::paren");
  OzkIndexingFunctionInfo brace({"a.cpp", 30});
  brace.setFcnImpl("ext::brace");
  addIndexingFunction(records, "::ext::Matrix", ParenReference, paren);
  addIndexingFunction(records, "::ext::Matrix", BraceReference, brace);
  EXPECT_TRUE(records.hasOzkIndexingFunctions);
  ASSERT_EQ(records.ozkObjectsDownstream.size(), 1U);
  const CppClassDownstreamInfo& matrix = records.ozkObjectsDownstream.at("::ext::Matrix");
  EXPECT_EQ(matrix.getKorvenClassName(), "kqUNKNOWN_CLASS");
  EXPECT_EQ(matrix.getMangledName(), "kqFAKE_MANGLED_NAME");
  EXPECT_EQ(matrix.getLocation().line, 20U);
  EXPECT_EQ(matrix.getIndexingFunctions().size(), 2U);
}

}  // namespace
}  // namespace fnatlas
