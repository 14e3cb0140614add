#pragma once

#include "qvinstall_engine/qvinstall_engine_export.h"

#include <string>
#include <vector>

namespace install::product_api {

/// A product that the installer offers or has installed, read through its type word, name and support-package code.
class QVINSTALL_ENGINE_EXPORT Product {
 public:
  virtual ~Product();

  /// The type word: "licensedProduct", "docPkg", "optionalFeature", "hardwareSupportPkg", "softwareSupportPkg" or
  /// another word.
  virtual std::u16string getType() const = 0;
  /// The product's name.
  virtual std::u16string getName() const = 0;
  /// The code a support package carries; empty when it has none.
  virtual std::u16string getAssociatedCode() const = 0;

  /// Records the product in the installation `destinationFolder` for `platforms` and one `locale` (UTF-8).
  /// A product that cannot record itself throws `std::runtime_error`.
  virtual void serialize(const std::u16string& destinationFolder, const std::vector<std::string>& platforms,
                         const std::string& locale) const;
  /// Records the product in the installation `destinationFolder` for `platforms` and all `locales` (UTF-8).
  /// A product that cannot record itself throws `std::runtime_error`.
  virtual void serializeForLocales(const std::u16string& destinationFolder, const std::vector<std::string>& platforms,
                                   const std::vector<std::string>& locales) const;
};

}  // namespace install::product_api
