#pragma once

#include "hookpoints/hookpoints_export.h"
#include "hookpoints/ResourceMetadata.h"

#include <string>
#include <vector>

#include "qvfoundation_filesystem/basic_path.h"

namespace hookpoints {

/// Implemented by a provider that supplies the metadata of the resource files of a resource folder.
class HOOKPOINTS_EXPORT CustomResourceMetadataProvider {
 public:
  virtual ~CustomResourceMetadataProvider();

  /// Name of the resource kind the provider serves.
  virtual std::string getResourceName() const = 0;

  /// Metadata of the resource files found in `rootFolder`.
  virtual std::vector<regfwkdatastructures::ResourceMetadata> getResourceMetadata(
      const fl::filesystem::upath& rootFolder) const = 0;
};

}  // namespace hookpoints
