/*
 * Checks the instruction-set steps by calling them directly instead of through a whole run, again
 * comparing the recorded calls. Installing prepares a destination, hands the components to a
 * processor and then runs the copy commands, while downloading needs the processor alone. The last
 * test covers the entry point that first settles the selection, then asks whether a restart is
 * needed, and installs afterwards.
 */
#include <gtest/gtest.h>

#include "installer/progress_meter/tests/FakeInstaller.h"

namespace {

using install::engine::EngineConfig;
using install::engine::WorkflowType;
using install::progress_meter::ProgressMeterConfig;
using namespace progress_meter_test;

ProgressMeterConfig configWithWorkflow(WorkflowType workflow) {
  return ProgressMeterConfig(EngineConfig(u"/opt/k", workflow), {}, {}, {}, {}, {}, false);
}

// Only "3p" components, because `install3p` and `download3p` are given a selection that is already
// filtered: neither asks the refiner in these tests.
ComponentToInstallData instructionSetData() {
  ComponentToInstallData data;
  data.componentsToInstall = components({u"3p B", u"3p C"});
  return data;
}

TEST(InstructionSetComponentsTest, NothingIsCreatedWhenThereAreNoInstructionSetComponents) {
  const auto scenario = std::make_shared<Scenario>();
  const RecordingMeter meter(scenario);
  ComponentToInstallData data;
  // Only `componentsToInstall` counts. The requested component is there to show that it does not
  // trigger any work by itself.
  data.requestedComponents = components({u"3p R"});
  meter.install3p(configWithWorkflow(WorkflowType::INSTALL), data);
  meter.download3p(configWithWorkflow(WorkflowType::INSTALL), data);
  EXPECT_TRUE(scenario->journal.entries.empty());
}

struct InstallCase {
  WorkflowType workflow;
  // Shows up in quotes in the entry of an install from the download folder; the other workflows do
  // not pass it on, as the first row shows with "/dl".
  std::u16string downloadFolder;
  std::string processorCall;
};

// Only INSTALL_FROM_DOWNLOAD_FOLDER changes the processor call; DOWNLOAD installs just as INSTALL
// does. The last row shows that an empty folder is passed on as it is.
const InstallCase kInstallCases[] = {
    {WorkflowType::INSTALL, u"/dl", "processor.installComponents [3p B,3p C] /opt/k ROOT"},
    {WorkflowType::DOWNLOAD, u"", "processor.installComponents [3p B,3p C] /opt/k ROOT"},
    {WorkflowType::INSTALL_FROM_DOWNLOAD_FOLDER, u"/dl",
     "processor.installFromDownloadFolder [3p B,3p C] /opt/k ROOT '/dl'"},
    {WorkflowType::INSTALL_FROM_DOWNLOAD_FOLDER, u"", "processor.installFromDownloadFolder [3p B,3p C] /opt/k ROOT ''"},
};

TEST(InstructionSetComponentsTest, InstallPreparesTheDestinationInstallsPerWorkflowAndRunsTheCopyCommands) {
  for (const InstallCase& c : kInstallCases) {
    SCOPED_TRACE(static_cast<int>(c.workflow));
    const auto scenario = std::make_shared<Scenario>();
    const RecordingMeter meter(scenario);
    ProgressMeterConfig config = configWithWorkflow(c.workflow);
    config.setDownloadFolder(c.downloadFolder);

    meter.install3p(config, instructionSetData());

    // The processor is destroyed before the destination it installed into, so the destination must
    // outlive it. The 2 matches the two components given to `map`.
    EXPECT_EQ(scenario->journal.entries,
              (std::vector<std::string>{"getInstrSetDest /opt/k", "destination.prepare", "getInstrSetProcessor",
                                        "destination.getRoot", c.processorCall, "getInstrSetPostInstallUtil",
                                        "postinstall.map /opt/k [3p B,3p C]", "postinstall.executeCopyCommands 2",
                                        "~processor", "~destination"}));
  }
}

TEST(InstructionSetComponentsTest, DownloadHandsTheComponentsToTheProcessor) {
  const auto scenario = std::make_shared<Scenario>();
  const RecordingMeter meter(scenario);
  // No destination and no copy commands are expected, since nothing is installed yet.
  meter.download3p(configWithWorkflow(WorkflowType::DOWNLOAD), instructionSetData());
  EXPECT_EQ(scenario->journal.entries,
            (std::vector<std::string>{"getInstrSetProcessor", "processor.downloadComponents [3p B,3p C] /opt/k",
                                      "~processor"}));
}

TEST(InstructionSetComponentsTest, AFailedInstallationDestroysWhatWasCreatedAndSkipsTheCopyCommands) {
  const auto scenario = std::make_shared<Scenario>();
  scenario->journal.failAt = "processor.installComponents";
  const RecordingMeter meter(scenario);
  EXPECT_THROW(meter.install3p(configWithWorkflow(WorkflowType::INSTALL), instructionSetData()), std::runtime_error);
  // Ending with "~destination" shows that unwinding released the destination although the
  // processor threw.
  EXPECT_EQ(scenario->journal.entries.back(), "~destination");
  EXPECT_TRUE(scenario->journal.only({"postinstall"}).empty());
}

struct RestartCase {
  bool precomputed;
  bool restartRequired;
};

// Both rows expect the installation to go ahead, even when a restart is required; the answer is
// only passed back to the caller.
TEST(InstructionSetComponentsTest, StartAsksForTheRestartBeforeInstallingTheSelectionWithItsUpdateComponents) {
  for (const RestartCase c : {RestartCase{false, true}, RestartCase{true, false}}) {
    SCOPED_TRACE(c.precomputed);
    const auto scenario = std::make_shared<Scenario>();
    scenario->restartRequired = c.restartRequired;
    scenario->refined.componentsToInstall = components({u"A 1", u"3p B"});
    ComponentToInstallData precomputed;
    if (c.precomputed) {
      precomputed.componentsToInstall = components({u"P 1", u"3p B"});
    }
    install::product_validator::SupportPackageComponentsToUpdate update;
    // No component to replace is set, yet 3p U joins the selection. This differs from
    // `startInstall`, which adds update components only when there is something to replace.
    update.updateComponents.insert(component(u"3p U"));
    const ProgressMeterConfig config(EngineConfig(u"/opt/k"), {}, {u"KORVEN"}, {}, {}, {}, precomputed, update, false);
    const RecordingMeter meter(scenario);

    const std::pair<bool, bool> answer = meter.start3pInstall(config, adapter(scenario, "adapter", {}));

    // The second value is the scenario's restart answer; the first is true in both rows.
    EXPECT_EQ(answer, std::make_pair(true, c.restartRequired));
    const std::string selection = c.precomputed ? "[P 1,3p B,3p U]" : "[A 1,3p B,3p U]";
    std::vector<std::string> expected;
    if (!c.precomputed) {
      expected.push_back(
          "refiner.refineComponents offered=[] installed=[] bases=[KORVEN] platforms=[] locales=[] feature0=off");
    }
    // `map` is expected twice: once for the restart question before the installation and once for
    // the copy commands after it.
    for (const char* call : {"refiner.getInstructionSetComponents ", "postinstall.map /opt/k [3p B,3p U]",
                             "postinstall.isRestartRequired 2", "processor.installComponents [3p B,3p U] /opt/k ROOT",
                             "postinstall.map /opt/k [3p B,3p U]", "postinstall.executeCopyCommands 2"}) {
      expected.push_back(call);
    }
    // Completes the `getInstructionSetComponents` entry, which comes first with a precomputed
    // selection and second when the refiner's entry stands before it.
    expected[c.precomputed ? 0 : 1] += selection;
    EXPECT_EQ(scenario->journal.only({"refiner.", "postinstall.", "processor."}), expected);
    EXPECT_TRUE(scenario->journal.only({"log ", "adapter.resolveComponentURIs"}).empty());
  }
}

}  // namespace
