#pragma once

#include "hookpoints/hookpoints_export.h"
#include "hookpoints/JsonObject.h"
#include "hookpoints/ResourceInformation.h"

#include <string>

namespace hookpoints {

/// Implemented by a provider that adds extension metadata to a registered resource folder.
class HOOKPOINTS_EXPORT CustomExtensionMetadataProvider {
 public:
  virtual ~CustomExtensionMetadataProvider();

  /// Name of the extension the provider serves.
  virtual std::string getExtensionName() const = 0;

  /// Extension metadata of the resource folder described by `resource`.
  virtual JsonObject getExtensionMetadata(const regfwkdatastructures::ResourceInformation& resource) const = 0;
};

}  // namespace hookpoints
