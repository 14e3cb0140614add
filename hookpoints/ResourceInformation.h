#pragma once

#include "hookpoints/hookpoints_export.h"
#include "hookpoints/JsonObject.h"
#include "hookpoints/ResourceEnumerations.h"
#include "hookpoints/ResourceMetadata.h"

#include <vector>

#include "qvfoundation_filesystem/basic_path.h"

namespace regfwkdatastructures {

/// A registered resource folder: its state and the metadata of its resource files.
class HOOKPOINTS_EXPORT ResourceInformation {
 public:
  /// Stores the four values.
  ResourceInformation(fl::filesystem::upath rootFolder, ResourceState resourceState,
                      std::vector<ResourceMetadata> resourceMetadata, bool updated);

  /// The resource folder.
  const fl::filesystem::upath& getRootFolder() const { return rootFolder_; }
  /// The registration state.
  ResourceState getResourceState() const { return resourceState_; }
  /// One entry per resource file.
  const std::vector<ResourceMetadata>& getResourceMetadata() const { return resourceMetadata_; }

  /// Whether the resource is marked as updated.
  bool isUpdated() const;
  /// Marks the resource as updated or not.
  void setUpdated(bool updated);

  /// "rootFolder", "updated" (unless omitted), "resourceState", then the one metadata object's keys
  /// side by side or, for several, "resourceMetadatas" holding them in order.
  hookpoints::JsonObject toJson(bool omitUpdateInfo, bool omitReferences) const;

  /// JSON form of one metadata record of this folder: "fileName", "resourceName", "resourcesFile"
  /// (<root>/resources/<fileName>), "resourcesFileContents", plus the references and
  /// "subscribedResourceName" unless omitted.
  hookpoints::JsonObject constructResourceMetadataJson(ResourceMetadata metadata, bool omitUpdateInfo,
                                                       bool omitReferences) const;

 private:
  fl::filesystem::upath rootFolder_;
  ResourceState resourceState_;
  std::vector<ResourceMetadata> resourceMetadata_;
  bool updated_;
};

}  // namespace regfwkdatastructures
