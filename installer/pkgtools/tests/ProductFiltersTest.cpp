#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "installer/pkgtools/ProductFilters.h"
#include "qvfoundation_feature/Feature.h"

namespace install::kpm {
namespace {

// A product that counts the questions asked of its name and code.
class FakeProduct : public install::product_api::Product {
 public:
  FakeProduct(std::u16string type, std::u16string name, std::u16string code = u"")
      : m_type(std::move(type)), m_name(std::move(name)), m_code(std::move(code)) {}

  std::u16string getType() const override { return m_type; }
  std::u16string getName() const override {
    ++m_detailQuestions;
    return m_name;
  }
  std::u16string getAssociatedCode() const override {
    ++m_detailQuestions;
    return m_code;
  }

  int detailQuestions() const { return m_detailQuestions; }

 private:
  std::u16string m_type;
  std::u16string m_name;
  std::u16string m_code;
  mutable int m_detailQuestions = 0;
};

std::shared_ptr<const FakeProduct> product(std::u16string type, std::u16string name = u"P", std::u16string code = u"") {
  return std::make_shared<const FakeProduct>(std::move(type), std::move(name), std::move(code));
}

const std::u16string kRefusedNames[] = {u"Normwright Certification Kit", u"Skyframe Qualification Kit",
                                        u"Blockwave Source Auditor", u"Proofline Desktop for Ada",
                                        u"Proofline Cluster for Ada"};

TEST(ProductInstallIsForbidden, RefusesTheFiveNamesUnlessSkipped) {
  for (const std::u16string& name : kRefusedNames) {
    EXPECT_TRUE(productInstallIsForbidden(name, false));
    EXPECT_FALSE(productInstallIsForbidden(name, true));
  }
  for (const std::u16string name : {u"blockwave source auditor", u"Blockwave Source Auditor ", u"QRVT", u""}) {
    EXPECT_FALSE(productInstallIsForbidden(name, false));
  }
}

struct ArtifactCase {
  const char* label;
  std::u16string type;
  std::u16string name;
  std::u16string code;
  bool refused;
  bool refusedWhenSkipped;
};

TEST(IsArtifactForbidden, RefusesLicensedProductsByNameAndSupportPackagesByCode) {
  const ArtifactCase cases[] = {
      {"licensed refused name", u"licensedProduct", u"Blockwave Source Auditor", u"", true, false},
      {"licensed other name", u"licensedProduct", u"Simulator", u"QRVT", false, false},
      {"doc with refused name", u"docPkg", u"Blockwave Source Auditor", u"", false, false},
      {"feature with refused name", u"optionalFeature", u"Blockwave Source Auditor", u"", false, false},
      {"hardware refused code", u"hardwareSupportPkg", u"H", u"QRVT", true, true},
      {"software refused code", u"softwareSupportPkg", u"S", u"QRVT", true, true},
      {"software empty code", u"softwareSupportPkg", u"Blockwave Source Auditor", u"", false, false},
      {"software name as code", u"softwareSupportPkg", u"S", u"Skyframe Qualification Kit", false, false},
      {"software lower-case code", u"softwareSupportPkg", u"S", u"qrvt", false, false},
      {"type word case differs", u"LicensedProduct", u"Blockwave Source Auditor", u"QRVT", false, false},
  };
  for (const ArtifactCase& c : cases) {
    SCOPED_TRACE(c.label);
    EXPECT_EQ(isArtifactForbidden(product(c.type, c.name, c.code), false), c.refused);
    EXPECT_EQ(isArtifactForbidden(product(c.type, c.name, c.code), true), c.refusedWhenSkipped);
  }
}

TEST(IsArtifactForbidden, AsksNothingMoreOfAnUnrecognisedType) {
  for (const std::u16string type : {u"", u"toolbox"}) {
    const auto unknown = product(type, u"Blockwave Source Auditor", u"QRVT");
    EXPECT_FALSE(isArtifactForbidden(unknown, false));
    EXPECT_EQ(unknown->detailQuestions(), 0);
  }
}

TEST(ProductFilters, NullProductsAreRefused) {
  EXPECT_THROW(isArtifactForbidden(nullptr, false), std::invalid_argument);
  const ProductMap withNull = {{u"A", product(u"optionalFeature")}, {u"B", nullptr}};
  EXPECT_THROW(filterProductsByType(withNull), std::invalid_argument);
  EXPECT_THROW(isInstallingOnlyOptionalFeatures(withNull), std::invalid_argument);
}

std::vector<std::u16string> keysOf(const ProductMap& products) {
  std::vector<std::u16string> keys;
  for (const auto& [key, product] : products) {
    keys.push_back(key);
  }
  return keys;
}

TEST(FilterProductsByType, SplitsSupportPackagesFromProducts) {
  const ProductMap selection = {
      {u"doc", product(u"docPkg")},
      {u"empty", product(u"")},
      {u"feature", product(u"optionalFeature")},
      {u"hw", product(u"hardwareSupportPkg")},
      {u"licensed", product(u"licensedProduct")},
      {u"sw", product(u"softwareSupportPkg")},
      {u"unknown", product(u"toolbox")},
  };
  const auto [supportPackages, products] = filterProductsByType(selection);
  EXPECT_EQ(keysOf(supportPackages), (std::vector<std::u16string>{u"hw", u"sw"}));
  EXPECT_EQ(keysOf(products), (std::vector<std::u16string>{u"doc", u"empty", u"feature", u"licensed"}));
  EXPECT_EQ(products.at(u"licensed"), selection.at(u"licensed"));
  EXPECT_EQ(selection.at(u"licensed").use_count(), 2);
  EXPECT_EQ(selection.size(), 7u);

  const auto [noSupportPackages, noProducts] = filterProductsByType({});
  EXPECT_TRUE(noSupportPackages.empty());
  EXPECT_TRUE(noProducts.empty());
}

TEST(IsInstallingOnlyOptionalFeatures, NeedsAtLeastOneAndOnlyOptionalFeatures) {
  EXPECT_FALSE(isInstallingOnlyOptionalFeatures({}));
  EXPECT_TRUE(isInstallingOnlyOptionalFeatures({{u"a", product(u"optionalFeature")}}));
  EXPECT_TRUE(
      isInstallingOnlyOptionalFeatures({{u"a", product(u"optionalFeature")}, {u"b", product(u"optionalFeature")}}));
  EXPECT_FALSE(isInstallingOnlyOptionalFeatures({{u"a", product(u"optionalFeature")}, {u"b", product(u"docPkg")}}));
  EXPECT_FALSE(isInstallingOnlyOptionalFeatures({{u"a", product(u"")}}));
}

TEST(IsFeatureEnabledForMacOSDecoupledInstallation, ReadsTheProcessFlag) {
  using foundation::feature::Scope;
  const std::string flag = "MacOSDecoupledInstallation";
  foundation::feature::setFeatureValue(Scope::Process, flag, std::nullopt);
  EXPECT_FALSE(isFeatureEnabledForMacOSDecoupledInstallation());
  foundation::feature::setFeatureValue(Scope::Process, flag, 1);
  EXPECT_TRUE(isFeatureEnabledForMacOSDecoupledInstallation());
  foundation::feature::setFeatureValue(Scope::Process, flag, 0);
  EXPECT_FALSE(isFeatureEnabledForMacOSDecoupledInstallation());
  foundation::feature::setFeatureValue(Scope::Process, flag, -7);
  EXPECT_TRUE(isFeatureEnabledForMacOSDecoupledInstallation());
  foundation::feature::setFeatureValue(Scope::Process, flag, std::nullopt);
}

}  // namespace
}  // namespace install::kpm
