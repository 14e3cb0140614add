/*
 * Checks the non-virtual front of PkgInstaller and PkgInstallerFactory through test doubles that
 * override the protected virtual functions behind it. RecordingInstaller notes the call and its
 * arguments and returns a recognisable result, so a test can compare what went in and came out of
 * the public function. RecordingFactory does the same for the options record and can be told to
 * throw. Both also show that exceptions cross the public function unaltered.
 */
#include "installer/interfaces/pkginstaller/PkgInstaller.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "installer/interfaces/pkginstaller/PkgInstallerFactory.h"

namespace {

using install::pkginstaller::Path;
using install::pkginstaller::PkgInstaller;
using install::pkginstaller::ProductMap;

// Answers each operation with a result that names it and records the arguments it was given.
class RecordingInstaller : public PkgInstaller {
 public:
  // Mutable, as is lastProducts, because most overrides that record are const.
  mutable std::vector<std::string> calls;
  mutable ProductMap lastProducts;
  // These three need no mutable: the override that writes them is non-const.
  std::optional<bool> lastDecoupled;
  std::optional<Path> lastBundle;
  std::optional<Path> lastInput;

 protected:
  // Install answers true and download false, so a public function wired to the wrong override
  // would show in the result as well as in the call list.
  bool installImpl(const ProductMap& products) const override { return record("install", products, true); }
  bool downloadImpl(const ProductMap& products) const override { return record("download", products, false); }
  ProductMap getProductsToInstallImpl(const ProductMap& products) const override {
    return record("getProductsToInstall", products, named(u"toInstall"));
  }
  ProductMap listAvailableProductsImpl() const override {
    // The empty map overwrites lastProducts, so an operation without products erases what an
    // earlier one left there.
    return record("listAvailableProducts", {}, named(u"available"));
  }
  Path getKORVENRootImpl() const override { return record("getKORVENRoot", {}, Path(u"/opt/korven")); }
  bool updateDecoupledInstallerOptionsImpl(const std::optional<bool>& isDecoupledInstallation,
                                           const std::optional<Path>& decoupledAppBundlePath,
                                           const std::optional<Path>& inputFilePath) override {
    lastDecoupled = isDecoupledInstallation;
    lastBundle = decoupledAppBundlePath;
    lastInput = inputFilePath;
    return record("updateDecoupledInstallerOptions", {}, false);
  }
  ProductMap getControllingProductsImpl(const ProductMap& products) const override {
    return record("getControllingProducts", products, named(u"controlling"));
  }
  ProductMap getInstalledProductsImpl() const override {
    return record("getInstalledProducts", {}, named(u"installed"));
  }

 private:
  static ProductMap named(const std::u16string& name) { return {{name, nullptr}}; }

  // Result is deduced from the third argument, so one helper serves the bool, Path and ProductMap
  // overrides.
  template <class Result>
  Result record(const std::string& call, const ProductMap& products, Result result) const {
    calls.push_back(call);
    lastProducts = products;
    return result;
  }
};

TEST(PkgInstallerTest, EachOperationForwardsItsArgumentsAndResultUnchanged) {
  RecordingInstaller installer;
  // Calling through a const base reference proves that these operations are available to a holder
  // of a const PkgInstaller.
  const PkgInstaller& asInstaller = installer;
  const ProductMap products{{u"KORVEN", nullptr}, {u"Toolbox", nullptr}};

  EXPECT_TRUE(asInstaller.install(products));
  EXPECT_EQ(installer.lastProducts, products);
  EXPECT_FALSE(asInstaller.download(products));
  EXPECT_EQ(asInstaller.getProductsToInstall(products), (ProductMap{{u"toInstall", nullptr}}));
  EXPECT_EQ(asInstaller.listAvailableProducts(), (ProductMap{{u"available", nullptr}}));
  EXPECT_EQ(asInstaller.getKORVENRoot().string(), u"/opt/korven");
  EXPECT_EQ(asInstaller.getControllingProducts(products), (ProductMap{{u"controlling", nullptr}}));
  // The two calls before getControllingProducts emptied lastProducts, so this match can only come
  // from that call's own argument.
  EXPECT_EQ(installer.lastProducts, products);
  EXPECT_EQ(asInstaller.getInstalledProducts(), (ProductMap{{u"installed", nullptr}}));
  // Called on the object itself because this operation is non-const. The middle argument is empty
  // and the last is set, so swapped paths would be noticed below.
  EXPECT_FALSE(installer.updateDecoupledInstallerOptions(true, std::nullopt, Path(u"/tmp/input.json")));

  EXPECT_EQ(
      installer.calls,
      (std::vector<std::string>{"install", "download", "getProductsToInstall", "listAvailableProducts", "getKORVENRoot",
                                "getControllingProducts", "getInstalledProducts", "updateDecoupledInstallerOptions"}));
  EXPECT_EQ(installer.lastDecoupled, std::optional<bool>(true));
  EXPECT_FALSE(installer.lastBundle.has_value());
  ASSERT_TRUE(installer.lastInput.has_value());
  EXPECT_EQ(installer.lastInput->string(), u"/tmp/input.json");
}

TEST(PkgInstallerTest, ExceptionsOfTheConcreteInstallerPassUnchanged) {
  class FailingInstaller : public RecordingInstaller {
    // Private here, yet still reached, since access is checked where the base class makes the
    // virtual call.
    bool installImpl(const ProductMap&) const override { throw std::runtime_error("disk full"); }
  };
  const FailingInstaller installer;
  EXPECT_THROW(
      {
        try {
          // The inner handler checks the message and rethrows, because EXPECT_THROW looks only at
          // the type. An exception of another type would skip the handler and fail the outer
          // check.
          installer.install({});
        } catch (const std::runtime_error& error) {
          EXPECT_STREQ(error.what(), "disk full");
          throw;
        }
      },
      std::runtime_error);
}

// Creates a recording installer and keeps what it was given; optionally fails instead.
class RecordingFactory : public install::pkginstaller::PkgInstallerFactory {
 public:
  explicit RecordingFactory(bool fail = false) : fail_(fail) {}
  mutable std::optional<install::kpm::InstallerOptions> received;

 protected:
  std::unique_ptr<PkgInstaller> createPkgInstaller(install::kpm::InstallerOptions options) const override {
    // Altering the parameter makes a shared record visible: the caller's repoID would then no
    // longer be "main".
    options.repoID = "changed by the factory";
    // Stored before the possible throw, so the options remain inspectable after a failed creation
    // too.
    received = options;
    if (fail_) {
      throw std::invalid_argument("no repository");
    }
    return std::make_unique<RecordingInstaller>();
  }

 private:
  bool fail_;
};

TEST(PkgInstallerFactoryTest, MakesTheInstallerFromACopyOfTheOptions) {
  install::kpm::InstallerOptions options;
  options.repoID = "main";
  options.isDownloadOnly = true;
  options.installPath = install::kpm::InstallerOptions::Path(u"/opt/korven");

  const RecordingFactory factory;
  const std::unique_ptr<PkgInstaller> installer = factory.makePkgInstaller(options);

  // The cast succeeds only for the object type that createPkgInstaller built, so the public
  // function returned that installer and not a substitute.
  ASSERT_NE(dynamic_cast<RecordingInstaller*>(installer.get()), nullptr);
  ASSERT_TRUE(factory.received.has_value());
  EXPECT_EQ(factory.received->isDownloadOnly, std::optional<bool>(true));
  EXPECT_EQ(factory.received->installPath->string(), u"/opt/korven");
  EXPECT_EQ(options.repoID, std::optional<std::string>("main"));  // the caller's record is untouched
}

TEST(PkgInstallerFactoryTest, CreationFailurePassesToTheCaller) {
  const RecordingFactory factory(/*fail=*/true);
  // Default options are enough, since the factory throws because of its own flag and not because
  // of their content.
  EXPECT_THROW(factory.makePkgInstaller({}), std::invalid_argument);
}

}  // namespace
