/*
 * Checks which callbacks run for functions with different documentation tags. A small source is
 * parsed, the dispatcher's matcher picks functions from it, and recording callbacks append to one
 * shared log, so the log shows both the selection and the order.
 */
#include "fnatlas/driver/TaggedFunctionDispatch.h"

#include <string>
#include <vector>

#include <clang/AST/Decl.h>
#include <gtest/gtest.h>

#include "fnatlas/testing/ParsedSource.h"

namespace fnatlas {
namespace {

constexpr const char* kSource = R"(
/// @qvModuleTerminate
/// @qvBuiltinFunction both
void both();
/// @qvModuleTerminate
void terminateOnly();
/// @qvNargin 1
void neither();
void uncommented();
)";

// Notes "<label>:<function>" for every function it runs on.
class RecordingCallback : public clang::ast_matchers::MatchFinder::MatchCallback {
 public:
  RecordingCallback(std::string label, std::vector<std::string>& log) : label_(std::move(label)), log_(log) {}

  // The name "function" must match the one the matcher binds, because getNodeAs returns null for
  // an unknown name.
  void run(const clang::ast_matchers::MatchFinder::MatchResult& result) override {
    log_.push_back(label_ + ":" + result.Nodes.getNodeAs<clang::FunctionDecl>("function")->getNameAsString());
  }

 private:
  std::string label_;
  std::vector<std::string>& log_;
};

TEST(TaggedFunctionDispatchTest, RunsTheEntriesWhoseTagsAreHeldInEntryOrder) {
  std::vector<std::string> log;
  RecordingCallback builtin("builtin", log);
  RecordingCallback terminate("terminate", log);
  // Either tag of the first entry is enough. The function both satisfies both entries and is
  // therefore logged twice.
  TaggedFunctionDispatch dispatch(
      {{{"qvBuiltin", "qvBuiltinFunction"}, &builtin}, {{"qvModuleTerminate"}, &terminate}});
  testing::ParsedSource(kSource).run(dispatch.matcher(), dispatch);
  EXPECT_EQ(log, (std::vector<std::string>{"builtin:both", "terminate:both", "terminate:terminateOnly"}));
}

}  // namespace
}  // namespace fnatlas
