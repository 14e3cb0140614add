/*
 * Holds the state of a resource folder and turns it into JSON. toJson writes the folder-level keys
 * first, then passes each metadata record to constructResourceMetadataJson, which derives the
 * file's full path from the root folder. omitUpdateInfo works on both levels, dropping "updated"
 * from the folder and "subscribedResourceName" from the records, while omitReferences affects the
 * records alone. Path texts become UTF-8 only when they enter the JSON.
 */
#include "hookpoints/ResourceInformation.h"

#include <utility>

#include "qvi18n/i18n.h"

namespace regfwkdatastructures {

ResourceInformation::ResourceInformation(fl::filesystem::upath rootFolder, ResourceState resourceState,
                                         std::vector<ResourceMetadata> resourceMetadata, bool updated)
    : rootFolder_(std::move(rootFolder)),
      resourceState_(resourceState),
      resourceMetadata_(std::move(resourceMetadata)),
      updated_(updated) {}

bool ResourceInformation::isUpdated() const { return updated_; }

void ResourceInformation::setUpdated(bool updated) { updated_ = updated; }

hookpoints::JsonObject ResourceInformation::toJson(bool omitUpdateInfo, bool omitReferences) const {
  hookpoints::JsonObject json{{"rootFolder", fl::i18n::ustring_to_utf8(rootFolder_.string())}};
  if (!omitUpdateInfo) json.emplace("updated", updated_);
  json.emplace("resourceState", resourceStateToString(resourceState_));

  // The layout depends on the number of records: none adds no key, one is flattened into the
  // folder object, two or more go into an array. A reader of this JSON has to handle all three.
  if (resourceMetadata_.size() == 1) {
    // The record's keys all differ from the folder-level ones, so nothing collides in the merge.
    json.merge(constructResourceMetadataJson(resourceMetadata_.front(), omitUpdateInfo, omitReferences));
  } else if (resourceMetadata_.size() > 1) {
    foundation::json::Array metadatas;
    for (const ResourceMetadata& metadata : resourceMetadata_) {
      metadatas.emplace_back(constructResourceMetadataJson(metadata, omitUpdateInfo, omitReferences));
    }
    json.emplace("resourceMetadatas", std::move(metadatas));
  }
  return json;
}

// The record is taken by value so that its contents and references can be moved into the result
// while the caller's record stays intact.
hookpoints::JsonObject ResourceInformation::constructResourceMetadataJson(ResourceMetadata metadata,
                                                                          bool omitUpdateInfo,
                                                                          bool omitReferences) const {
  auto path = rootFolder_ / u"resources";
  // With an empty file name the path stays at the folder, so root /opt/res gives
  // /opt/res/resources.
  if (!metadata.fileName.empty()) path = path / fl::i18n::utf8_to_ustring(metadata.fileName);

  hookpoints::JsonObject json{
      {"fileName", metadata.fileName},
      {"resourceName", metadata.resourceName},
      {"resourcesFile", fl::i18n::ustring_to_utf8(path.string())},
      {"resourcesFileContents", std::move(metadata.resourcesFileContents)},
  };
  if (!omitReferences) {
    json.emplace("referencedFiles", foundation::json::Object(std::move(metadata.referencedFiles)));
    json.emplace("referencedProperties", foundation::json::Object(std::move(metadata.referencedProperties)));
  }
  if (!omitUpdateInfo) json.emplace("subscribedResourceName", std::move(metadata.subscribedResourceName));
  return json;
}

}  // namespace regfwkdatastructures
