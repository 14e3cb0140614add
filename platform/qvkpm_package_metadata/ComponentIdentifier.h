#pragma once

#include "qvkpm_package_metadata/qvkpm_package_metadata_export.h"

#include <string>

/// Package metadata of the package manager.
namespace CalderWyn::KorvenComponents {

/// Identifies one installable package by its name.
class QVKPM_PACKAGE_METADATA_EXPORT ComponentIdentifier {
 public:
  /// The identifier with an empty name.
  ComponentIdentifier() = default;
  /// The identifier of the package `name`.
  explicit ComponentIdentifier(std::u16string name);

  /// The package name.
  std::u16string GetName() const;

  /// Identifiers are equal when their names are.
  bool operator==(const ComponentIdentifier& other) const;

 private:
  std::u16string m_name;
};

}  // namespace CalderWyn::KorvenComponents
