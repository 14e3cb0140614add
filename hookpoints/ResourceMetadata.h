#pragma once

#include "hookpoints/hookpoints_export.h"
#include "hookpoints/JsonObject.h"

#include <string>

#include "qvfoundation_json/Value.h"

namespace regfwkdatastructures {

/// Metadata of one resource file of a resource folder.
struct HOOKPOINTS_EXPORT ResourceMetadata {
  /// Copies the five values; subscribedResourceName starts empty.
  ResourceMetadata(const std::string& fileName, const std::string& resourceName,
                   const foundation::json::Value& resourcesFileContents, const hookpoints::JsonObject& referencedFiles,
                   const hookpoints::JsonObject& referencedProperties);
  ResourceMetadata(const ResourceMetadata& other);
  ResourceMetadata& operator=(const ResourceMetadata& other);
  ~ResourceMetadata();

  /// Name (UTF-8) of the file inside the resource folder's "resources" subfolder.
  std::string fileName;
  /// Name of the resource.
  std::string resourceName;
  /// Name of a resource this one subscribes to.
  std::string subscribedResourceName;
  /// Contents of the resource file.
  foundation::json::Value resourcesFileContents;
  /// Files the resource refers to.
  hookpoints::JsonObject referencedFiles;
  /// Properties the resource refers to.
  hookpoints::JsonObject referencedProperties;
};

}  // namespace regfwkdatastructures
