/*
 * Checks service lookup against a live framework by comparing the returned probe, the trace lines
 * and the recorded assertion calls. Tests register named probes through the framework's own bundle
 * context, look one up by type or by filter, then read the captures. The fixture owns the
 * framework and both captures, so a test that needs a new framework or a different trace replaces
 * that member before its lookup. The failure cases cover a stopped context, an absent framework, a
 * stop in the middle of a lookup and an interface whose lookup throws.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "registration/commands/detail/ServiceLookup.h"
#include "cppmicroservices/Framework.h"

namespace lookup_test {

struct Probe {
  explicit Probe(std::string name) : name(std::move(name)) {}
  virtual ~Probe() = default;
  std::string name;
};

struct WithoutId {};

}  // namespace lookup_test

// Stands at global scope because the macro opens namespace cppmicroservices to specialise a
// template there, hence the test namespace closed above and reopened below.
CPPMICROSERVICES_DECLARE_SERVICE_INTERFACE(lookup_test::WithoutId, "")

namespace lookup_test {
namespace {

namespace layer = foundation::cppmicroservices;
using cppmicroservices::ServiceProperties;
using layer::detail::AssertCall;
using Lines = std::vector<std::string>;

constexpr const char* kPerConfigMessage =
    "Per-Config Service being returned from getService() call. This is likely unintended behavior. If intended, "
    "please use getPerConfigService API";

/// A fresh framework for each test, with the trace and assertion hooks captured.
class ServiceLookupTest : public ::testing::Test {
 protected:
  // Needs a current framework. The returned registration is dropped, which does not unregister the
  // service: it stays available until the framework stops.
  static void registerProbe(const std::string& name, ServiceProperties properties = {}) {
    layer::getFramework()->GetBundleContext().RegisterService<Probe>(std::make_shared<Probe>(name),
                                                                     std::move(properties));
  }

  // An empty pointer becomes nullopt, so a failed lookup shows as a mismatch with the expected
  // name instead of a null dereference.
  static std::optional<std::string> nameOf(const std::shared_ptr<Probe>& probe) {
    return probe ? std::optional<std::string>(probe->name) : std::nullopt;
  }

  // Optional so that a test can swap in a new framework midway; declared first, it outlives both
  // captures.
  std::optional<layer::ScopedFramework> m_framework{std::in_place};
  std::optional<layer::detail::ScopedTraceCapture> m_trace{std::in_place};
  layer::detail::ScopedAssertCapture m_asserts;
};

TEST_F(ServiceLookupTest, ReturnsTheFirstServiceAndTracesWhatItChose) {
  struct Case {
    const char* what;
    std::vector<ServiceProperties> registrations;
    std::string returning;
  };
  const Case cases[] = {
      {"plain registration", {{}}, "1 not registered using Declarative Services"},
      {"named component", {{{"component.name", "probe.component"}}}, "1 with name: probe.component"},
      {"two services", {{{"component.name", "first"}}, {{"component.name", "second"}}}, "1 with name: first"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A new framework restarts the service ids, which is why all the expected trace texts begin
    // with id 1.
    m_framework.emplace();
    m_trace.reset();
    m_trace.emplace();
    for (std::size_t i = 0; i < c.registrations.size(); ++i) {
      registerProbe("probe " + std::to_string(i + 1), c.registrations[i]);
    }
    // No ranking is set, so the earliest registration wins. With two services the trace reads
    // "found [2] services." and then names "first", the component of probe 1.
    EXPECT_EQ(nameOf(layer::getService<Probe>()), "probe 1");
    // The lines are built only now, after the lookup has returned.
    EXPECT_EQ(m_trace->lines(),
              (Lines{"getService<lookup_test::Probe>: found [" + std::to_string(c.registrations.size()) + "] services.",
                     "getService<lookup_test::Probe>: returning service with service.id: " + c.returning}));
  }
  // The assertion capture is not replaced inside the loop, so it holds one passing call for each
  // of the three cases.
  EXPECT_EQ(m_asserts.calls(), std::vector<AssertCall>(3, AssertCall{true, kPerConfigMessage}));
}

TEST_F(ServiceLookupTest, TheFilterChoosesAmongTheServices) {
  registerProbe("probe 1", {{"rank", 1}});
  registerProbe("probe 2", {{"rank", 2}});
  const auto context = layer::getFramework()->GetBundleContext();
  // The filter is applied before counting: two probes are registered, yet the trace reports one
  // service, and its id is 2 because it was registered second.
  EXPECT_EQ(nameOf(layer::getServiceFromContext<Probe>(context, cppmicroservices::LDAPFilter("(rank=2)"))), "probe 2");
  EXPECT_EQ(m_trace->lines(),
            (Lines{"getService<lookup_test::Probe>: found [1] services.",
                   "getService<lookup_test::Probe>: returning service with service.id: 2 not registered using "
                   "Declarative Services"}));
}

TEST_F(ServiceLookupTest, NoServiceGivesAnEmptyResultThatPassesThePerConfigurationCondition) {
  EXPECT_EQ(layer::getService<Probe>(), nullptr);
  // With nothing found, the count line carries no type name and no "returning" line follows, but
  // the assertion hook is still called once.
  EXPECT_EQ(m_trace->lines(), Lines{"getService found [0] services."});
  EXPECT_EQ(m_asserts.calls(), (std::vector<AssertCall>{AssertCall{true, kPerConfigMessage}}));
}

TEST_F(ServiceLookupTest, APerConfigurationServiceIsReturnedAndReported) {
  // The property's value is false and the condition is still expected to fail, so the presence of
  // the key decides, not its value.
  registerProbe("per config", {{"foundation::cppmicroservices::perConfigService", false}});
  EXPECT_EQ(nameOf(layer::getService<Probe>()), "per config");
  EXPECT_EQ(std::string(kPerConfigMessage).size(), 141u);
  EXPECT_EQ(m_asserts.calls(), (std::vector<AssertCall>{AssertCall{false, kPerConfigMessage}}));
}

TEST_F(ServiceLookupTest, AStoppedContextOrNoFrameworkGivesAnEmptyResultWithoutTrace) {
  registerProbe("probe 1");
  const auto context = layer::getFramework()->GetBundleContext();
  layer::getFramework()->Stop();
  EXPECT_EQ(layer::getServiceFromContext<Probe>(context, cppmicroservices::LDAPFilter()), nullptr);
  EXPECT_EQ(layer::getService<Probe>(), nullptr);
  {
    // The null framework is limited to this block; the lookup before it runs with the stopped one.
    const layer::ScopedFramework none(nullptr);
    EXPECT_EQ(layer::getService<Probe>(), nullptr);
  }
  EXPECT_TRUE(m_trace->lines().empty());
}

TEST_F(ServiceLookupTest, AContextStoppedWhileTheServiceIsObtainedFailsTheLookup) {
  registerProbe("probe 1");
  const auto framework = layer::getFramework();
  m_trace.reset();
  // The framework stops right after the lookup has reported what it found.
  m_trace.emplace([framework] { framework->Stop(); });
  try {
    layer::getService<Probe>();
    FAIL() << "no exception";
  } catch (const cppmicroservices::IllegalStateException& error) {
    EXPECT_STREQ(error.what(), "The bundle context is no longer valid");
  }
  // The throw comes between the two trace lines, so only the count is recorded.
  EXPECT_EQ(m_trace->lines(), Lines{"getService<lookup_test::Probe>: found [1] services."});
}

TEST_F(ServiceLookupTest, AnInterfaceWithoutIdFailsTheLookup) {
  try {
    layer::getService<WithoutId>();
    FAIL() << "no exception";
  } catch (const cppmicroservices::ServiceException& error) {
    EXPECT_STREQ(error.what(), "The service interface class has no CPPMICROSERVICES_DECLARE_SERVICE_INTERFACE macro");
  }
  EXPECT_TRUE(m_trace->lines().empty());
}

}  // namespace
}  // namespace lookup_test
