/*
 * Exercises the service registry, bundles and value texts through the public headers. Each
 * registry or bundle test builds its own Framework, so service ids start again at 1 and no state
 * passes between tests. Services go in through a BundleContext, come back as references, and
 * become callable objects through ServiceObjectsBase. The three small interfaces cover a default
 * id, an empty id and a declared id.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "cppmicroservices/BundleContext.h"
#include "cppmicroservices/Framework.h"
#include "cppmicroservices/LDAPFilter.h"
#include "cppmicroservices/ServiceObjects.h"

namespace framework_test {

// Has no declared id, so it is registered under its demangled name, "framework_test::Greeter".
struct Greeter {
  virtual ~Greeter() = default;
  virtual std::string greet() const = 0;
};

struct NamedGreeter : Greeter {
  explicit NamedGreeter(std::string name) : name(std::move(name)) {}
  std::string greet() const override { return "hello from " + name; }
  std::string name;
};

struct Unnamed {};
struct Renamed {};

}  // namespace framework_test

// These specializations must come before the first use that would instantiate the general template
// for the same type, or the program is ill-formed.
CPPMICROSERVICES_DECLARE_SERVICE_INTERFACE(framework_test::Unnamed, "")
CPPMICROSERVICES_DECLARE_SERVICE_INTERFACE(framework_test::Renamed, "org.example.Renamed")

namespace framework_test {
namespace {

using cppmicroservices::Any;
using cppmicroservices::BundleContext;
using cppmicroservices::Framework;
using cppmicroservices::ServiceReference;

// Looks up the greeters that match the filter and calls each one, so the result shows both the
// selection and its order. The cast from a void pointer relies on the lookup returning only
// services registered as Greeter.
std::vector<std::string> greetings(BundleContext context, const std::string& filter) {
  std::vector<std::string> texts;
  for (const ServiceReference<Greeter>& reference : context.GetServiceReferences<Greeter>(filter)) {
    const auto service = cppmicroservices::ServiceObjectsBase(context, reference).GetService();
    texts.push_back(std::static_pointer_cast<Greeter>(service)->greet());
  }
  return texts;
}

// The Renamed service takes id 2 between the greeters, so "a", "b" and "c" get ids 1, 3 and 4.
// That gap shows that ids are counted per framework and not per interface.
TEST(ServiceRegistry, ListsMatchingServicesOfTheInterfaceInRegistrationOrder) {
  Framework framework;
  BundleContext context = framework.GetBundleContext();
  const auto first = context.RegisterService<Greeter>(std::make_shared<NamedGreeter>("a"), {{"component.name", "A"}});
  context.RegisterService<Renamed>(std::make_shared<Renamed>());
  context.RegisterService<Greeter>(std::make_shared<NamedGreeter>("b"), {{"rank", 2}});
  // The caller's "service.id" must lose to the assigned one: the filter "(service.id=4)" below
  // finds this service.
  context.RegisterService<Greeter>(std::make_shared<NamedGreeter>("c"), {{"rank", 3}, {"service.id", "forged"}});

  EXPECT_EQ(first.GetInterfaceId(), "framework_test::Greeter");
  EXPECT_EQ(first.GetProperty("service.id").ToString(), "1");
  EXPECT_TRUE(first.GetProperty("absent").Empty());

  struct Case {
    std::string filter;
    std::vector<std::string> greetings;
  };
  // Filters compare text, so the integer 3 matches "(rank=3)". The presence test skips "a", which
  // has no rank, and a value that differs gives an empty list, not an error.
  const Case cases[] = {
      {"", {"hello from a", "hello from b", "hello from c"}},
      {"(rank=*)", {"hello from b", "hello from c"}},
      {"(rank=3)", {"hello from c"}},
      {"(service.id=4)", {"hello from c"}},
      {"(component.name=A)", {"hello from a"}},
      {"(component.name=B)", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.filter);
    EXPECT_EQ(greetings(context, c.filter), c.greetings);
  }
  // The lookup by id text finds the service registered through the type, so the macro's id is the
  // one in use.
  EXPECT_EQ(context.GetServiceReferences("org.example.Renamed", "").size(), 1u);
}

TEST(ServiceRegistry, RefusesBadFiltersAndInterfacesWithoutId) {
  Framework framework;
  BundleContext context = framework.GetBundleContext();
  // Each text breaks a rule of the LDAPFilter constructor. "(=1)" has its equals sign at index 1,
  // leaving no key, and "(a=b=c)" has a second one. "(a(b=c)" passes the search after the equals
  // sign and is caught only by the last check, which looks for parentheses from index 1.
  for (const char* filter : {"rank=1", "()", "(=1)", "(rank=1", "(a=(b))", "(a=b=c)", "(a(b=c)"}) {
    SCOPED_TRACE(filter);
    EXPECT_THROW(context.GetServiceReferences<Greeter>(filter), std::invalid_argument);
  }
  try {
    context.GetServiceReferences<Unnamed>();
    FAIL() << "no exception";
  } catch (const cppmicroservices::ServiceException& error) {
    EXPECT_STREQ(error.what(), "The service interface class has no CPPMICROSERVICES_DECLARE_SERVICE_INTERFACE macro");
  }
  EXPECT_THROW(context.RegisterService<Unnamed>(std::make_shared<Unnamed>()), cppmicroservices::ServiceException);
  EXPECT_THROW(context.RegisterService<Greeter>(nullptr), cppmicroservices::ServiceException);
}

// The context and the ServiceObjectsBase are made before the stop, which shows that validity is
// checked at each use through the shared state and not captured at construction.
TEST(ServiceRegistry, AStoppedFrameworkRefusesQueriesAndServices) {
  Framework framework;
  BundleContext context = framework.GetBundleContext();
  const auto reference = context.RegisterService<Greeter>(std::make_shared<NamedGreeter>("a"));
  const cppmicroservices::ServiceObjectsBase objects(context, reference);
  framework.Stop();

  EXPECT_FALSE(context);
  try {
    context.GetServiceReferences<Greeter>();
    FAIL() << "no exception";
  } catch (const std::runtime_error& error) {
    EXPECT_STREQ(error.what(), "The bundle context is no longer valid");
  }
  try {
    objects.GetService();
    FAIL() << "no exception";
  } catch (const cppmicroservices::IllegalStateException& error) {
    EXPECT_STREQ(error.what(), "The bundle context is no longer valid");
  }
  // A context that belongs to no framework is refused as well.
  EXPECT_THROW(BundleContext().GetServiceReferences<Greeter>(), std::runtime_error);
}

// Two services are registered so that finding id 2 proves the right reference was recovered, not
// just the first one. The pointer is cast to Greeter beforehand to show that the conversion keeps
// the deleter holding the reference.
TEST(ServiceRegistry, FindsTheReferenceOfAServiceObjectAgain) {
  Framework framework;
  BundleContext context = framework.GetBundleContext();
  context.RegisterService<Greeter>(std::make_shared<NamedGreeter>("a"));
  const auto second = context.RegisterService<Greeter>(std::make_shared<NamedGreeter>("b"), {{"marker", true}});

  const std::shared_ptr<Greeter> service =
      std::static_pointer_cast<Greeter>(cppmicroservices::ServiceObjectsBase(context, second).GetService());
  const auto found = cppmicroservices::ServiceReferenceFromService(service);
  EXPECT_EQ(found.GetProperty("service.id").ToString(), "2");
  EXPECT_EQ(found.GetProperty("marker").ToString(), "true");
  // A pointer from make_shared has no such deleter, so there is no reference to return.
  EXPECT_THROW(cppmicroservices::ServiceReferenceFromService(std::make_shared<NamedGreeter>("x")),
               std::invalid_argument);
}

// The activator captures both locals by reference, so the test can switch it from failing to
// working between starts. The count goes to 1 on the failed start and 2 on the good one, and stays
// at 2 when the active bundle is started again.
TEST(Bundles, StartOnceAndStayInactiveWhenTheActivatorFails) {
  Framework framework;
  BundleContext context = framework.GetBundleContext();
  int starts = 0;
  bool fail = true;
  auto bundle = context.InstallBundle("greeter", "/bundles/greeter", [&](BundleContext bundleContext) {
    ++starts;
    if (fail) {
      throw std::runtime_error("activator failed");
    }
    bundleContext.RegisterService<Greeter>(std::make_shared<NamedGreeter>("bundle"));
  });
  EXPECT_THROW(bundle.Start(), std::runtime_error);
  EXPECT_FALSE(bundle.IsActive());

  fail = false;
  bundle.Start();
  // Installing from a known location returns the existing bundle; the new name and the null
  // activator are ignored.
  auto again = context.InstallBundle("other", "/bundles/greeter", nullptr);
  again.Start();
  EXPECT_TRUE(bundle.IsActive());
  EXPECT_EQ(starts, 2);
  EXPECT_EQ(again.GetBundleId(), bundle.GetBundleId());
  EXPECT_EQ(again.GetSymbolicName(), "greeter");
  EXPECT_EQ(context.GetBundles().size(), 1u);
  EXPECT_EQ(greetings(context, ""), std::vector<std::string>{"hello from bundle"});
}

// An empty value is where the two conversions differ: one throws, the other gives empty text.
TEST(AnyText, ConvertsEachKindOfValue) {
  EXPECT_EQ(Any(std::string("text")).ToString(), "text");
  EXPECT_EQ(Any(-42L).ToString(), "-42");
  EXPECT_EQ(Any(false).ToString(), "false");
  EXPECT_THROW(Any().ToString(), std::logic_error);
  EXPECT_EQ(Any().ToStringNoExcept(), "");
  EXPECT_EQ(Any(7).ToStringNoExcept(), "7");
}

}  // namespace
}  // namespace framework_test
