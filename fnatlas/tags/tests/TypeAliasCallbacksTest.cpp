/*
 * Parses a small source, runs the two alias callbacks over its declarations and then asks
 * typeNamesMatch() whether the names were linked. The callbacks and typeNamesMatch() meet only in
 * the shared alias registry, so the test resets it before and after use.
 */
#include <clang/ASTMatchers/ASTMatchers.h>
#include <gtest/gtest.h>

#include <string>

#include "fnatlas/base/TypeAliasRegistry.h"
#include "fnatlas/tags/TypeAliasCallbacks.h"
#include "fnatlas/testing/ParsedSource.h"

namespace fnatlas {
namespace {

namespace matchers = clang::ast_matchers;

void recordAliases(const std::string& code) {
  testing::ParsedSource source(code);
  AliasTypeMatchCallback types;
  AliasDeclMatchCallback decls;
  // An unqualified name matches in any namespace, so "kqArray" also finds product::kqArray.
  const auto names = matchers::hasAnyName("kqArray", "Klm_file", "boost::intrusive_ptr");
  source.run(matchers::typedefNameDecl(names).bind("type"), types);
  source.run(matchers::tagDecl(names).bind("decl"), decls);
}

TEST(TypeAliasCallbacksTest, AliasesOfSpecialNamesAreRegistered) {
  resetTypeAliasRegistryForTesting();
  recordAliases(
      "namespace lib { struct Array {}; struct File {}; }\n"
      "namespace product { typedef lib::Array kqArray; }\n"
      "using Klm_file = lib::File;\n"
      "namespace boost { template <class T> class intrusive_ptr {}; template <> class intrusive_ptr<int> {}; }\n"
      "struct Unrelated {};\n");
  EXPECT_TRUE(typeNamesMatch("product::kqArray", "lib::Array"));
  EXPECT_TRUE(typeNamesMatch("::Klm_file", "lib::File"));
  EXPECT_TRUE(typeNamesMatch("boost::intrusive_ptr<int>", "boost::intrusive_ptr<int>"));
  // Only the specialization for int is matched by its full spelling; the bare template name is not
  // taken for the same type.
  EXPECT_FALSE(typeNamesMatch("boost::intrusive_ptr", "boost::intrusive_ptr<T>"));
  EXPECT_FALSE(typeNamesMatch("Unrelated", "lib::Array"));
  resetTypeAliasRegistryForTesting();
}

}  // namespace
}  // namespace fnatlas
