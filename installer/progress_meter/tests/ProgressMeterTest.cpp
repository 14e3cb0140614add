#include <gtest/gtest.h>

#include "installer/progress_meter/ProgressMeter.h"
#include "qvinstall_cpputil/cpputil.h"
#include "qvinstall_engine/EngineException.h"

namespace {

using install::progress_meter::ProgressMeter;

TEST(ProgressMeterTest, LogLinesGoUnchangedToTheInstallationLog) {
  const install::cpputil::logger::ScopedCapture capture;
  const ProgressMeter meter;
  meter.logMessage(u"Starting Install");
  meter.logMessage(u"caf\u00e9 \u4e2d");
  EXPECT_EQ(capture.messages(), (std::vector<std::u16string>{u"Starting Install", u"caf\u00e9 \u4e2d"}));
}

TEST(ProgressMeterTest, DefaultFactoriesMakeNewOutsideComponents) {
  const ProgressMeter meter;
  EXPECT_NE(meter.getEngine(), meter.getEngine());
  EXPECT_NE(meter.getComponentRefiner(), nullptr);
  EXPECT_NE(meter.getInstrSetProcessor(), nullptr);
  EXPECT_NE(meter.getPrepareForUninstallInstance(), nullptr);
  EXPECT_EQ(meter.getInstrSetDest(u"/opt/k")->getRoot(), u"/opt/k/toolbox/local/instrset");

  const auto utility = meter.getInstrSetPostInstallUtil();
  EXPECT_EQ(utility->toolbox(), u"toolbox");
  EXPECT_EQ(utility->local(), u"local");
  EXPECT_EQ(utility->instrset(), u"instrset");
  EXPECT_EQ(utility->xml(), u"xml");

  const auto downloader = meter.getDownloaderInstance("https://example.invalid/kpm", u"/tmp/kpm");
  ASSERT_NE(downloader, nullptr);
  EXPECT_EQ(downloader.use_count(), 1);
}

TEST(ProgressMeterTest, WithoutTheClosedEngineARunFailsWithTheEnginesErrorAndLogsNothingMore) {
  const install::cpputil::logger::ScopedCapture capture;
  const ProgressMeter meter;
  install::component_api::ComponentToInstallData data;
  const install::progress_meter::ProgressMeterConfig config(install::engine::EngineConfig(u"/opt/k"), {}, {}, {}, {},
                                                            {}, false);
  EXPECT_THROW(meter.startEngine(config, data), install::engine::EngineException);
  EXPECT_TRUE(capture.messages().empty());
}

}  // namespace
