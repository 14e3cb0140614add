/*
 * Runs whole installs and downloads through a meter whose collaborators are fakes, then compares
 * the calls they recorded with the expected list. One shared scenario holds the journal and the
 * canned answers; the meter, the adapters and the progress callbacks write to that same journal,
 * so the order of calls is checked across components. A run takes its configuration and an
 * adapter, settles the selection, replaces update components where asked, resolves URIs, drives
 * the engine, handles the instruction sets and records the products. Other tests cover runs over
 * several artifact types, exceptions part-way, wrongly typed callbacks and unmet preconditions.
 * Progress reports go through global functions, so several tests report once more after a run to
 * show that its callbacks are gone.
 */
#include <gtest/gtest.h>

#include <variant>

#include "installer/progress_meter/tests/FakeInstaller.h"
#include "qvfoundation_log/diagnostic_logger.h"

namespace {

using install::engine::DownloadProgressData;
using install::engine::EngineConfig;
using install::engine::InstallProgressData;
using install::engine::WorkflowType;
using install::progress_meter::ProgressCallbackMap;
using install::progress_meter::ProgressMeterConfig;
using install::progress_meter::ProgressTaskType;
using install::repository_manager::ArtifactType;
using namespace progress_meter_test;

using Entries = std::vector<std::string>;

// Each callback holds its own share of the scenario, so the journal lives as long as a
// configuration that carries the callback. The entry ends with the item the engine reports: an
// item "start" sent to the install callback gives "callback install start".
ProgressCallbackMap journalCallbacks(const std::shared_ptr<Scenario>& scenario) {
  return {
      {ProgressTaskType::INSTALL, std::function<void(InstallProgressData)>([scenario](InstallProgressData progress) {
         scenario->journal.add("callback install " + utf8(progress.currentItem));
       })},
      {ProgressTaskType::DOWNLOAD, std::function<void(DownloadProgressData)>([scenario](DownloadProgressData progress) {
         scenario->journal.add("callback download " + utf8(progress.currentItem));
       })}};
}

// What a run is given besides the journal: the update set and the selection.
struct RunInput {
  // Decides whether the update set takes part in an install run at all: when it is empty, nothing
  // is uninstalled and `updates` is left out of the selection too.
  std::vector<std::u16string> toReplace = {};
  // Appended after the selected components, so "3p U" turns [A 1,3p B] into [A 1,3p B,3p U].
  std::vector<std::u16string> updates = {};
  // When not empty it is used as the selection and the refiner is not asked; when empty, the
  // scenario's refined answer is used.
  std::vector<std::u16string> precomputed = {};
  // In an install run, true adds the pre-uninstall step and leaves out the instruction sets and
  // the product records. The download test sets it too, yet still expects both of those steps.
  bool skip3pAndNotPreUninstall = false;
  // Appears as a number in the engine entries: 0 for INSTALL, 1 for DOWNLOAD, 2 for
  // INSTALL_FROM_DOWNLOAD_FOLDER. The uninstall of replaced components shows 3 whatever is set
  // here.
  WorkflowType workflow = WorkflowType::INSTALL;
};

// Builds the configuration used by most tests here. Its fixed values reappear in the expected
// entries, so changing the folder, a platform or a locale means changing those texts as well.
ProgressMeterConfig makeConfig(const std::shared_ptr<Scenario>& scenario, const RunInput& input) {
  ComponentToInstallData selection;
  selection.componentsToInstall = components(input.precomputed);
  // A URI that belongs to no selected component. With "P 1" precomputed the engine must see
  // uris=1; keeping this entry beside the resolved one would give uris=2.
  selection.componentURIs = {{u"stale", u"stale"}};
  install::product_validator::SupportPackageComponentsToUpdate update;
  // The order matters: the removal and pre-uninstall entries print [SP,KORVEN] as given here. SP
  // is not among the requested products below, so the refiner sees bases=[KORVEN] while a product
  // record is still expected for both.
  update.supportPackageBaseCodes = {u"SP", u"KORVEN"};
  // The inputs in these tests name at most one component to replace and one to add, so no expected
  // text depends on the order in which these containers are walked.
  for (const auto& replaced : components(input.toReplace)) {
    update.componentsToReplace.insert(replaced);
  }
  for (const auto& added : components(input.updates)) {
    update.updateComponents.insert(added);
  }
  return ProgressMeterConfig(EngineConfig(u"/opt/k", input.workflow), journalCallbacks(scenario), {u"KORVEN"},
                             {u"tuxamd64", u"win64"}, {u"en", u"ja"}, {}, selection, update,
                             input.skip3pAndNotPreUninstall);
}

// Holds one ordinary and one "3p" component, so a run with this answer has work for the engine and
// for the instruction-set processor alike.
std::shared_ptr<Scenario> scenarioWithRefinedSelection() {
  auto scenario = std::make_shared<Scenario>();
  scenario->refined.componentsToInstall = components({u"A 1", u"3p B"});
  return scenario;
}

// The keys are what the refiner entry lists as offered, [KORVEN,SP], while the product records
// show the names K and S. The adapter's name starts its journal entries, which lets a test tell
// several adapters apart.
std::shared_ptr<install::repository_adapter::RepositoryAdapter> repository(const std::shared_ptr<Scenario>& scenario,
                                                                           const std::string& name = "adapter") {
  return adapter(scenario, name, {{u"KORVEN", product(scenario, u"K")}, {u"SP", product(scenario, u"S")}});
}

// Compares the whole journal, unfiltered, so an extra, missing or moved call fails here. It shows
// that the old component is removed before the update component joins the selection, that URIs are
// resolved only after that, and that instruction sets and product records follow the engine's
// install. The callbacks fire during both engine starts, so they are connected before the
// uninstall.
TEST(InstallAndDownloadRunsTest, InstallRunReplacesUpdateComponentsInstallsAndRecordsTheProducts) {
  const auto scenario = scenarioWithRefinedSelection();
  const RecordingMeter meter(scenario);
  const ProgressMeterConfig config = makeConfig(scenario, {.toReplace = {u"Old 1"}, .updates = {u"3p U"}});

  const foundation::log::RecordCapture capture;
  meter.startInstall(config, repository(scenario));

  // One journal entry is a long line, split in two literals.
  // NOLINTBEGIN(bugprone-suspicious-missing-comma)
  EXPECT_EQ(scenario->journal.entries,
            (Entries{"getComponentRefiner",
                     "getEngine",
                     "engine.listInstalledProducts /opt/k",
                     "adapter.getProducts",
                     "refiner.refineComponents offered=[KORVEN,SP] installed=[] bases=[KORVEN] "
                     "platforms=[tuxamd64,win64] locales=[en,ja] feature0=off",
                     "getEngine",
                     "log Starting uninstall of update components",
                     "engine.start workflow=3 install=[] uris=0 components=[Old 1]",
                     "callback install start",
                     "callback download start",
                     "log Removed Metadata for update Components",
                     "engine.removeComponents [SP,KORVEN] /opt/k",
                     "log Completed uninstall of update components",
                     "log Adding update components to install list",
                     "log Completed adding update components to install list",
                     "adapter.resolveComponentURIs [A 1,3p B,3p U]",
                     "log Starting Install",
                     "getEngine",
                     "engine.start workflow=0 install=[A 1,3p B,3p U] uris=3 components=[]",
                     "callback install start",
                     "callback download start",
                     "log Completed Install",
                     "getComponentRefiner",
                     "refiner.getInstructionSetComponents [A 1,3p B,3p U]",
                     "getInstrSetDest /opt/k",
                     "destination.prepare",
                     "getInstrSetProcessor",
                     "destination.getRoot",
                     "processor.installComponents [3p B,3p U] /opt/k ROOT",
                     "getInstrSetPostInstallUtil",
                     "postinstall.map /opt/k [3p B,3p U]",
                     "postinstall.executeCopyCommands 2",
                     "~processor",
                     "~destination",
                     "adapter.getProducts",
                     "product K serialize /opt/k [tuxamd64,win64] en",
                     "product S serialize /opt/k [tuxamd64,win64] en"}));
  // NOLINTEND(bugprone-suspicious-missing-comma)

  std::vector<std::string> diagnostics;
  // Only the meter's own channel is compared, so records that other channels write during the run
  // cannot upset the expected list.
  for (const auto& record : capture.records()) {
    if (record.channel == "install::progress_meter::ProgressMeter") {
      diagnostics.push_back(std::to_string(record.severity) + " " + record.message);
    }
  }
  // Both totals are 3 because they are taken after the update component was added: A 1 and 3p B
  // from the refiner, plus 3p U.
  EXPECT_EQ(diagnostics,
            (Entries{"8 Update component name and version to install:3p U",
                     "8 Total Number of Components for Install: 3", "8 Total Number of Component URIs: 3"}));

  // The run's connections end with it.
  install::engine::reportInstallProgress({u"after", 0, 0});
  // A callback still connected would append "callback install after" or "callback download after",
  // and the last entry would no longer be the record of product S.
  install::engine::reportDownloadProgress({u"after", 0, 0});
  EXPECT_EQ(scenario->journal.entries.back(), "product S serialize /opt/k [tuxamd64,win64] en");
}

struct InstallCase {
  const char* name;
  RunInput input;
  Entries expected;
};

// Keeps the entries that mark a step and drops factory calls, callbacks and destructor entries.
// The prefix "processor." does not match "~processor", since a prefix has to match from the first
// character.
const Entries kPhases = {"log ",       "engine.start", "engine.removeComponents",  "preuninstall",
                         "processor.", "product ",     "refiner.refineComponents", "adapter.resolveComponentURIs"};

// Each row changes little from the default input, so the difference between its list and the
// others shows what that input controls. In the second row U 2 appears nowhere, because nothing is
// to be replaced, and uris stays at 2. The last row sets no download folder, hence the empty
// quotes in the processor entry.
const InstallCase kInstallCases[] = {
    {"flag true: pre-uninstall first, no instruction sets and no product records",
     {.toReplace = {u"Old 1"}, .updates = {u"3p U"}, .skip3pAndNotPreUninstall = true},
     {"refiner.refineComponents", "log Starting pre-uninstall of update components",
      "preuninstall.run [SP,KORVEN] [Old 1] /opt/k", "log Completed pre-uninstall of update components",
      "log Starting uninstall of update components", "engine.start workflow=3 install=[] uris=0 components=[Old 1]",
      "log Removed Metadata for update Components", "engine.removeComponents [SP,KORVEN] /opt/k",
      "log Completed uninstall of update components", "log Adding update components to install list",
      "log Completed adding update components to install list", "adapter.resolveComponentURIs [A 1,3p B,3p U]",
      "log Starting Install", "engine.start workflow=0 install=[A 1,3p B,3p U] uris=3 components=[]",
      "log Completed Install"}},
    {"nothing to replace: update components are neither uninstalled nor added",
     {.updates = {u"U 2"}},
     {"refiner.refineComponents", "adapter.resolveComponentURIs [A 1,3p B]", "log Starting Install",
      "engine.start workflow=0 install=[A 1,3p B] uris=2 components=[]", "log Completed Install",
      "processor.installComponents [3p B] /opt/k ROOT", "product K serialize /opt/k [tuxamd64,win64] en",
      "product S serialize /opt/k [tuxamd64,win64] en"}},
    {"precomputed selection: not recomputed, its stale URIs replaced",
     {.precomputed = {u"P 1"}, .skip3pAndNotPreUninstall = true},
     {"adapter.resolveComponentURIs [P 1]", "log Starting Install",
      "engine.start workflow=0 install=[P 1] uris=1 components=[]", "log Completed Install"}},
    {"workflow 2: instruction sets from the download folder",
     {.workflow = WorkflowType::INSTALL_FROM_DOWNLOAD_FOLDER},
     {"refiner.refineComponents", "adapter.resolveComponentURIs [A 1,3p B]", "log Starting Install",
      "engine.start workflow=2 install=[A 1,3p B] uris=2 components=[]", "log Completed Install",
      "processor.installFromDownloadFolder [3p B] /opt/k ROOT ''", "product K serialize /opt/k [tuxamd64,win64] en",
      "product S serialize /opt/k [tuxamd64,win64] en"}},
};

TEST(InstallAndDownloadRunsTest, InstallRunStepsFollowTheFlagTheUpdateSetAndTheSelection) {
  for (const InstallCase& c : kInstallCases) {
    SCOPED_TRACE(c.name);
    // A fresh scenario for each row keeps the journal of one run out of the next comparison.
    const auto scenario = scenarioWithRefinedSelection();
    const RecordingMeter meter(scenario);
    meter.startInstall(makeConfig(scenario, c.input), repository(scenario));
    Entries phases = scenario->journal.only(kPhases);
    for (std::string& entry : phases) {
      // The arguments of this call are already checked in full by the test above, so the entry is
      // cut down to its name and the table stays readable.
      if (entry.starts_with("refiner.refineComponents")) {
        entry = "refiner.refineComponents";
      }
    }
    EXPECT_EQ(phases, c.expected);
  }
}

// Unlike an install run with the same update set, a download adds the update component without
// uninstalling Old 1: no uninstall messages and no engine start or removal are expected. In
// "callback download download" the last word is the item the engine reported.
TEST(InstallAndDownloadRunsTest, DownloadRunAddsUpdateComponentsDownloadsAndRecordsTheProductsForAllLocales) {
  const auto scenario = scenarioWithRefinedSelection();
  const RecordingMeter meter(scenario);
  const ProgressMeterConfig config = makeConfig(scenario, {.toReplace = {u"Old 1"},
                                                           .updates = {u"3p U"},
                                                           .skip3pAndNotPreUninstall = true,
                                                           .workflow = WorkflowType::DOWNLOAD});

  const foundation::log::RecordCapture capture;
  meter.startDownload(config, repository(scenario));

  EXPECT_EQ(
      scenario->journal.only({"log ", "engine.", "adapter.resolve", "processor.", "product ", "callback"}),
      (Entries{"engine.listInstalledProducts /opt/k", "log Adding update components to install list",
               "log Completed adding update components to install list", "adapter.resolveComponentURIs [A 1,3p B,3p U]",
               "engine.download workflow=1 install=[A 1,3p B,3p U] uris=3", "callback download download",
               "processor.downloadComponents [3p B,3p U] /opt/k",
               "product K serializeForLocales /opt/k [tuxamd64,win64] [en,ja]",
               "product S serializeForLocales /opt/k [tuxamd64,win64] [en,ja]"}));
  // The totals belong to the install run only. Every captured record is searched here, whatever
  // its channel.
  for (const auto& record : capture.records()) {
    EXPECT_EQ(record.message.find("Total Number"), std::string::npos) << record.message;
  }
}

TEST(InstallAndDownloadRunsTest, ArtifactTypesRunZeroThenOneEachWithItsOwnAdapterAndOtherKeysAreIgnored) {
  const auto scenario = std::make_shared<Scenario>();
  const RecordingMeter meter(scenario);
  // A precomputed selection keeps the refiner out, so the scenario needs no refined answer.
  const RunInput input{.precomputed = {u"P 1"}};
  const auto repositories = manager(scenario, {{ArtifactType{0}, repository(scenario, "adapter0")},
                                               {ArtifactType{1}, repository(scenario, "adapter1")},
                                               {ArtifactType{5}, repository(scenario, "adapter5")}});
  // "adapter" has no dot, so it matches adapter0, adapter1 and adapter5 alike; a call to the
  // adapter of the ignored key 5 would show up.
  const Entries runSteps = {"manager.", "adapter", "engine.start", "engine.download", "product "};

  // The types are handed over as 5, 1, 0, so the expected order of 0 before 1 cannot come from the
  // order of the arguments. The manager is asked for its adapters once for each type that runs.
  meter.install({{ArtifactType{5}, makeConfig(scenario, input)},
                 {ArtifactType{1}, makeConfig(scenario, input)},
                 {ArtifactType{0}, makeConfig(scenario, input)}},
                repositories);
  EXPECT_EQ(
      scenario->journal.only(runSteps),
      (Entries{"manager.getRepositoryAdapters", "adapter0.resolveComponentURIs [P 1]",
               "engine.start workflow=0 install=[P 1] uris=1 components=[]", "adapter0.getProducts",
               "product K serialize /opt/k [tuxamd64,win64] en", "product S serialize /opt/k [tuxamd64,win64] en",
               "manager.getRepositoryAdapters", "adapter1.resolveComponentURIs [P 1]",
               "engine.start workflow=0 install=[P 1] uris=1 components=[]", "adapter1.getProducts",
               "product K serialize /opt/k [tuxamd64,win64] en", "product S serialize /opt/k [tuxamd64,win64] en"}));

  scenario->journal.entries.clear();
  // Type 0 has an adapter but no configuration here, and so is skipped. The workflow stays at 0,
  // which shows that the method called, not the workflow value, selects the engine's download.
  meter.download({{ArtifactType{1}, makeConfig(scenario, input)}}, repositories);
  EXPECT_EQ(
      scenario->journal.only(runSteps),
      (Entries{"manager.getRepositoryAdapters", "adapter1.resolveComponentURIs [P 1]",
               "engine.download workflow=0 install=[P 1] uris=1", "adapter1.getProducts",
               "product K serialize /opt/k [tuxamd64,win64] en", "product S serialize /opt/k [tuxamd64,win64] en"}));
}

TEST(InstallAndDownloadRunsTest, TheFirstExceptionEndsTheRunAndTheRemainingArtifactTypes) {
  // Each text stops the run at a different step: uninstall, install, instruction sets, product
  // records and URI resolution.
  for (const char* failAt : {"engine.start workflow=3", "engine.start workflow=0", "processor.installComponents",
                             "product K", "adapter0.resolveComponentURIs"}) {
    SCOPED_TRACE(failAt);
    const auto scenario = scenarioWithRefinedSelection();
    scenario->journal.failAt = failAt;
    const RecordingMeter meter(scenario);
    const RunInput input{.toReplace = {u"Old 1"}};
    const auto repositories = manager(scenario, {{ArtifactType{0}, repository(scenario, "adapter0")},
                                                 {ArtifactType{1}, repository(scenario, "adapter1")}});

    EXPECT_THROW(
        meter.install({{ArtifactType{0}, makeConfig(scenario, input)}, {ArtifactType{1}, makeConfig(scenario, input)}},
                      repositories),
        std::runtime_error);
    // The failing call is recorded before it throws, so it is normally the last entry. When the
    // processor fails, unwinding still adds "~processor" and "~destination" after it, which is why
    // a leading "~" is accepted.
    EXPECT_TRUE(scenario->journal.entries.back().starts_with(failAt) ||
                scenario->journal.entries.back().starts_with("~"))
        << scenario->journal.entries.back();
    // Since the manager is asked once per artifact type, a single entry proves that type 1 was
    // never begun.
    EXPECT_EQ(scenario->journal.only({"manager."}).size(), 1u);
    EXPECT_TRUE(scenario->journal.only({"adapter1"}).empty());

    const std::size_t before = scenario->journal.entries.size();
    // Disconnecting must also happen when the run ends by an exception; otherwise this report
    // would add a callback entry and the count would grow.
    install::engine::reportInstallProgress({u"after", 0, 0});
    EXPECT_EQ(scenario->journal.entries.size(), before) << "the callbacks stayed connected";
  }
}

TEST(InstallAndDownloadRunsTest, ACallbackOfTheWrongKindEndsTheRunBeforeAnythingIsInstalled) {
  const auto scenario = std::make_shared<Scenario>();
  const auto installCallback = std::function<void(InstallProgressData)>(
      [scenario](InstallProgressData) { scenario->journal.add("callback install"); });
  const auto downloadCallback = std::function<void(DownloadProgressData)>(
      [scenario](DownloadProgressData) { scenario->journal.add("callback download"); });
  // In the first map the install key holds a download callback. In the second the install callback
  // is right and only the download one is wrong, so a connection made for the first key must not
  // outlive the failure of the second.
  const ProgressCallbackMap wrongMaps[] = {
      {{ProgressTaskType::INSTALL, downloadCallback}},
      {{ProgressTaskType::INSTALL, installCallback}, {ProgressTaskType::DOWNLOAD, installCallback}},
  };
  const RecordingMeter meter(scenario);
  for (const ProgressCallbackMap& callbacks : wrongMaps) {
    const ProgressMeterConfig config(EngineConfig(u"/opt/k"), callbacks, {}, {}, {}, {}, false);
    try {
      meter.install(
          {{ArtifactType{0}, config}, {ArtifactType{1}, config}},
          manager(scenario, {{ArtifactType{0}, repository(scenario)}, {ArtifactType{1}, repository(scenario)}}));
      ADD_FAILURE() << "no exception";
    } catch (const std::bad_variant_access& error) {
      // This wording is that of libstdc++; other standard libraries use a different text for the
      // same exception.
      EXPECT_STREQ(error.what(), "std::get: wrong index for variant");
    }
    install::engine::reportInstallProgress({});
    // The single entry shows that the run got as far as the manager but reached no adapter or
    // engine, and that the report just sent found no connected callback.
    EXPECT_EQ(scenario->journal.entries, Entries{"manager.getRepositoryAdapters"});
    scenario->journal.entries.clear();
  }
}

TEST(InstallAndDownloadRunsTest, OnlyKeysZeroAndTwoAreConnected) {
  const auto scenario = std::make_shared<Scenario>();
  const RecordingMeter meter(scenario);
  const ProgressCallbackMap callbacks = {
      {ProgressTaskType{1}, std::function<void(InstallProgressData)>([](InstallProgressData) { FAIL(); })},
      {ProgressTaskType{3}, std::function<void(DownloadProgressData)>([](DownloadProgressData) { FAIL(); })}};
  const ProgressMeterConfig config(EngineConfig(u"/opt/k"), callbacks, {}, {}, {}, {}, false);
  // The result is kept to the end of the test, so that a connection made by mistake would still be
  // live when the reports go out and would reach the `FAIL()` callbacks.
  const auto connections = meter.registerCallbacks(config);
  EXPECT_TRUE(connections.empty());
  install::engine::reportInstallProgress({});
  install::engine::reportDownloadProgress({});
}

struct PreconditionCase {
  const char* name;
  std::vector<std::u16string> locales;
  bool offersProducts;
};

TEST(InstallAndDownloadRunsTest, UnmetPreconditionsAreClearErrorsNotCrashes) {
  const auto scenario = std::make_shared<Scenario>();
  const RecordingMeter meter(scenario);
  // Each row breaks one condition and meets the other: the first offers the product but names no
  // locale, the second names a locale but offers no product.
  for (const PreconditionCase& c :
       {PreconditionCase{"no locale", {}, true}, PreconditionCase{"product not offered", {u"en"}, false}}) {
    SCOPED_TRACE(c.name);
    const ProgressMeterConfig config(EngineConfig(u"/opt/k"), {}, {u"KORVEN"}, {}, c.locales, {}, false);
    const auto offering = c.offersProducts ? repository(scenario) : adapter(scenario, "empty", {});
    EXPECT_THROW(meter.serializeProducts(config, offering), std::runtime_error);
  }
  const ProgressMeterConfig config(EngineConfig(u"/opt/k"), {}, {}, {}, {}, {}, false);
  // Here the manager exists but has no adapter for type 0; the next line passes no manager at all.
  // Both are reported as invalid arguments, unlike the runtime errors of the product records
  // above.
  EXPECT_THROW(meter.install({{ArtifactType{0}, config}}, manager(scenario, {})), std::invalid_argument);
  EXPECT_THROW(meter.install({{ArtifactType{0}, config}}, nullptr), std::invalid_argument);
  const Entries before = scenario->journal.entries;
  // With no artifact type to run, the null manager is not an error.
  meter.install({}, nullptr);
  EXPECT_EQ(scenario->journal.entries, before) << "a run of no artifact types asks nothing";
}

}  // namespace
