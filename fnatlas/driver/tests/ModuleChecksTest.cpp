/*
 * Runs checkModule on hand-built records and checks which modules it accepts and which it rejects.
 * The helpers build a builtin with one dominant type and one default variant, and each test then
 * changes the property it is about. An accepted module simply returns from the call. A rejected
 * one must end the process with the expected exit code and message, so those calls sit in
 * EXPECT_EXIT, which runs them in a child process and lets the test go on afterwards.
 */
#include <string>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "fnatlas/base/ReportError.h"
#include "fnatlas/records/Records.h"

namespace fnatlas {
namespace {

using qv_libtooling::SourceLocation;
using ::testing::ExitedWithCode;
using ::testing::HasSubstr;

BuiltinVariant defaultVariant(int line) {
  BuiltinVariant variant(SourceLocation("b.cpp", line));
  variant.setFcnImpl("impl" + std::to_string(line));
  variant.setFwdDeclaration("void impl" + std::to_string(line) + "();");
  return variant;
}

/// A dominant type with one default variant declared at line `line` of b.cpp.
BuiltinDominantType dominantType(const std::string& dominantClass, int line) {
  BuiltinDominantType type("demo", SourceLocation("b.cpp", line), "fn", dominantClass);
  type.variants.insert(defaultVariant(line));
  // The constructor uses its location only to build the guid. The type's own location, which the
  // expected messages quote, has to be set here.
  type.updateLocation(SourceLocation("b.cpp", line));
  return type;
}

void addBuiltin(Records& records, const std::string& name, BuiltinDominantType type) {
  BuiltinInfo builtin(name, SourceLocation("b.cpp", 1));
  // The key is copied before the value is moved, because a pair initialises its first member
  // before its second.
  builtin.dominantTypes.emplace(type.typeName, std::move(type));
  records.builtinInfos.insert(std::move(builtin));
}

TEST(ModuleChecks, ValidModulesPass) {
  Records empty;
  empty.checkModule();

  Records module;
  module.ozkObjects.emplace("Shape", KORVENClassInfo("Shape", SourceLocation("g.hpp", 1)));
  module.moduleData.setMultiQVZLibrary(true);
  BuiltinDominantType opaque = dominantType("opaque", 2);
  // In a multi-QVZ library the tag has to be present, but its value may be false.
  opaque.multiQVZSuitable = false;
  addBuiltin(module, "a", opaque);
  BuiltinDominantType shape = dominantType("Shape", 3);
  shape.multiQVZSuitable = true;
  addBuiltin(module, "b", shape);
  BuiltinDominantType all = dominantType(":all:", 4);
  all.multiQVZSuitable = true;
  // A package visibility is accepted here because the dominant class is :all:; the last test pairs
  // one with double and is rejected.
  all.visibilityInPackage = PackageScope::Private;
  addBuiltin(module, "c", all);
  module.checkModule();

  Records singleQvz;
  singleQvz.moduleData.setMultiQVZLibrary(false);
  // No suitability is set on this type, which is fine as long as the module is not a multi-QVZ
  // library.
  addBuiltin(singleQvz, "a", dominantType("double", 2));
  singleQvz.checkModule();
}

TEST(ModuleChecks, UnknownDominantClassIsReportedWithTheAllowedValues) {
  Records records;
  records.ozkObjects.emplace("Shape", KORVENClassInfo("Shape", SourceLocation("g.hpp", 1)));
  BuiltinDominantType type = dominantType("Other", 7);
  type.variants.clear();  // also lacks a default implementation: the class value is reported first
  type.visibilityInPackage = PackageScope::Public;
  addBuiltin(records, "fn", type);
  // The allowed values combine the registered class Shape with the fixed names in byte order: ':'
  // sorts before capitals, capitals before small letters, and int16 before int8.
  EXPECT_EXIT(records.checkModule(), ExitedWithCode(WRONG_TAG_USAGE),
              HasSubstr(formatErrorMessage(
                  WRONG_TAG_USAGE, "qvDominantClass",
                  "Builtin Function fn is registered with an invalid value Other for qvDominantClass Doxygen tag.\n"
                  "The expected arguments are: \n:all:, Shape, cell, char, double, function_handle, int16, int32, "
                  "int64, int8, logical, numeric, numerics, opaque, single, struct, uint16, uint32, uint64, uint8",
                  SourceLocation("b.cpp", 7))));
}

TEST(ModuleChecks, EveryDominantTypeNeedsExactlyOneDefaultImplementation) {
  Records missing;
  BuiltinDominantType none = dominantType("double", 7);
  none.variants.clear();
  addBuiltin(missing, "fn", none);
  EXPECT_EXIT(missing.checkModule(), ExitedWithCode(MISSING_DEFAULT_IMPLEMENTATION),
              HasSubstr("Builtin function 'fn' doesn't have a default implementation for dominant class double"));

  Records duplicate;
  BuiltinDominantType two = dominantType("double", 7);
  two.variants.insert(defaultVariant(8));
  addBuiltin(duplicate, "fn", two);
  EXPECT_EXIT(duplicate.checkModule(), ExitedWithCode(DUPLICATE_DEFAULT_IMPLEMENTATION),
              HasSubstr("Builtin function 'fn' has more than one default implementation"));
}

TEST(ModuleChecks, MultiQvzLibraryNeedsTheSuitabilityTagOnEveryBuiltin) {
  Records records;
  records.moduleData.setMultiQVZLibrary(true);
  // multiQVZSuitable stays unset here, which differs from the explicit false that the valid module
  // uses.
  addBuiltin(records, "fn", dominantType("double", 7));
  EXPECT_EXIT(records.checkModule(), ExitedWithCode(CHILD_TAG_NOT_FOUND),
              HasSubstr(formatErrorMessage(CHILD_TAG_NOT_FOUND, "qvMultiQVZSuitable",
                                           "Missing required Doxygen tag: 'qvMultiQVZSuitable'. When module has tag: "
                                           "'qvMultiQVZLibrary'.\n",
                                           SourceLocation("b.cpp", 7))));
}

TEST(ModuleChecks, MethodScopeBuiltinMustNotClaimPackageVisibility) {
  Records records;
  BuiltinDominantType type = dominantType("double", 7);
  type.visibilityInPackage = PackageScope::Public;
  addBuiltin(records, "fn", type);
  EXPECT_EXIT(records.checkModule(), ExitedWithCode(WRONG_TAG_USAGE),
              HasSubstr("qvDominantClass: The Builtin Function, 'fn' specifies a package visibility, but also "
                        "defines its dominant class as double\nA function that defines a dominant class (other than "
                        ":all:) has 'method scope', so it must not specify a package visibility."));
}

}  // namespace
}  // namespace fnatlas
