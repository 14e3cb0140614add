/*
 * Registers tagged classes and type aliases from sources held in memory, and checks the resulting
 * KORVEN classes or the fatal error that stops the registration. registerClasses() parses the code
 * and makes three passes over it: it instantiates what the tagged aliases name, registers the
 * tagged classes, then registers the aliases. Each pass binds its declaration as "class", and the
 * two registering passes fill the same Records. Which variants are already registered is
 * remembered outside these objects, so the fixture clears that memory around each test.
 */
#include "fnatlas/tags/ClassMatchCallbacks.h"

#include <string>
#include <vector>

#include <clang/AST/Decl.h>
#include <clang/ASTMatchers/ASTMatchers.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "fnatlas/base/ErrorCode.h"
#include "fnatlas/base/Options.h"
#include "fnatlas/records/KORVENClassInfo.h"
#include "fnatlas/records/Records.h"
#include "fnatlas/tags/ClassRegistration.h"
#include "fnatlas/tags/DoxygenTagMatchers.h"
#include "fnatlas/testing/FatalError.h"
#include "fnatlas/testing/ParsedSource.h"

namespace fnatlas {
namespace {

using ::testing::ElementsAre;

// A minimal base class under the qualified name that registration looks for. Its destructor needs
// no definition, because the sources are parsed and never linked.
constexpr const char* kOzkHeader =
    "#pragma once\nnamespace CalderWyn::ozk { class OzkObject { public: virtual ~OzkObject(); }; }\n";

// Instantiates what each tagged alias names, as the scan's alias callback does through the scanning compiler.
class InstantiateAliasedClasses : public clang::ast_matchers::MatchFinder::MatchCallback {
 public:
  // The Sema is borrowed from the parsed source, which must outlive this callback.
  explicit InstantiateAliasedClasses(clang::Sema& sema) : sema_(&sema) {}

  void run(const clang::ast_matchers::MatchFinder::MatchResult& result) override {
    // The node is dereferenced without a check, so this callback may only run with a matcher that
    // binds a TypeAliasDecl as "class".
    instantiateAliasedClass(*sema_, *result.Nodes.getNodeAs<clang::TypeAliasDecl>("class"));
  }

 private:
  clang::Sema* sema_;
};

/// Runs both class registration callbacks on `code`, which may include "ozk.h" and "shapes.h" (`shapesHeader`).
Records registerClasses(const std::string& code, const std::string& shapesHeader = "#pragma once\n") {
  // The parsed unit reads the header texts lazily: they must outlive it.
  const testing::InMemoryHeaders headers{{"ozk.h", kOzkHeader}, {"shapes.h", shapesHeader}};
  testing::ParsedSource source(code, headers);
  Records records;
  const Options options;
  ClassMatchCallback classCallback(records, options);
  ClassNameMatchCallback aliasCallback(records, options);
  InstantiateAliasedClasses instantiate(source.sema());
  namespace m = clang::ast_matchers;
  const auto taggedAlias = m::typeAliasDecl(hasDoxygenTag("qvClassName")).bind("class");
  // This pass has to come first. An alias of `shapes::Box<int>` may name a specialization that has
  // no definition yet, and the alias pass would refuse it as incomplete.
  source.run(taggedAlias, instantiate);
  // Classes go before aliases, so a class's own comment is the first registration. That decides
  // which location the KORVEN class keeps and which name a duplicate error puts first.
  source.run(m::cxxRecordDecl(hasDoxygenTag("qvClassName")).bind("class"), classCallback);
  source.run(taggedAlias, aliasCallback);
  // The AST is destroyed on return, so the records have to hold their own copies of names and
  // locations.
  return records;
}

// Joins name and line, such as "shapes::Widget@5", so that one matcher checks both along with the
// order of the variants.
std::vector<std::string> variantNames(const KORVENClassInfo& korvenClass) {
  std::vector<std::string> names;
  for (const CppClassInfo& variant : korvenClass.getVariants()) {
    names.push_back(variant.getName() + "@" + std::to_string(variant.getLocation().line));
  }
  return names;
}

// Tests here reuse class names: one registers shapes::Box<int> under shapes.Box, another under
// shapes.IntBox. Without the reset, the later one could be taken for a second registration of the
// same variant.
class ClassMatchCallbacksTest : public ::testing::Test {
 protected:
  void SetUp() override { resetRegisteredOzkObjectVariantsForTesting(); }
  void TearDown() override { resetRegisteredOzkObjectVariantsForTesting(); }
};

using ClassMatchCallbacksDeathTest = ClassMatchCallbacksTest;

TEST_F(ClassMatchCallbacksTest, ClassesAndAliasesBecomeVariantsOfTheirKorvenClass) {
  const Records records = registerClasses(
      "#include \"shapes.h\"\n"
      "/// @qvClassName shapes.Widget\nusing WidgetGadget = shapes::Gadget;\n"
      "/// @qvClassName shapes.Tool\nusing Tool = const shapes::Hammer;\n"
      "/// @qvClassName shapes.Box\nusing IntBox = shapes::Box<int>;\n"
      "/// @qvClassName shapes.Box\nusing DoubleBox = shapes::Box<double>;\n",
      "#pragma once\n#include \"ozk.h\"\nnamespace shapes {\n"
      "/// @qvClassName shapes.Widget\nclass Widget : public CalderWyn::ozk::OzkObject {};\n"
      "class Gadget : public CalderWyn::ozk::OzkObject {};\n"
      "class Base : public CalderWyn::ozk::OzkObject {};\nstruct Hammer : Base {};\n"
      "template <class T> class Box : public CalderWyn::ozk::OzkObject {};\n"
      "template class Box<int>;\ntemplate class Box<double>;\n}\n");
  ASSERT_EQ(records.ozkObjects.size(), 3U);
  const KORVENClassInfo& widget = records.ozkObjects.at("shapes.Widget");
  // Variants come sorted by name, not in order of registration. The lines are those of the classes
  // in shapes.h, also for Gadget, which is registered through an alias in input.cc.
  EXPECT_THAT(variantNames(widget), ElementsAre("shapes::Gadget@6", "shapes::Widget@5"));
  // The class entry keeps the location of the registration met first: the class's own comment.
  EXPECT_EQ(widget.getLocation().line, 5U);
  const KORVENClassInfo& tool = records.ozkObjects.at("shapes.Tool");
  // The alias names `const shapes::Hammer`; the const is dropped. Hammer reaches OzkObject through
  // Base, and as a struct it derives publicly by default.
  EXPECT_THAT(variantNames(tool), ElementsAre("shapes::Hammer@8"));
  EXPECT_EQ(tool.getLocation().line, 5U);
  EXPECT_THAT(tool.getLocation().file, ::testing::EndsWith("input.cc"));
  const CppClassInfo& hammer = *tool.getVariants().begin();
  EXPECT_EQ(hammer.getKorvenClassName(), "shapes.Tool");
  // This is the symbol of the class's type information in the Itanium C++ ABI: _ZTI, then the
  // nested name with the length before each part, 6 for `shapes` and 6 for `Hammer`.
  EXPECT_EQ(hammer.getMangledName(), "_ZTIN6shapes6HammerE");
  EXPECT_TRUE(hammer.getIndexingFunctions().empty());
  // Each specialization is a variant of its own, named as generated code spells it.
  EXPECT_THAT(variantNames(records.ozkObjects.at("shapes.Box")),
              ElementsAre("shapes::Box<double>@11", "shapes::Box<int>@10"));
  // All variants are defined in shapes.h, so it is listed once. ozk.h comes in through it and gets
  // no entry.
  ASSERT_EQ(records.additionalIncludes.size(), 1U);
  EXPECT_THAT(*records.additionalIncludes.begin(), ::testing::EndsWith("shapes.h"));
}

// A specialization that only the alias names has no definition until something instantiates it; the registration
// instantiates it as code using the alias would, so no explicit instantiation is needed.
TEST_F(ClassMatchCallbacksTest, AliasOfASpecializationRegistersItsInstantiation) {
  const std::string code =
      "#include \"shapes.h\"\n/// @qvClassName shapes.IntBox\nusing IntBox = shapes::Box<int>;\n"
      "/// @qvClassName shapes.Ready\nusing Ready = shapes::Box<double>;\n";
  const std::string header =
      "#pragma once\n#include \"ozk.h\"\nnamespace shapes {\n"
      "template <class T> class Box : public CalderWyn::ozk::OzkObject { T value; };\n"
      "template class Box<double>;\n}\n";
  const Records records = registerClasses(code, header);
  // An instantiation made for the alias has the line of the template, 4. Box<double> was
  // explicitly instantiated in the header and keeps the line of that instantiation, 5.
  EXPECT_THAT(variantNames(records.ozkObjects.at("shapes.IntBox")), ElementsAre("shapes::Box<int>@4"));
  EXPECT_THAT(variantNames(records.ozkObjects.at("shapes.Ready")), ElementsAre("shapes::Box<double>@5"));
  // `IiE` holds the template argument int, and the last E closes the nested name.
  EXPECT_EQ(records.ozkObjects.at("shapes.IntBox").getVariants().begin()->getMangledName(), "_ZTIN6shapes3BoxIiEE");
}

TEST_F(ClassMatchCallbacksDeathTest, WrongRegistrationsEndTheRun) {
  const std::string kWidgetHeader =
      "#include \"ozk.h\"\n/// @qvClassName shapes.Widget\nclass Widget : public CalderWyn::ozk::OzkObject {};\n";
  const struct {
    const char* name;
    const char* source;
    int code;
    std::string line;
  } cases[] = {
      {"class not derived from OzkObject", "namespace shapes {\n/// @qvClassName shapes.Plain\nclass Plain {};\n}\n",
       WRONG_CLASS_REGISTRATION,
       "input.cc(3): error WRONG_CLASS_REGISTRATION:  qvClassName: Error parsing class registration for "
       "'shapes::Plain'. Detail: qvClassName can only be used to register classes or structs publicly derived from "
       "CalderWyn::ozk::OzkObject. shapes::Plain is not such class.\n"},
      {"alias of a class not derived from OzkObject",
       "namespace shapes { class Plain {}; }\n/// @qvClassName shapes.Plain\nusing Alias = shapes::Plain;\n",
       WRONG_CLASS_REGISTRATION,
       "input.cc(1): error WRONG_CLASS_REGISTRATION:  qvClassName: Error parsing class registration for 'Alias'. "
       "Detail: qvClassName can only be used to register classes or structs publicly derived from "
       "CalderWyn::ozk::OzkObject. shapes::Plain is not such class.\n"},
      {"class privately derived from OzkObject",
       "#include \"ozk.h\"\nnamespace shapes {\n/// @qvClassName shapes.Hidden\n"
       "class Hidden : CalderWyn::ozk::OzkObject {};\n}\n",
       WRONG_CLASS_REGISTRATION,
       "input.cc(4): error WRONG_CLASS_REGISTRATION:  qvClassName: Error parsing class registration for "
       "'shapes::Hidden'. Detail: qvClassName can only be used to register classes or structs publicly derived from "
       "CalderWyn::ozk::OzkObject. shapes::Hidden is not such class.\n"},
      {"alias of a type that is no class", "/// @qvClassName shapes.Number\nusing Number = int;\n",
       WRONG_CLASS_REGISTRATION,
       "input.cc(2): error WRONG_CLASS_REGISTRATION:  qvClassName: Error parsing class registration for 'Number'. "
       "Detail: qvClassName can only be used with classes or structs derived from CalderWyn::ozk::OzkObject, please "
       "check your registration. Contact corvid-desk for further assistant.\n"},
      {"incomplete class", "/// @qvClassName shapes.Later\nclass Later;\n", WRONG_CLASS_REGISTRATION,
       "input.cc(2): error WRONG_CLASS_REGISTRATION:  qvClassName: Error parsing class registration for 'Later'. "
       "Detail: qvClassName cannot be used to register incomplete classes.  "},
      {"alias of a specialization of a template without a definition",
       "template <class T> class Later;\n/// @qvClassName shapes.Later\nusing IntLater = Later<int>;\n",
       WRONG_CLASS_REGISTRATION,
       "input.cc(1): error WRONG_CLASS_REGISTRATION:  qvClassName: Error parsing class registration for 'IntLater'. "
       "Detail: qvClassName cannot be used to register incomplete classes.  class 'Later<int>' is declared but not "
       "defined\n"},
      {"class template",
       "#include \"ozk.h\"\ntemplate <class T>\n/// @qvClassName shapes.Box\n"
       "class Box : public CalderWyn::ozk::OzkObject {};\n",
       WRONG_CLASS_REGISTRATION,
       "input.cc(4): error WRONG_CLASS_REGISTRATION:  qvClassName: Error parsing class registration for 'Box'. "
       "Detail: qvClassName cannot be used to register class templates or classes inside them. Register a "
       "specialization of Box instead.\n"},
      {"class in an anonymous namespace",
       "#include \"ozk.h\"\nnamespace shapes { namespace {\n/// @qvClassName shapes.Hidden\n"
       "class Hidden : public CalderWyn::ozk::OzkObject {};\n} }\n",
       WRONG_CLASS_REGISTRATION,
       "input.cc(4): error WRONG_CLASS_REGISTRATION:  qvClassName: Error parsing class registration for "
       "'shapes::(anonymous namespace)::Hidden'. Detail: qvClassName cannot be used to register classes in an "
       "anonymous namespace or inside a function, which the generated code cannot name. Move shapes::(anonymous "
       "namespace)::Hidden into a named namespace.\n"},
      {"alias of a class inside a function",
       "#include \"ozk.h\"\nvoid make() {\nclass Local : public CalderWyn::ozk::OzkObject {};\n"
       "/// @qvClassName shapes.Local\nusing L = Local;\n}\n",
       WRONG_CLASS_REGISTRATION,
       "input.cc(3): error WRONG_CLASS_REGISTRATION:  qvClassName: Error parsing class registration for 'L'. "
       "Detail: qvClassName cannot be used to register classes in an anonymous namespace or inside a function"},
      {"class registered twice", "#include \"shapes.h\"\n/// @qvClassName shapes.Gizmo\nusing Gizmo = Widget;\n",
       DUPLICATE_OZKOBJECT_REG,
       "shapes.h(3): error DUPLICATE_OZKOBJECT_REG:  qvClassName: One OzkObject variant can only be registered for "
       "one korven class.\nThe following two korven classes: 'shapes.Widget', and 'shapes.Gizmo' are registered "
       "with the same OzkObject variant 'Widget' at the location specified above.\n"},
      {"two class names",
       "#include \"ozk.h\"\n/// @qvClassName shapes.Widget\n/// @qvClassName shapes.Gizmo\n"
       "class Widget : public CalderWyn::ozk::OzkObject {};\n",
       WRONG_TAG_USAGE, "error WRONG_TAG_USAGE:  qvClassName: "},
      {"invalid class name",
       "#include \"ozk.h\"\n/// @qvClassName shapes..Widget\nclass Widget : public CalderWyn::ozk::OzkObject {};\n",
       WRONG_TAG_USAGE, "error WRONG_TAG_USAGE:  qvClassName: "},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case gets the same shapes.h, whether or not its source includes it.
    EXPECT_FATAL_ERROR(registerClasses(c.source, kWidgetHeader), c.code, c.line);
  }
}

}  // namespace
}  // namespace fnatlas
