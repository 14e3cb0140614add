/*
 * Checks how the meter selects, combines and completes component lists. The tests run a
 * RecordingMeter, whose fakes write their calls to the journal of one Scenario and answer from
 * that Scenario's fields. A test sets the answers, calls the meter, and compares the result;
 * several also compare the whole journal, which makes the order of calls part of the expectation.
 * The combined-list test reads the meter's diagnostic records as well.
 */
#include <gtest/gtest.h>

#include "installer/progress_meter/tests/FakeInstaller.h"
#include "qvfoundation_log/diagnostic_logger.h"

namespace {

using install::engine::EngineConfig;
using install::progress_meter::ProgressMeterConfig;
using namespace progress_meter_test;

// Spelled out here instead of being read from the library, so a change of the channel's name makes
// the cases that expect records fail.
constexpr char kChannel[] = "install::progress_meter::ProgressMeter";

// Returns the messages of the meter's channel in the order they were captured and skips records of
// other channels. EXPECT_EQ does not stop the run, so a record with the wrong severity fails the
// test but its message is still compared.
std::vector<std::string> channelMessages(const foundation::log::RecordCapture& capture) {
  std::vector<std::string> messages;
  for (const auto& record : capture.records()) {
    if (record.channel == kChannel) {
      EXPECT_EQ(record.severity, 8u);
      messages.push_back(record.message);
    }
  }
  return messages;
}

struct CombineCase {
  const char* name;
  std::vector<std::u16string> toInstall;
  std::vector<std::u16string> updates;
  // The resulting install list in the format of listText.
  std::string expected;
  // One message for each update component, including those that are not added to the list.
  std::vector<std::string> records;
};

// Two rows show where duplicates are dropped. The two "U 1" components give two records but one
// list entry, so the update set holds both and the second is left out on appending. In the row
// with "C 2" given before "B 2", both the list and the records follow the set's order, with "B 2"
// first.
const CombineCase kCombineCases[] = {
    {"no update components", {u"A 1", u"B 1"}, {}, "[A 1,B 1]", {}},
    {"new components are appended in the set's order",
     {u"A 1"},
     {u"C 2", u"B 2"},
     "[A 1,B 2,C 2]",
     {"Update component name and version to install:B 2", "Update component name and version to install:C 2"}},
    {"a component already listed is not added again",
     {u"A 1", u"B 2"},
     {u"B 2"},
     "[A 1,B 2]",
     {"Update component name and version to install:B 2"}},
    {"of two update components with equal texts only the first is added",
     {u"A 1"},
     {u"U 1", u"U 1"},
     "[A 1,U 1]",
     {"Update component name and version to install:U 1", "Update component name and version to install:U 1"}},
    {"texts are compared exactly",
     {u"a 1"},
     {u"A 1"},
     "[a 1,A 1]",
     {"Update component name and version to install:A 1"}},
};

TEST(ComponentListsTest, CombinedListAppendsUpdateComponentsNotYetListed) {
  const RecordingMeter meter(std::make_shared<Scenario>());
  for (const CombineCase& c : kCombineCases) {
    SCOPED_TRACE(c.name);
    ComponentToInstallData data;
    // The requested components and the URIs are filled in so that the checks below can show they
    // come through the combination unchanged.
    data.requestedComponents = components({u"R 1"});
    data.componentsToInstall = components(c.toInstall);
    data.componentURIs = {{u"R 1", u"uri"}};
    install::product_validator::SupportPackageComponentsToUpdate update;
    update.supportPackageBaseCodes = {u"SP"};
    // "Old 1" appears in none of the expected lists: components to replace do not affect the
    // combined list.
    update.componentsToReplace.insert(component(u"Old 1"));
    for (const auto& added : components(c.updates)) {
      update.updateComponents.insert(added);
    }

    // A fresh capture for each case keeps the records of earlier cases out of the comparison.
    const foundation::log::RecordCapture capture;
    const ComponentToInstallData combined = meter.getCombinedListOfComponentsToInstall(data, update);

    EXPECT_EQ(listText(combined.componentsToInstall), c.expected);
    EXPECT_EQ(listText(combined.requestedComponents), "[R 1]");
    EXPECT_EQ(combined.componentURIs, data.componentURIs);
    EXPECT_EQ(channelMessages(capture), c.records);
  }
}

struct BaseCodeCase {
  std::vector<std::u16string> first;
  std::vector<std::u16string> second;
  std::vector<std::u16string> expected;
};

// The first list is kept as it stands, with its duplicates; the second adds each code not yet
// present once, in its own order. So A,A with A,B,B gives A,A,B, and an empty list with B,A,B
// gives B,A. Codes that differ in case count as different.
const BaseCodeCase kBaseCodeCases[] = {
    {{u"A", u"A"}, {u"A", u"B", u"B"}, {u"A", u"A", u"B"}},
    {{}, {u"B", u"A", u"B"}, {u"B", u"A"}},
    {{u"A"}, {}, {u"A"}},
    {{u"a"}, {u"A"}, {u"a", u"A"}},
};

TEST(ComponentListsTest, BaseCodesToSerializeKeepTheFirstListAndAddNewCodesOfTheSecond) {
  const RecordingMeter meter(std::make_shared<Scenario>());
  for (const BaseCodeCase& c : kBaseCodeCases) {
    SCOPED_TRACE(listText(c.first) + " + " + listText(c.second));
    EXPECT_EQ(meter.getProductBaseCodesToSerialize(c.first, c.second), c.expected);
  }
}

TEST(ComponentListsTest, ComponentUrisAreAskedForOnlyWhenThereAreComponentsToInstall) {
  const auto scenario = std::make_shared<Scenario>();
  const RecordingMeter meter(scenario);
  const auto repository = adapter(scenario, "adapter", {});

  ComponentToInstallData data;
  data.requestedComponents = components({u"R 1"});
  // The install list decides whether the adapter is asked: a requested component alone leaves the
  // result and the journal empty.
  EXPECT_TRUE(meter.getComponentURIs(data, repository).empty());
  EXPECT_TRUE(scenario->journal.entries.empty());

  data.componentsToInstall = components({u"A 1", u"B 1"});
  // The fake adapter forms each URI by putting "uri:" before the component's text.
  const std::map<std::u16string, std::u16string> expected = {{u"A 1", u"uri:A 1"}, {u"B 1", u"uri:B 1"}};
  EXPECT_EQ(meter.getComponentURIs(data, repository), expected);
  EXPECT_EQ(scenario->journal.entries, std::vector<std::string>{"adapter.resolveComponentURIs [A 1,B 1]"});
}

TEST(ComponentListsTest, InstalledProductsComeFromTheEngineInBaseCodeOrder) {
  const auto scenario = std::make_shared<Scenario>();
  const RecordingMeter meter(scenario);
  const ProgressMeterConfig config(EngineConfig(u"/opt/k"), {}, {}, {}, {}, {}, false);
  EXPECT_TRUE(meter.getInstalledProdList(config).empty());

  // The entries are given as Z, A to show that the result follows the base codes and not the order
  // of insertion.
  scenario->installedProducts = {{u"Z", product(scenario, u"Zeta")}, {u"A", product(scenario, u"Alpha")}};
  const auto installed = meter.getInstalledProdList(config);
  ASSERT_EQ(installed.size(), 2u);
  EXPECT_EQ(installed[0]->getName(), u"Alpha");
  EXPECT_EQ(installed[1]->getName(), u"Zeta");
  // Each query gets a new engine, and the first query is journaled too although it found no
  // products.
  EXPECT_EQ(scenario->journal.entries, (std::vector<std::string>{"getEngine", "engine.listInstalledProducts /opt/k",
                                                                 "getEngine", "engine.listInstalledProducts /opt/k"}));
}

TEST(ComponentListsTest, SelectionIsTheRefinersAnswerForTheConfigurationAndTheRepositorysProducts) {
  const auto scenario = std::make_shared<Scenario>();
  // The key "OLD" and the name "Installed" differ on purpose: the fake refiner writes names for
  // installed products and base codes for offered ones, so the journal shows which text came from
  // where.
  scenario->installedProducts = {{u"OLD", product(scenario, u"Installed")}};
  scenario->refined.componentsToInstall = components({u"A 1"});
  scenario->refined.componentURIs = {{u"k", u"v"}};
  const RecordingMeter meter(scenario);
  install::component_refiner::OptionalFeatureFlags flags;
  flags.enabled[0] = true;
  // The third, fourth and fifth arguments are the base codes, platforms and locales, as the
  // refiner's journal entry below confirms.
  const ProgressMeterConfig config(EngineConfig(u"/opt/k"), {}, {u"KORVEN", u"TB"}, {u"tuxamd64"}, {u"en", u"ja"},
                                   flags, false);

  const ComponentToInstallData selection =
      meter.getComponentsToInstall(config, adapter(scenario, "adapter", {{u"KORVEN", product(scenario, u"K")}}));

  EXPECT_EQ(listText(selection.componentsToInstall), "[A 1]");
  EXPECT_EQ(selection.componentURIs, scenario->refined.componentURIs);
  // The last entry is one long line, split in two literals.
  // NOLINTBEGIN(bugprone-suspicious-missing-comma)
  EXPECT_EQ(scenario->journal.entries,
            (std::vector<std::string>{"getComponentRefiner", "getEngine", "engine.listInstalledProducts /opt/k",
                                      "adapter.getProducts",
                                      "refiner.refineComponents offered=[KORVEN] installed=[Installed] "
                                      "bases=[KORVEN,TB] platforms=[tuxamd64] locales=[en,ja] feature0=on"}));
  // NOLINTEND(bugprone-suspicious-missing-comma)
}

TEST(ComponentListsTest, InstructionSetComponentsAreTheRefinersChoice) {
  const auto scenario = std::make_shared<Scenario>();
  const RecordingMeter meter(scenario);
  ComponentToInstallData data;
  // The "3p" prefix is the fake refiner's rule, so the result shows that the meter passes the list
  // on and returns the refiner's answer.
  data.componentsToInstall = components({u"A 1", u"3p B", u"3p C"});
  EXPECT_EQ(listText(meter.get3pComponentsToInstall(data).componentsToInstall), "[3p B,3p C]");
  EXPECT_EQ(scenario->journal.entries,
            (std::vector<std::string>{"getComponentRefiner", "refiner.getInstructionSetComponents [A 1,3p B,3p C]"}));
}

TEST(ComponentListsTest, AMissingAdapterIsReportedInsteadOfFollowed) {
  const auto scenario = std::make_shared<Scenario>();
  const RecordingMeter meter(scenario);
  ComponentToInstallData data;
  // A component has to be listed, because with an empty install list the adapter is not asked.
  data.componentsToInstall = components({u"A 1"});
  EXPECT_THROW(meter.getComponentURIs(data, nullptr), std::invalid_argument);
  const ProgressMeterConfig config(EngineConfig(u"/opt/k"), {}, {}, {}, {}, {}, false);
  EXPECT_THROW(meter.getComponentsToInstall(config, nullptr), std::invalid_argument);
}

}  // namespace
