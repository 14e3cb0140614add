/*
 * Checks the logger against Boost.Log's process-wide core: what a written record carries, how a
 * core filter decides acceptance, and what happens when nobody listens. The first two tests read
 * records back through a local RecordCapture. The last creates none, so it relies on no sink being
 * left registered.
 */
#include <gtest/gtest.h>

#include <boost/log/core.hpp>
#include <boost/log/expressions.hpp>

#include "qvfoundation_log/diagnostic_logger.h"

namespace {

using foundation::log::basic_diagnostic_logger;

TEST(DiagnosticLogger, RecordsCarryChannelSeverityAndStreamedParts) {
  const basic_diagnostic_logger<char> logger("install::test");
  foundation::log::RecordCapture capture;
  logger.log(512, "Failed", " due to: ", 42);
  const auto records = capture.records();
  ASSERT_EQ(records.size(), 1u);
  EXPECT_EQ(records[0].channel, "install::test");
  EXPECT_EQ(records[0].severity, 512u);
  EXPECT_EQ(records[0].message, "Failed due to: 42");
}

TEST(DiagnosticLogger, FilteredSeveritiesAreNotWritten) {
  const basic_diagnostic_logger<char> logger("install::test");
  foundation::log::RecordCapture capture;
  // The filter belongs to the shared core, so it is reset before the ASSERT below, which could
  // otherwise leave the test early and carry the filter into later ones.
  boost::log::core::get()->set_filter(boost::log::expressions::attr<foundation::log::severity_type>("Severity") >=
                                      256u);
  EXPECT_FALSE(logger.accepts(8));
  EXPECT_TRUE(logger.accepts(512));
  logger.log(8, "dropped");
  logger.log(256, "kept");
  boost::log::core::get()->reset_filter();
  ASSERT_EQ(capture.records().size(), 1u);
  EXPECT_EQ(capture.records()[0].message, "kept");
}

}  // namespace

namespace {

TEST(DiagnosticLogger, WithoutSinksNothingIsAcceptedOrPrinted) {
  const basic_diagnostic_logger<char> logger("install::test");
  EXPECT_FALSE(logger.accepts(512));
  ::testing::internal::CaptureStdout();
  logger.log(512, "nobody listens");
  EXPECT_EQ(::testing::internal::GetCapturedStdout(), "");
}

}  // namespace
