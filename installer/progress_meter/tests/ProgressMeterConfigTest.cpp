#include <gtest/gtest.h>

#include "installer/progress_meter/ProgressMeterConfig.h"
#include "installer/progress_meter/tests/FakeInstaller.h"

namespace {

using install::engine::DownloadProgressData;
using install::engine::EngineConfig;
using install::engine::InstallProgressData;
using install::engine::WorkflowType;
using install::progress_meter::ProgressCallbackMap;
using install::progress_meter::ProgressMeterConfig;
using install::progress_meter::ProgressTaskType;
using progress_meter_test::component;
using progress_meter_test::listText;

struct CallbackCounts {
  int install = 0;
  int download = 0;
};

ProgressCallbackMap countingCallbacks(std::shared_ptr<CallbackCounts> counts) {
  return {
      {ProgressTaskType::INSTALL,
       std::function<void(InstallProgressData)>([counts](InstallProgressData) { ++counts->install; })},
      {ProgressTaskType::DOWNLOAD,
       std::function<void(DownloadProgressData)>([counts](DownloadProgressData) { ++counts->download; })},
      {ProgressTaskType{7},
       std::function<void(DownloadProgressData)>([counts](DownloadProgressData) { counts->download += 100; })},
  };
}

install::component_refiner::OptionalFeatureFlags flagsWithFeature(std::size_t feature) {
  install::component_refiner::OptionalFeatureFlags flags;
  flags.enabled[feature] = true;
  return flags;
}

TEST(ProgressMeterConfigTest, SevenArgumentConstructorLeavesSelectionUpdateSetAndDownloadFolderEmpty) {
  const ProgressMeterConfig config(EngineConfig(u"/opt/k", WorkflowType::INSTALL), {}, {u"KORVEN"}, {u"tuxamd64"},
                                   {u"en_US"}, flagsWithFeature(3), true);
  EXPECT_EQ(config.getEngineConfig().getDestinationFolder(), u"/opt/k");
  EXPECT_EQ(config.getBasecodesToInstall(), std::vector<std::u16string>{u"KORVEN"});
  EXPECT_EQ(config.getPlatforms(), std::vector<std::u16string>{u"tuxamd64"});
  EXPECT_EQ(config.getLocales(), std::vector<std::u16string>{u"en_US"});
  EXPECT_EQ(config.getOptionalFeatureFlags(), flagsWithFeature(3));
  EXPECT_TRUE(config.getSkip3pAndNotPreUninstall());
  const auto selection = config.getComponentsToInstallData();
  EXPECT_TRUE(selection.requestedComponents.empty());
  EXPECT_TRUE(selection.componentsToInstall.empty());
  EXPECT_TRUE(selection.componentURIs.empty());
  const auto update = config.getSupportPackageComponentsToUpdate();
  EXPECT_TRUE(update.supportPackageBaseCodes.empty());
  EXPECT_TRUE(update.componentsToReplace.empty());
  EXPECT_TRUE(update.updateComponents.empty());
  EXPECT_TRUE(config.getDownloadFolder().empty());
}

TEST(ProgressMeterConfigTest, AccessorsReturnCopiesAndOnlyTheSettersChangeTheConfiguration) {
  install::component_api::ComponentToInstallData selection;
  selection.componentsToInstall = progress_meter_test::components({u"A 1"});
  install::product_validator::SupportPackageComponentsToUpdate update;
  update.supportPackageBaseCodes = {u"SP"};
  update.updateComponents.insert(component(u"U 2"));
  ProgressMeterConfig config(EngineConfig(u"/opt/k"), {}, {u"KORVEN"}, {}, {}, {}, selection, update, false);

  config.getEngineConfig().setWorkflow(WorkflowType::UNINSTALL);
  config.getComponentsToInstallData().componentsToInstall.clear();
  config.getSupportPackageComponentsToUpdate().updateComponents.clear();
  config.getBasecodesToInstall().push_back(u"other");
  EXPECT_EQ(config.getEngineConfig().getWorkflow(), WorkflowType::INSTALL);
  EXPECT_EQ(listText(config.getComponentsToInstallData().componentsToInstall), "[A 1]");
  EXPECT_EQ(config.getSupportPackageComponentsToUpdate().updateComponents.size(), 1u);
  EXPECT_EQ(config.getBasecodesToInstall().size(), 1u);

  config.setEngineConfig(EngineConfig(u"/elsewhere", WorkflowType::DOWNLOAD));
  config.setEngineConfig(config.getEngineConfig());
  EXPECT_EQ(config.getEngineConfig().getDestinationFolder(), u"/elsewhere");
  EXPECT_EQ(config.getEngineConfig().getWorkflow(), WorkflowType::DOWNLOAD);
}

TEST(ProgressMeterConfigTest, CopyCarriesDownloadFolderAndEveryCallbackIncludingUnusedKeys) {
  const auto counts = std::make_shared<CallbackCounts>();
  ProgressMeterConfig original(EngineConfig(), countingCallbacks(counts), {}, {}, {}, {}, false);
  original.setDownloadFolder(u"/downloads");
  const ProgressMeterConfig copy(original);

  EXPECT_EQ(copy.getDownloadFolder(), u"/downloads");
  const ProgressCallbackMap callbacks = copy.getCallbacks();
  ASSERT_EQ(callbacks.size(), 3u);
  std::get<0>(callbacks.at(ProgressTaskType::INSTALL))(InstallProgressData{});
  std::get<1>(callbacks.at(ProgressTaskType::DOWNLOAD))(DownloadProgressData{});
  std::get<1>(callbacks.at(ProgressTaskType{7}))(DownloadProgressData{});
  EXPECT_EQ(counts->install, 1);
  EXPECT_EQ(counts->download, 101);
}

}  // namespace
