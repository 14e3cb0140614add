/*
 * Exercises the records kept for C++ classes and for the KORVEN classes that group them: ordering
 * in a set, adding indexing functions, merging, the JSON dump and registration. Functions come
 * from indexingFunction, whose line number makes otherwise equal records distinguishable, and
 * declarations flattens a record's map for comparison. Registered variants and global options are
 * shared by the whole process, so the fixture resets both after each test. Conflicting input ends
 * the process and is tested through EXPECT_EXIT.
 */
#include <set>
#include <sstream>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "fnatlas/base/Options.h"
#include "fnatlas/base/ReportError.h"
#include "fnatlas/records/CppClassDownstreamInfo.h"
#include "fnatlas/records/CppClassInfo.h"
#include "fnatlas/records/KORVENClassInfo.h"

namespace fnatlas {
namespace {

using qv_libtooling::SourceLocation;
using ::testing::ExitedWithCode;
using ::testing::HasSubstr;
using namespace ozkIndexing;

OzkIndexingFunctionInfo indexingFunction(std::optional<std::string> declaration, std::uint64_t line = 1) {
  OzkIndexingFunctionInfo info(SourceLocation("index.cpp", line));
  // Without a declaration the field stays unset, which is not the same as an empty text.
  if (declaration) {
    info.setFwdDeclaration(*declaration);
  }
  // Name and location both carry the line, so a test can tell which of two functions with the same
  // declaration was kept.
  info.setFcnImpl("ns::index" + std::to_string(line));
  info.setArgs({"int"});
  info.setMayThrowErrors(false);
  return info;
}

/// Forward declarations per operation, in map and set order.
std::vector<std::pair<OzkIndexingOperation, std::string>> declarations(const CppClassInfoBase& info) {
  std::vector<std::pair<OzkIndexingOperation, std::string>> result;
  for (const auto& [operation, functions] : info.getIndexingFunctions()) {
    for (const OzkIndexingFunctionInfo& function : functions) {
      result.emplace_back(operation, function.fwdDeclaration.value_or("<none>"));
    }
  }
  return result;
}

class ClassRecordsTest : public ::testing::Test {
 protected:
  // Several tests register geo::Square. An entry left behind by one would still be there when the
  // next one registers it.
  void TearDown() override {
    resetGlobalOptionsForTesting();
    resetRegisteredOzkObjectVariantsForTesting();
  }
};

TEST_F(ClassRecordsTest, OrderedByNameThenLocationOnly) {
  std::set<CppClassInfo> classes;
  classes.insert(CppClassInfo("b::B", SourceLocation("b.hpp", 9), "B", "1B"));
  classes.insert(CppClassInfo("a::A", SourceLocation("a.hpp", 7), "First", "1A"));
  // Same name and location as the entry before, so the insertion is ignored even though the KORVEN
  // name and the mangled name differ.
  classes.insert(CppClassInfo("a::A", SourceLocation("a.hpp", 7), "Second", "other"));
  classes.insert(CppClassInfo("a::A", SourceLocation("a.hpp", 3), "Earlier", "1A"));
  std::vector<std::string> order;
  for (const CppClassInfo& info : classes) {
    // The KORVEN class name is not part of the ordering; it is added to show which of the two
    // equivalent records stayed.
    order.push_back(info.getName() + "@" + std::to_string(info.getLocation().line) + ":" + info.getKorvenClassName());
  }
  EXPECT_EQ(order, (std::vector<std::string>{"a::A@3:Earlier", "a::A@7:First", "b::B@9:B"}));
}

TEST_F(ClassRecordsTest, AddIndexingFunctionDropsSameDeclarationPerOperation) {
  CppClassInfo info("a::A", SourceLocation("a.hpp", 1), "A", "1A");
  // Duplicates are recognised by declaration within one operation. The second "void g();" is
  // dropped, while the same text under ParenReference is kept.
  info.addIndexingFunction(ParenAssign, indexingFunction("void g();", 1));
  info.addIndexingFunction(ParenAssign, indexingFunction("void g();", 2));
  info.addIndexingFunction(ParenReference, indexingFunction("void g();", 3));
  // Two functions without a declaration also count as equal, so one of them remains.
  info.addIndexingFunction(CountBrace, indexingFunction(std::nullopt, 4));
  info.addIndexingFunction(CountBrace, indexingFunction(std::nullopt, 5));
  // Operations come out in map order, not in the order of the calls: ParenAssign was added first
  // but follows ParenReference.
  EXPECT_EQ(declarations(info),
            (std::vector<std::pair<OzkIndexingOperation, std::string>>{
                {ParenReference, "void g();"}, {ParenAssign, "void g();"}, {CountBrace, "<none>"}}));
  EXPECT_EQ(info.getIndexingFunctions().at(ParenAssign).begin()->location.line, 1u);
  EXPECT_EQ(info.getIndexingFunctions().at(CountBrace).begin()->location.line, 4u);
}

TEST_F(ClassRecordsTest, MergeJoinsIndexingFunctionsAndKeepsTheFirstRecordsFields) {
  const CppClassInfo plain("a::A", SourceLocation("a.hpp", 1), "A", "1A");
  // Only the C++ name matches the plain record. Location, KORVEN name and mangled name differ, so
  // the merged record shows whose fields were taken.
  CppClassInfo indexed("a::A", SourceLocation("other.hpp", 2), "Other", "2A");
  indexed.addIndexingFunction(ParenReference, indexingFunction("void r();", 7));

  const CppClassInfo joined = CppClassInfo::merge(plain, indexed);
  EXPECT_EQ(joined.getLocation(), plain.getLocation());
  EXPECT_EQ(joined.getKorvenClassName(), "A");
  EXPECT_EQ(declarations(joined), declarations(indexed));

  CppClassInfo second("a::A", SourceLocation("a.hpp", 1), "A", "1A");
  second.addIndexingFunction(ParenReference, indexingFunction("void r();", 8));
  second.addIndexingFunction(ParenAssign, indexingFunction("void s();", 9));
  const CppClassInfo kept = CppClassInfo::merge(indexed, second);
  EXPECT_EQ(kept.getIndexingFunctions().at(ParenReference).begin()->location.line, 7u);
  EXPECT_EQ(kept.getIndexingFunctions().at(ParenAssign).size(), 1u);
}

TEST_F(ClassRecordsTest, MergingDifferentNamesIsAnInternalError) {
  const CppClassInfo a("a::A", SourceLocation("a.hpp", 1), "A", "1A");
  const CppClassInfo b("b::B", SourceLocation("b.hpp", 2), "A", "1B");
  // The error is reported at the location of the first record, while the second record's location
  // appears inside the text.
  EXPECT_EXIT(CppClassInfo::merge(a, b), ExitedWithCode(INTERNAL_ERROR),
              HasSubstr(formatErrorMessage(INTERNAL_ERROR, "qvClassName",
                                           "Attempted to merge multiple CppClassInfo with different names: a::A, "
                                           "b::B defined at b.hpp:2",
                                           a.getLocation())));
  // Both records share the same KORVEN and mangled names, so the C++ name alone must trigger the
  // error.
  const CppClassDownstreamInfo c("c::C", SourceLocation("c.cpp", 3), "kqUNKNOWN_CLASS", "kqFAKE_MANGLED_NAME");
  const CppClassDownstreamInfo d("d::D", SourceLocation("d.cpp", 4), "kqUNKNOWN_CLASS", "kqFAKE_MANGLED_NAME");
  EXPECT_EXIT(CppClassDownstreamInfo::merge(c, d), ExitedWithCode(INTERNAL_ERROR),
              HasSubstr("Attempted to merge multiple CppClassDownstreamInfo with different names: c::C, d::D"));
}

TEST_F(ClassRecordsTest, JsonShowsNameAndLocationOnlyWithExperimentalFeatures) {
  CppClassInfo info("a::A", SourceLocation("a.hpp", 1), "A", "1A");
  EXPECT_EQ(info.toJson(), Json::Value(Json::objectValue));
  // Stays on for the rest of the test; the fixture restores the options afterwards.
  setExperimentalEnabled(true);
  Json::Value expected(Json::objectValue);
  expected["name"] = "a::A";
  expected["location"] = "a.hpp:1";
  // The comparison is exact, so it also proves that there is no "indexingOperations" key while
  // there are no indexing functions.
  EXPECT_EQ(info.toJson(), expected);

  info.addIndexingFunction(ParenAssign, indexingFunction("void s();", 2));
  info.addIndexingFunction(ParenReference, indexingFunction("void r();", 3));
  // The value is copied, because operator[] returns a reference into the temporary from toJson(),
  // which is gone after this statement.
  const Json::Value operations = info.toJson()["indexingOperations"];
  ASSERT_EQ(operations.size(), 2u);
  // ParenAssign was added first, yet the array follows the order of the map.
  EXPECT_EQ(operations[0]["indexingOperation"].asString(), "ParenReference");
  EXPECT_EQ(operations[1]["indexingOperation"].asString(), "ParenAssign");
  EXPECT_EQ(operations[1]["ozkIndexingFunctionInfos"][0],
            info.getIndexingFunctions().at(ParenAssign).begin()->toJson());
}

TEST_F(ClassRecordsTest, VariantsOfOneKorvenClassAndTheirIndexingFunctions) {
  KORVENClassInfo korvenClass("Shape", SourceLocation("shape.hpp", 1));
  korvenClass.checkUniqueVariant(CppClassInfo("geo::Square", SourceLocation("shape.hpp", 5), "Shape", "6Square"));
  korvenClass.checkUniqueVariant(CppClassInfo("geo::Circle", SourceLocation("shape.hpp", 9), "Shape", "6Circle"));
  // The result is sorted, not in registration order: the circle was registered second.
  EXPECT_EQ(korvenClass.getMangledNames(), (std::vector<std::string>{"6Circle", "6Square"}));
  EXPECT_TRUE(korvenClass.hasCppClass("geo::Square"));
  // The lookup compares the name as given, so a leading "::" finds nothing. addIndexingFunction
  // below accepts both spellings and reaches the same record.
  EXPECT_FALSE(korvenClass.hasCppClass("::geo::Square"));

  korvenClass.addIndexingFunction("::geo::Square", ParenReference, indexingFunction("void r();", 2));
  korvenClass.addIndexingFunction("geo::Square", ParenAssign, indexingFunction("void s();", 3));
  // The variants are ordered by class name, so the square is the second one, after geo::Circle.
  const CppClassInfo& square = *std::next(korvenClass.getVariants().begin());
  EXPECT_EQ(square.getName(), "geo::Square");
  // The size counts operations, not functions: one entry for each of the two calls above.
  EXPECT_EQ(square.getIndexingFunctions().size(), 2u);
  EXPECT_EQ(korvenClass.toJson().size(), 2u);

  // An indexing function needs a class registered earlier. The message gives the function's own
  // location, as no class record exists to point to.
  EXPECT_EXIT(korvenClass.addIndexingFunction("geo::Triangle", ParenReference, indexingFunction("void t();", 4)),
              ExitedWithCode(INTERNAL_ERROR),
              HasSubstr("Attempted to add an ozkIndexingFunction to non registered ozkObject: geo::Triangle "
                        "defined at index.cpp:4"));
}

TEST_F(ClassRecordsTest, OneCppClassCannotBeRegisteredTwice) {
  KORVENClassInfo first("Shape", SourceLocation("shape.hpp", 1));
  // This object holds no variants of its own. The conflict can only be found through the
  // registration shared by all KORVEN classes.
  KORVENClassInfo second("Figure", SourceLocation("figure.hpp", 1));
  first.checkUniqueVariant(CppClassInfo("geo::Square", SourceLocation("shape.hpp", 5), "Shape", "6Square"));
  const CppClassInfo again("geo::Square", SourceLocation("shape.hpp", 5), "Figure", "6Square");
  EXPECT_EXIT(second.checkUniqueVariant(again), ExitedWithCode(DUPLICATE_OZKOBJECT_REG),
              HasSubstr("The following two korven classes: 'Shape', and 'Figure' are registered with the same "
                        "OzkObject variant 'geo::Square' at the location specified above."));
}

TEST_F(ClassRecordsTest, MergeKorvenClassesJoinsSharedVariants) {
  KORVENClassInfo accumulated("Shape", SourceLocation("shape.hpp", 1));
  accumulated.checkUniqueVariant(CppClassInfo("geo::Square", SourceLocation("shape.hpp", 5), "Shape", "6Square"));
  resetRegisteredOzkObjectVariantsForTesting();  // the loaded record comes from another file's scan
  KORVENClassInfo loaded("Shape", SourceLocation("other.cpp", 1));
  loaded.checkUniqueVariant(CppClassInfo("geo::Square", SourceLocation("shape.hpp", 5), "Shape", "6Square"));
  loaded.checkUniqueVariant(CppClassInfo("geo::Circle", SourceLocation("shape.hpp", 9), "Shape", "6Circle"));
  // Only the loaded square has an indexing function, so finding it in the merged square shows that
  // shared variants are joined and not just kept from the first record.
  loaded.addIndexingFunction("geo::Square", ParenReference, indexingFunction("void r();", 2));

  const KORVENClassInfo joined = mergeKORVENClassInfo(accumulated, loaded);
  EXPECT_EQ(joined.getLocation(), accumulated.getLocation());
  // Square is in both records and counts once; Circle comes from the loaded one alone, which makes
  // two.
  ASSERT_EQ(joined.getVariants().size(), 2u);
  EXPECT_EQ(declarations(*std::next(joined.getVariants().begin())),
            (std::vector<std::pair<OzkIndexingOperation, std::string>>{{ParenReference, "void r();"}}));

  const KORVENClassInfo other("Figure", SourceLocation("figure.hpp", 3));
  // Only records with the same KORVEN name can be merged. The location in the text is that of the
  // second record.
  EXPECT_EXIT(mergeKORVENClassInfo(accumulated, other), ExitedWithCode(INTERNAL_ERROR),
              HasSubstr("Attempted to merge multiple KORVENClassInfo with different names: Shape, Figure defined at "
                        "figure.hpp:3"));
}

}  // namespace
}  // namespace fnatlas
