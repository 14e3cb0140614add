#pragma once

#include <string>

namespace install::product_api {

/// A product that the installer offers or has installed, read through its type word, name and support-package code.
class Product {
 public:
  virtual ~Product();

  /// The type word: "licensedProduct", "docPkg", "optionalFeature", "hardwareSupportPkg", "softwareSupportPkg" or
  /// another word.
  virtual std::u16string getType() const = 0;
  /// The product's name.
  virtual std::u16string getName() const = 0;
  /// The code a support package carries; empty when it has none.
  virtual std::u16string getAssociatedCode() const = 0;
};

}  // namespace install::product_api
