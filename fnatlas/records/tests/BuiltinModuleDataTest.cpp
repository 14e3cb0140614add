/*
 * Checks the data kept for a whole module: initialize and terminate functions, init mode, package
 * name and dispatcher extensions. For functions and extensions, a repeat from the same source
 * location is accepted, while another location is a fatal error, both in the setters and in merge.
 * Merge takes from the second record what the first lacks, and conflicts are checked against the
 * exact error text. The JSON form is compared for empty data and for a filled record.
 */
#include "fnatlas/records/BuiltinModuleData.h"

#include <gtest/gtest.h>

#include "fnatlas/base/Options.h"
#include "fnatlas/testing/RecordTestSupport.h"

namespace fnatlas {
namespace {

using qv_libtooling::SourceLocation;
using testing::expectFatal;
using testing::expectJson;

// The function's location, ext.cpp with the given line, decides whether two extensions under one
// key are the same definition, so the tests steer acceptance and conflict through that argument.
BuiltinExtension extension(unsigned line, std::string precedence = "") {
  return {.function = {"void ext();", "ns::ext", {"ext.cpp", line}}, .precedence = std::move(precedence), .target = ""};
}

TEST(BuiltinModuleData, InitializeAndTerminateAcceptTheSameLocationTwice) {
  BuiltinModuleData data;
  data.setInitialize("void a();", "a", {"m.cpp", 3});
  // Same location, so this is accepted and overwrites: the stored name becomes b.
  data.setInitialize("void b();", "b", {"m.cpp", 3});
  ASSERT_TRUE(data.initialize);
  EXPECT_EQ(data.initialize->qualifiedName, "b");
  expectFatal([&] { data.setInitialize("void a();", "a", {"m.cpp", 9}); }, DUPLICATED_TAG,
              "m.cpp(9): error DUPLICATED_TAG:  qvModuleInitialize: duplicate tags found at m.cpp:3\n");
  data.setTerminate("void t();", "t", {"m.cpp", 5});
  // The third value of the location counts in the comparison. This tag is rejected although the
  // message shows m.cpp:5 on both sides, because the text prints just file and line.
  expectFatal([&] { data.setTerminate("void t();", "t", {"m.cpp", 5, 2}); }, DUPLICATED_TAG,
              "m.cpp(5): error DUPLICATED_TAG:  qvModuleTerminate: duplicate tags found at m.cpp:5\n");
}

TEST(BuiltinModuleData, ParseModuleInitModeIsCaseSensitive) {
  BuiltinModuleData data;
  parseModuleInitMode(data, "PerYORB", {"m.cpp", 1});
  EXPECT_EQ(data.initMode, ModuleInitMode::PerYORB);
  parseModuleInitMode(data, "PerQVZ", {"m.cpp", 1});
  EXPECT_EQ(data.initMode, ModuleInitMode::PerQVZ);
  parseModuleInitMode(data, "Auto", {"m.cpp", 1});
  EXPECT_EQ(data.initMode, ModuleInitMode::Auto);
  // Near misses in letter case or surrounding spaces are rejected, so the value is neither
  // case-folded nor trimmed before it is compared.
  for (const std::string value : {"auto", "PerQvz", " PerYORB", "PerYORB ", ""}) {
    SCOPED_TRACE(value);
    expectFatal([&] { parseModuleInitMode(data, value, {"m.cpp", 4}); }, WRONG_TAG_USAGE,
                "m.cpp(4): error WRONG_TAG_USAGE:  qvModuleInitialize: Invalid tag value. Expected: Auto / PerYORB / "
                "PerQVZ (case-sensitive)\n");
  }
}

TEST(BuiltinModuleData, InitPerYORB) {
  struct Case {
    ModuleInitMode mode;
    bool macroRecorded;
    bool expected;
  };
  // The recorded macro flag matters in Auto mode only; an explicit mode wins over it. PerQVZ gives
  // false with the flag on, and PerYORB gives true with it off.
  const Case cases[] = {
      {ModuleInitMode::Auto, false, false},
      {ModuleInitMode::Auto, true, true},
      {ModuleInitMode::PerQVZ, true, false},
      {ModuleInitMode::PerYORB, false, true},
  };
  for (const Case& c : cases) {
    BuiltinModuleData data;
    data.initMode = c.mode;
    data.initPerYORBByDefault = c.macroRecorded;
    EXPECT_EQ(data.isInitPerYORB(), c.expected) << static_cast<int>(c.mode) << c.macroRecorded;
  }
}

TEST(BuiltinModuleData, PackageName) {
  BuiltinModuleData data;
  EXPECT_FALSE(data.hasPackageName());
  data.setPackageName("");
  EXPECT_FALSE(data.hasPackageName());
  EXPECT_EQ(data.toJson(Options())["package_name"], Json::Value(""));
  data.setPackageName("pkg");
  EXPECT_TRUE(data.hasPackageName());
  EXPECT_EQ(data.getPackageName(), "pkg");
}

TEST(BuiltinModuleData, Extensions) {
  BuiltinModuleData data;
  data.addExtension("e", extension(3, "high"));
  // Same location ext.cpp:3, so the call changes nothing and precedence stays high. This is the
  // reverse of setInitialize, where the later values replace the earlier ones.
  data.addExtension("e", extension(3, "low"));
  EXPECT_EQ(data.extensions.at("e").precedence, "high");
  expectFatal([&] { data.addExtension("e", extension(8)); }, DUPLICATED_TAG,
              "ext.cpp(8): error DUPLICATED_TAG:  qvDispatcherExtension: duplicate extension definitions: e\n"
              "  found at ext.cpp:3\n");
}

TEST(BuiltinModuleData, MergeTakesWhatTheFirstLacks) {
  BuiltinModuleData first;
  first.setCallRcFile("rc.m");
  first.addExtension("b", extension(1));
  first.setInitialize("void i();", "i", {"m.cpp", 1});
  BuiltinModuleData second;
  second.setInitialize("void i();", "i", {"m.cpp", 1});
  second.setTerminate("void t();", "t", {"m.cpp", 2});
  // An explicit false differs from a flag that was not set: it has to arrive in the merged record
  // as false.
  second.setMultiQVZLibrary(false);
  second.setPackageName("pkg");
  second.addExtension("a", extension(2));
  // Defined at ext.cpp:1 in both records, so the merge counts it once and ends with two
  // extensions, a and b, instead of a conflict.
  second.addExtension("b", extension(1));
  second.initPerYORBByDefault = true;
  second.initMode = ModuleInitMode::PerQVZ;
  const BuiltinModuleData merged = BuiltinModuleData::merge(first, second);
  EXPECT_EQ(merged.initialize->qualifiedName, "i");
  EXPECT_EQ(merged.terminate->qualifiedName, "t");
  EXPECT_EQ(merged.callRcFile, "rc.m");
  EXPECT_EQ(merged.packageName, "pkg");
  EXPECT_EQ(merged.multiQVZLibrary, false);
  EXPECT_EQ(merged.extensions.size(), 2u);
  EXPECT_TRUE(merged.initPerYORBByDefault);
  EXPECT_EQ(merged.initMode, ModuleInitMode::PerQVZ);

  BuiltinModuleData perYORB;
  // Two explicit modes that differ raise no error, unlike the fields in the conflict table: the
  // first record's PerQVZ stands.
  perYORB.initMode = ModuleInitMode::PerYORB;
  EXPECT_EQ(BuiltinModuleData::merge(merged, perYORB).initMode, ModuleInitMode::PerQVZ);
}

TEST(BuiltinModuleData, MergeConflicts) {
  struct Case {
    std::string name;
    std::function<void(BuiltinModuleData&, BuiltinModuleData&)> prepare;
    std::string expected;
  };
  const Case cases[] = {
      {"initialize",
       [](auto& f, auto& s) {
         f.setInitialize("void a();", "a", {"m.cpp", 1});
         s.setInitialize("void b();", "b", {"n.cpp", 2});
       },
       "n.cpp(2): error DUPLICATED_TAG:  module initialization functions: Conflicting module initialization "
       "functions declared.\npreviously declared: a at m.cpp:1\ncurrently declared: b at n.cpp:2\n\n"},
      {"terminate at another location",
       [](auto& f, auto& s) {
         // Declaration and name match, yet the differing line is enough for a conflict, as
         // identity rests on the location.
         f.setTerminate("void t();", "t", {"m.cpp", 1});
         s.setTerminate("void t();", "t", {"m.cpp", 7});
       },
       "m.cpp(7): error DUPLICATED_TAG:  module termination functions: Conflicting module termination functions "
       "declared.\npreviously declared: t at m.cpp:1\ncurrently declared: t at m.cpp:7\n\n"},
      {"rc file",
       [](auto& f, auto& s) {
         // setCallRcFile takes no location, so the message starts with Error instead of a file and
         // line. The same holds for the package name and the multi-QVZ flag.
         f.setCallRcFile("a.rc");
         s.setCallRcFile("b.rc");
       },
       "Error DUPLICATED_TAG: module rc functions: Conflicting module rc functions provided.\npreviously declared: "
       "a.rc\ncurrently declared: b.rc\n\n"},
      {"package name",
       [](auto& f, auto& s) {
         f.setPackageName("");
         s.setPackageName("p");
       },
       "Error DUPLICATED_TAG: packageNames: Conflicting packageNames provided.\npreviously declared: \ncurrently "
       "declared: p\n\n"},
      {"multi-QVZ flag",
       [](auto& f, auto& s) {
         // The message prints the two flag values as 1 and 0, not as true and false.
         f.setMultiQVZLibrary(true);
         s.setMultiQVZLibrary(false);
       },
       "Error DUPLICATED_TAG: MultiQVZLibrary properties: Conflicting MultiQVZLibrary properties provided.\n"
       "previously declared: 1\ncurrently declared: 0\n\n"},
      {"extension",
       [](auto& f, auto& s) {
         f.addExtension("e", extension(1));
         s.addExtension("e", extension(2));
       },
       "ext.cpp(2): error DUPLICATED_TAG:  qvDispatcherExtension: duplicate extension definitions: e\n  found at "
       "ext.cpp:1\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    BuiltinModuleData first;
    BuiltinModuleData second;
    c.prepare(first, second);
    expectFatal([&] { BuiltinModuleData::merge(first, second); }, DUPLICATED_TAG, c.expected);
  }
}

TEST(BuiltinModuleData, Dump) {
  Options options;
  expectJson(BuiltinModuleData().toJson(options),
             R"({"call_rc_file": "", "dispatcher_schema_version": 2, "extensions": []})");
  BuiltinModuleData data;
  data.setCallRcFile("post.rc");
  data.setPackageName("pkg");
  data.setInitialize("void i();", "ns::init", {"m.cpp", 1});
  data.setTerminate("void t();", "ns::term", {"m.cpp", 2});
  data.setMultiQVZLibrary(true);
  data.addExtension("zeta", extension(1, "high"));
  // A target adds a target field to the entry, whereas canBeMethod is written for all three
  // entries whether it was set or not. Order of insertion does not matter: alpha is added after
  // zeta but listed before it.
  BuiltinExtension withTarget = extension(2);
  withTarget.target = "tgt";
  withTarget.canBeMethod = true;
  data.addExtension("alpha", withTarget);
  data.addExtension("", extension(3));
  expectJson(data.toJson(options), R"({"dispatcher_schema_version": 2, "call_rc_file": "post.rc",
      "package_name": "pkg", "initialize": "ns::init", "terminate": "ns::term", "multiQVZLibrary": true,
      "extensions": [{"canBeMethod": false}, {"extension": "alpha", "target": "tgt", "canBeMethod": true},
                     {"extension": "zeta", "precedence": "high", "canBeMethod": false}]})");
}

}  // namespace
}  // namespace fnatlas
