/*
 * Checks the predicates that classify a function by its parameter and return types, along with
 * intrusive pointer detection, type information names and the global scope prefix. The
 * declarations come from one in-memory source, parsed once and looked up by qualified name. Most
 * expectations sit in tables whose near misses differ from an accepted form in one detail, so a
 * failure points at the rule that changed. The dispatcher tests also depend on a process-wide
 * alias registry, which their fixture fills before and clears after each test.
 */
#include "fnatlas/types/SignatureRecognition.h"

#include <clang/AST/Decl.h>
#include <gtest/gtest.h>

#include "fnatlas/base/GlobalScopePrefix.h"
#include "fnatlas/base/TypeAliasRegistry.h"
#include "fnatlas/testing/ParsedSource.h"
#include "fnatlas/types/IntrusivePtrType.h"
#include "fnatlas/types/MangledName.h"

namespace fnatlas {
namespace {

const char* const kSource = R"cc(
struct kqArray;
namespace matrix { struct unique_kqarray_ptr; }
struct Klm_file;
struct Kdispatcher;
namespace fl { typedef unsigned char uchar; }
typedef int Count;
namespace boost {
template <class T> struct intrusive_ptr {};
template <class T> struct shared_ptr {};
}
struct Object {};
typedef boost::intrusive_ptr<Object> ObjectPtr;
using ObjectAlias = boost::intrusive_ptr<Object>;
namespace a { struct Same {}; }
template <class T> struct Pattern { T value; };
namespace b { struct Same {}; }

void pointers(int, kqArray**, int, const kqArray**);
void arrays(int, kqArray* o[], int, const kqArray* i[]);
void constCount(const int, kqArray**, int, kqArray**);
void typedefCount(Count, kqArray**, Count, kqArray**);
void uniquePointers(int, matrix::unique_kqarray_ptr o[], int, kqArray**);
void threeParameters(int, kqArray**, int);
void fiveParameters(int, kqArray**, int, kqArray**, int);
int nonVoid(int, kqArray**, int, kqArray**);
void unsignedCount(unsigned, kqArray**, int, kqArray**);
void longCount(int, kqArray**, long, kqArray**);
void references(int&, kqArray**, int, kqArray**);
void singleInputPointer(int, kqArray**, int, kqArray*);

Klm_file* extension(Kdispatcher*, const fl::uchar*);
Klm_file* constFirst(Kdispatcher* const, const fl::uchar*);
Klm_file* constAfter(Kdispatcher*, fl::uchar const*);
Klm_file* notConst(Kdispatcher*, fl::uchar*);
Klm_file* constArray(Kdispatcher*, const fl::uchar s[]);
Klm_file byValue(Kdispatcher*, const fl::uchar*);
Klm_file* extensionThree(Kdispatcher*, const fl::uchar*, int);

void smartPointers(boost::intrusive_ptr<Object>, ObjectPtr, ObjectAlias, const ObjectPtr&, ObjectPtr*,
                   boost::shared_ptr<Object>, Object);
)cc";

const testing::ParsedSource& source() { return testing::parsedOnce(kSource); }

class DispatcherExtensionSignatureTest : public ::testing::Test {
 protected:
  // The scan registers the typedefs it meets; fl::uchar is one.
  void SetUp() override { registerTypeAlias("fl::uchar", "unsigned char", qv_libtooling::SourceLocation()); }
  // The registry outlives a test, so without the reset the alias would still be registered for
  // tests that run later in the same process.
  void TearDown() override { resetTypeAliasRegistryForTesting(); }
};

struct RecognitionCase {
  const char* function;
  bool expected;
};

TEST(SignatureRecognitionTest, RecognisesTheDefaultFourArgumentSignature) {
  // The accepted shape is void with count, array pointers, count, array pointers. A const or
  // typedef of int still counts as int, and `T* o[]` is as good as `T**`. Rejected are unsigned,
  // long and reference counts, a single-level `kqArray*` input, a non-void return and any other
  // number of parameters.
  const RecognitionCase cases[] = {
      {"pointers", true},       {"arrays", true},           {"constCount", true},      {"typedefCount", true},
      {"uniquePointers", true}, {"threeParameters", false}, {"fiveParameters", false}, {"nonVoid", false},
      {"unsignedCount", false}, {"longCount", false},       {"references", false},     {"singleInputPointer", false},
      {"extension", false},
  };
  for (const RecognitionCase& c : cases) {
    SCOPED_TRACE(c.function);
    EXPECT_EQ(isDefault4ArgSignature(source().function(c.function)), c.expected);
  }
}

TEST_F(DispatcherExtensionSignatureTest, RecognisesTheDispatcherExtensionSignature) {
  // The second parameter must point to const `fl::uchar`, with const on either side of the type
  // name. Unlike in the four-argument signature, the array spelling `s[]` is rejected, although
  // the language adjusts it to the same pointer type.
  const RecognitionCase cases[] = {
      {"extension", true},   {"constFirst", true}, {"constAfter", true},      {"notConst", false},
      {"constArray", false}, {"byValue", false},   {"extensionThree", false}, {"pointers", false},
  };
  for (const RecognitionCase& c : cases) {
    SCOPED_TRACE(c.function);
    EXPECT_EQ(isDispatcherExtensionSignature(source().function(c.function)), c.expected);
  }
}

TEST(SignatureRecognitionTest, RecognisesIntrusivePointersThroughTypedefsOnly) {
  // One entry per parameter of `smartPointers`, in order. The direct spelling, the typedef and the
  // alias are recognised; a reference or pointer to the smart pointer, `shared_ptr` and the plain
  // object are not.
  const bool expected[] = {true, true, true, false, false, false, false};
  const clang::FunctionDecl* function = source().function("smartPointers");
  // Stops the test on a mismatch, because the loop would otherwise index `expected` past its end.
  ASSERT_EQ(function->getNumParams(), std::size(expected));
  for (unsigned i = 0; i < function->getNumParams(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(isIntrusivePtrType(function->getParamDecl(i)->getOriginalType()), expected[i]);
  }
  EXPECT_FALSE(isIntrusivePtrType(clang::QualType()));
}

TEST(SignatureRecognitionTest, MangledNameIsTheTypeInformationSymbol) {
  // In the Itanium C++ ABI `_ZTI` introduces a type information symbol and each name follows its
  // length, so Object becomes `6Object`. A nested name is wrapped in `N` and `E`, which keeps the
  // two `Same` classes apart.
  EXPECT_EQ(getMangledName(source().record("Object")), "_ZTI6Object");
  EXPECT_EQ(getMangledName(source().record("a::Same")), "_ZTIN1a4SameE");
  EXPECT_EQ(getMangledName(source().record("b::Same")), "_ZTIN1b4SameE");
  EXPECT_EQ(getMangledName(source().record("a::Same")), getMangledName(source().record("a::Same")));
  // A class template's pattern is mangled with its parameters.
  EXPECT_EQ(getMangledName(source().record("Pattern")), "_ZTI7PatternIT_E");
}

TEST(GlobalScopePrefixTest, AddsTheGlobalScopeOnce) {
  // Only a leading pair of colons counts as the prefix: ":x" still gets one and becomes ":::x",
  // while "::" stays as it is.
  const std::pair<const char*, const char*> cases[] = {
      {"", "::"}, {"::a::B", "::a::B"}, {"a::B", "::a::B"}, {"x", "::x"}, {":x", ":::x"}, {"::", "::"},
  };
  for (const auto& [name, expected] : cases) {
    EXPECT_EQ(addGlobalScopePrefix(name), expected) << name;
  }
}

}  // namespace
}  // namespace fnatlas
