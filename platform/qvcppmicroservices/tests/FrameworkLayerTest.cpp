/*
 * Tests the framework layer: starting bundles from folders, replacing the process's framework, and
 * the trace and assertion hooks. The fixture gives each test its own framework and scratch folder,
 * and its activator counts starts and registers a `Marker` service. Tests compare both counts, so
 * a bundle that starts twice or registers nothing shows up.
 */
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "cppmicroservices/BundleContext.h"
#include "qvcppmicroservices/cppmicroservices.h"
#include "support/testing/ScratchFolder.h"

namespace {

namespace stdfs = std::filesystem;
namespace layer = foundation::cppmicroservices;
using cppmicroservices::BundleContext;

// An empty service interface, used only to count registrations.
struct Marker {
  virtual ~Marker() = default;
};

fl::filesystem::upath upath(const stdfs::path& path) { return fl::filesystem::upath(std::u16string(path.u16string())); }

class InstallAndStartTest : public ::testing::Test {
 protected:
  void touch(const stdfs::path& file) { support::testing::writeText(file, ""); }

  std::size_t markers() { return layer::getFramework()->GetBundleContext().GetServiceReferences<Marker>().size(); }

  support::testing::ScratchFolder m_scratch{"qvcppmicroservices_"};
  const stdfs::path m_folder = m_scratch.path();
  layer::ScopedFramework m_framework;
  int m_starts = 0;
  // Captures the fixture, so it may run only while the test object lives.
  const std::function<void(BundleContext)> m_registerMarker = [this](BundleContext context) {
    ++m_starts;
    context.RegisterService<Marker>(std::make_shared<Marker>());
  };
};

TEST_F(InstallAndStartTest, StartsTheBundlesOfTheFolderOnce) {
  const layer::BundleRegistration alpha("alpha", m_registerMarker);
  const layer::BundleRegistration beta("beta", m_registerMarker);
  const layer::BundleRegistration unused("unused", m_registerMarker);
  // Created in reverse name order, so the order checked below does not simply follow creation.
  touch(m_folder / "bundles" / "beta.bundle");
  touch(m_folder / "bundles" / "alpha.bundle");
  touch(m_folder / "bundles" / "readme.txt");
  // Makes "unused.bundle" a folder. Its activator is registered but must not run, as only regular
  // files count.
  touch(m_folder / "bundles" / "unused.bundle" / "inside");

  const auto bundles = layer::installAndStart(upath(m_folder / "bundles"));
  ASSERT_EQ(bundles.size(), 2u);
  EXPECT_EQ(bundles[0].GetSymbolicName(), "alpha");
  EXPECT_EQ(bundles[1].GetSymbolicName(), "beta");
  EXPECT_TRUE(bundles[1].IsActive());

  // The second call finds the same two files, yet the start count must stay at 2.
  layer::installAndStart(upath(m_folder / "bundles"));
  EXPECT_EQ(m_starts, 2);
  EXPECT_EQ(markers(), 2u);
  // The parent folder holds only the subfolder "bundles", which shows that the search does not
  // descend.
  EXPECT_TRUE(layer::installAndStart(upath(m_folder)).empty());
}

TEST_F(InstallAndStartTest, FailsForAMissingFolderAnUnknownBundleAndNoFramework) {
  EXPECT_THROW(layer::installAndStart(upath(m_folder / "missing")), std::runtime_error);
  // An empty path is no directory, so it fails like a missing one.
  EXPECT_THROW(layer::installAndStart(fl::filesystem::upath()), std::runtime_error);

  touch(m_folder / "unknown.bundle");
  EXPECT_THROW(layer::installAndStart(upath(m_folder)), std::runtime_error);

  // From here the name has code, so the next failures have other causes than the one above.
  const layer::BundleRegistration unknown("unknown", m_registerMarker);
  EXPECT_THROW(layer::BundleRegistration("unknown", nullptr), std::logic_error);
  {
    // Hides the fixture's framework for this block; the folder and the activator are now valid, so
    // only the missing framework can make the call throw.
    const layer::ScopedFramework none(nullptr);
    EXPECT_EQ(layer::getFramework(), nullptr);
    EXPECT_THROW(layer::installAndStart(upath(m_folder)), std::runtime_error);
  }
  // Succeeds only if the fixture's framework is back and the rejected duplicate left the first
  // registration in place.
  EXPECT_EQ(layer::installAndStart(upath(m_folder)).size(), 1u);
  EXPECT_EQ(markers(), 1u);
}

// Uses no fixture, because the fixture would already have replaced the process's framework.
TEST(FrameworkLayer, OneFrameworkPerProcessUntilATestReplacesIt) {
  const auto framework = layer::getFramework();
  ASSERT_NE(framework, nullptr);
  EXPECT_EQ(layer::getFramework(), framework);
  {
    const layer::ScopedFramework replaced;
    EXPECT_NE(layer::getFramework(), framework);
  }
  EXPECT_EQ(layer::getFramework(), framework);
}

TEST(FrameworkHooks, TraceLinesAreBuiltOnlyWhenAskedFor) {
  int built = 0;
  layer::detail::logMessage([&built] { return "dropped " + std::to_string(++built); });
  const layer::detail::ScopedTraceCapture capture;
  layer::detail::logMessage([&built] { return "line " + std::to_string(++built); });
  EXPECT_EQ(built, 0);
  EXPECT_EQ(capture.lines(), std::vector<std::string>{"line 1"});
}

TEST(FrameworkHooks, AssertionsAreReportedAndNeverStopTheCaller) {
  // Happens before the capture starts, so it is missing from the calls compared below.
  layer::detail::assertOnFalse([] { return false; }, "reported on standard error");
  const layer::detail::ScopedAssertCapture capture;
  layer::detail::assertOnFalse([] { return true; }, "holds");
  layer::detail::assertOnFalse([] { return false; }, "fails");
  EXPECT_EQ(capture.calls(), (std::vector<layer::detail::AssertCall>{{true, "holds"}, {false, "fails"}}));
}

}  // namespace
