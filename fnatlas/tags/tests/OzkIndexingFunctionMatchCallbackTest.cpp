/*
 * Parses small C++ sources in memory, runs the matchers for tagged classes and tagged functions
 * over them, and checks where the tagged functions end up in the Records. scanIndexingFunctions
 * drives both passes: the class pass fills the records, then the function pass adds to the same
 * object. A function tagged for the class in shapes.h is expected under ozkObjects, one tagged for
 * a class the source never declares under ozkObjectsDownstream. Misused tags must end the run, so
 * they are checked as fatal errors. The fixture clears global state around the tests.
 */
#include "fnatlas/tags/OzkIndexingFunctionMatchCallback.h"

#include <string>
#include <vector>

#include <clang/ASTMatchers/ASTMatchers.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "fnatlas/base/ErrorCode.h"
#include "fnatlas/base/Options.h"
#include "fnatlas/records/KORVENClassInfo.h"
#include "fnatlas/records/Records.h"
#include "fnatlas/tags/ClassMatchCallbacks.h"
#include "fnatlas/tags/DoxygenTagMatchers.h"
#include "fnatlas/testing/FatalError.h"
#include "fnatlas/testing/ParsedSource.h"
#include "fnatlas/testing/TaggedSource.h"

namespace fnatlas {
namespace {

using ::testing::ElementsAre;
using ::testing::Pair;
using ::testing::SizeIs;

// Widget goes by two names: the tag gives shapes.Widget, which is its key in records.ozkObjects,
// while the indexing tags below name it in C++ form as shapes::Widget.
constexpr const char* kShapesHeader =
    "#pragma once\nnamespace CalderWyn::ozk { class OzkObject { public: virtual ~OzkObject(); }; }\n"
    "namespace shapes {\n/// @qvClassName shapes.Widget\nclass Widget : public CalderWyn::ozk::OzkObject {};\n}\n";

/// Registers the classes of "shapes.h", then records the indexing functions of `code` (which includes it).
Records scanIndexingFunctions(const std::string& code) {
  // The parsed unit reads the header text lazily: it must outlive it.
  const testing::InMemoryHeaders headers{{"shapes.h", kShapesHeader}};
  testing::ParsedSource source("#include \"shapes.h\"\n" + code, headers);
  Records records;
  const Options options;
  ClassMatchCallback classCallback(records, options);
  // Runs before the function pass so that Widget is already in the shared records when the
  // indexing tags that name it are handled.
  source.run(clang::ast_matchers::cxxRecordDecl(hasDoxygenTag("qvClassName")).bind("class"), classCallback);
  OzkIndexingFunctionMatchCallback callback(records, options);
  testing::runOnTaggedFunctions(source, "qvOzkIndexingFunction", callback);
  return records;
}

class OzkIndexingFunctionMatchCallbackTest : public ::testing::Test {
 protected:
  // Options and registered variants are global to the process. Resetting them before and after
  // keeps a test independent of the one before it and leaves nothing behind for the next.
  void SetUp() override {
    resetGlobalOptionsForTesting();
    resetRegisteredOzkObjectVariantsForTesting();
  }
  void TearDown() override {
    resetGlobalOptionsForTesting();
    resetRegisteredOzkObjectVariantsForTesting();
  }
};

using OzkIndexingFunctionMatchCallbackDeathTest = OzkIndexingFunctionMatchCallbackTest;

// One declaration carries two tags, so the same function must appear under two operations. The
// second tag writes the class with a leading ::, which has to lead to the same Widget.
TEST_F(OzkIndexingFunctionMatchCallbackTest, EachTagFilesOneFunctionUnderItsOperation) {
  const Records records = scanIndexingFunctions(
      "namespace shapes {\n"
      "/// @qvOzkIndexingFunction ParenReference shapes::Widget\n"
      "/// @qvOzkIndexingFunction CountBrace ::shapes::Widget\n"
      "int countWidget(int n, double scale) noexcept;\n"
      "int countWidget(int n, double scale) noexcept { return n; }\n"
      "/// @qvOzkIndexingFunction BraceAssign shapes::Widget\nvoid assignWidget(int n) {}\n}\n");
  EXPECT_TRUE(records.hasOzkIndexingFunctions);
  EXPECT_TRUE(records.ozkObjectsDownstream.empty());
  const KORVENClassInfo& widget = records.ozkObjects.at("shapes.Widget");
  ASSERT_THAT(widget.getVariants(), SizeIs(1));
  const IndexingFunctions& functions = widget.getVariants().begin()->getIndexingFunctions();
  // The order is that of the map's keys, not of the source, where CountBrace comes before
  // BraceAssign. Each size is 1 although countWidget is both declared and defined.
  ASSERT_THAT(functions,
              ElementsAre(Pair(ozkIndexing::ParenReference, SizeIs(1)), Pair(ozkIndexing::BraceAssign, SizeIs(1)),
                          Pair(ozkIndexing::CountBrace, SizeIs(1))));
  const OzkIndexingFunctionInfo& count = *functions.at(ozkIndexing::CountBrace).begin();
  EXPECT_EQ(count.fcnimpl, "shapes::countWidget");
  EXPECT_THAT(*count.args, ElementsAre("int", "double"));
  EXPECT_EQ(count.getReturnType(), "int");
  // The noexcept on the declaration decides this: countWidget has it, giving false here and
  // noexcept(true) in the pointer type, while assignWidget lacks it and gives true and
  // noexcept(false).
  EXPECT_EQ(count.mayThrowErrors, false);
  EXPECT_EQ(count.location.line, 5U);  // the declaration that carries the tags
  EXPECT_TRUE(count.fwdDeclaration.has_value());
  EXPECT_EQ(count.getFunctionPointerType(), "int(*)(int,double) noexcept(true)");
  EXPECT_EQ(*functions.at(ozkIndexing::ParenReference).begin(), count);
  const OzkIndexingFunctionInfo& assign = *functions.at(ozkIndexing::BraceAssign).begin();
  EXPECT_EQ(assign.mayThrowErrors, true);
  EXPECT_EQ(assign.getFunctionPointerType(), "void(*)(int) noexcept(false)");
}

TEST_F(OzkIndexingFunctionMatchCallbackTest, FunctionOfAClassOfAnotherModuleIsFiledDownstream) {
  const Records records = scanIndexingFunctions(
      "/// @qvOzkIndexingFunction ParenDelete other::Thing\nvoid deleteThing(int) noexcept {}\n"
      "/// @qvOzkIndexingFunction ParenAssign other::Thing\nvoid assignThing(int, int) noexcept {}\n");
  EXPECT_TRUE(records.hasOzkIndexingFunctions);
  ASSERT_EQ(records.ozkObjectsDownstream.size(), 1U);
  const CppClassDownstreamInfo& thing = records.ozkObjectsDownstream.at("other::Thing");
  // The source never declares other::Thing, so its names cannot be read from a class and these
  // fixed texts are expected instead.
  EXPECT_EQ(thing.getKorvenClassName(), "kqUNKNOWN_CLASS");
  EXPECT_EQ(thing.getMangledName(), "kqFAKE_MANGLED_NAME");
  EXPECT_THAT(thing.getIndexingFunctions(),
              ElementsAre(Pair(ozkIndexing::ParenAssign, SizeIs(1)), Pair(ozkIndexing::ParenDelete, SizeIs(1))));
  // Widget keeps its single variant, but functions tagged for another class must not leak into it.
  EXPECT_TRUE(records.ozkObjects.at("shapes.Widget").getVariants().begin()->getIndexingFunctions().empty());
}

// The tag needs exactly two arguments, an operation and a class, and the operation is
// case-sensitive: ParenReference is accepted, parenReference is not.
TEST_F(OzkIndexingFunctionMatchCallbackDeathTest, MisusedTagsEndTheRun) {
  const struct {
    const char* name;
    const char* source;
    std::string line;
  } cases[] = {
      {"operation name in lower case",
       "/// @qvOzkIndexingFunction parenReference shapes::Widget\nint refWidget(int) noexcept { return 0; }\n",
       "input.cc(2): error WRONG_TAG_USAGE:  qvOzkIndexingFunction: This doxygen tag contains unexpected value: "
       "'parenReference'\n"},
      {"class name missing", "/// @qvOzkIndexingFunction ParenReference\nint refWidget(int) noexcept { return 0; }\n",
       "error WRONG_TAG_USAGE:  qvOzkIndexingFunction: "},
      {"three arguments",
       "/// @qvOzkIndexingFunction ParenReference shapes::Widget more\nint refWidget(int) noexcept { return 0; }\n",
       "error WRONG_TAG_USAGE:  qvOzkIndexingFunction: "},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The first case expects the full line with its position; the other two give just the part
    // that the error code and tag name determine.
    EXPECT_FATAL_ERROR(scanIndexingFunctions(c.source), WRONG_TAG_USAGE, c.line);
  }
}

}  // namespace
}  // namespace fnatlas
