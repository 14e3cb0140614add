/*
 * Merges two sets of records with mergeRecords and checks which side's values end up in the
 * result. For equal keys the entry of the first argument stays, while builtins of one name are
 * joined field by field. A conflict between two builtins ends the process instead of returning, so
 * that case is a death test.
 */
#include "fnatlas/records/ModuleMerge.h"

#include <gtest/gtest.h>

namespace fnatlas {
namespace {

using qv_libtooling::SourceLocation;

BuiltinInfo builtin(const std::string& name, const std::string& file, const std::string& toolboxLocation) {
  BuiltinInfo info(name, SourceLocation(file, 3));
  info.setToolboxLocation(toolboxLocation);
  return info;
}

Records fileRecords(const std::string& file) {
  Records records;
  records.parsedFiles.insert(file);
  records.performanceData[file] = PerformanceData{5, true};
  return records;
}

TEST(ModuleMergeTest, EmptyAccumulatorTakesTheLoadedRecords) {
  Records loaded = fileRecords("a.cpp");
  loaded.builtinInfos.insert(builtin("plus", "a.cpp", "toolbox/demo"));
  loaded.namespaceFunctions.emplace("pkg.fn", PackageScope::Public, "");
  loaded.hasOzkIndexingFunctions = true;

  const Records merged = mergeRecords(Records(), loaded);
  EXPECT_EQ(merged.parsedFiles, loaded.parsedFiles);
  ASSERT_EQ(merged.builtinInfos.size(), 1u);
  EXPECT_EQ(merged.builtinInfos.begin()->getToolboxLocation(), "toolbox/demo");
  EXPECT_EQ(merged.namespaceFunctions.size(), 1u);
  EXPECT_TRUE(merged.hasOzkIndexingFunctions);
}

TEST(ModuleMergeTest, FirstFileWinsForEqualKeys) {
  Records first = fileRecords("a.cpp");
  first.namespaceFunctions.emplace("pkg.fn", PackageScope::Public, "");
  Records second = fileRecords("a.cpp");
  // Replaces the 5 set by fileRecords, so the two sides disagree and the duration in the result
  // shows which one was kept.
  second.performanceData["a.cpp"] = PerformanceData{99, false};
  second.namespaceFunctions.emplace("pkg.fn", PackageScope::Private, "feature");
  second.namespaceFunctions.emplace("pkg.other", PackageScope::NotProvided, "");

  const Records merged = mergeRecords(std::move(first), std::move(second));
  ASSERT_EQ(merged.namespaceFunctions.size(), 2u);
  EXPECT_EQ(merged.namespaceFunctions.begin()->getScope(), PackageScope::Public);
  EXPECT_EQ(merged.performanceData.at("a.cpp").duration, 5);
}

TEST(ModuleMergeTest, BuiltinsOfOneNameAreJoined) {
  Records first = fileRecords("a.cpp");
  first.builtinInfos.insert(builtin("plus", "a.cpp", ""));
  Records second = fileRecords("b.cpp");
  second.builtinInfos.insert(builtin("plus", "b.cpp", "toolbox/demo"));
  second.builtinInfos.insert(builtin("minus", "b.cpp", ""));

  const Records merged = mergeRecords(std::move(first), std::move(second));
  ASSERT_EQ(merged.builtinInfos.size(), 2u);
  // The name is enough to find a builtin; file and toolbox location play no part in the set's
  // order.
  const BuiltinInfo& plus = *merged.builtinInfos.find(builtin("plus", "", ""));
  // The first builtin's empty toolbox location is filled from the second, while its own source
  // location stays.
  EXPECT_EQ(plus.getToolboxLocation(), "toolbox/demo");
  EXPECT_EQ(plus.getLocation().file, "a.cpp");
  EXPECT_EQ(merged.parsedFiles, (std::set<std::string>{"a.cpp", "b.cpp"}));
}

TEST(ModuleMergeTest, BuiltinConflictIsReportedBeforeModuleConflict) {
  Records first = fileRecords("a.cpp");
  first.builtinInfos.insert(builtin("plus", "a.cpp", "toolbox/one"));
  first.moduleData.setCallRcFile("one.rc");
  Records second = fileRecords("b.cpp");
  second.builtinInfos.insert(builtin("plus", "b.cpp", "toolbox/two"));
  second.moduleData.setCallRcFile("two.rc");

  // Both the toolbox locations and the rc files differ. The ^ ties the pattern to the start of the
  // error output, so the builtin conflict has to be the first thing written before exit code 13.
  EXPECT_EXIT(mergeRecords(std::move(first), std::move(second)), testing::ExitedWithCode(13),
              "^a\\.cpp\\(3\\): error INTERNAL_ERROR:  qvToolboxLocation: Conflicting toolbox locations defined for "
              "plus on location:  ");
}

}  // namespace
}  // namespace fnatlas
