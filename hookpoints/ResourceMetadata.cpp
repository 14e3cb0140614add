/*
 * Builds the metadata record of a resource file from copies of the caller's values. The
 * subscription is not a constructor parameter, so code that needs one assigns
 * subscribedResourceName afterwards.
 */
#include "hookpoints/ResourceMetadata.h"

namespace regfwkdatastructures {

ResourceMetadata::ResourceMetadata(const std::string& fileName, const std::string& resourceName,
                                   const foundation::json::Value& resourcesFileContents,
                                   const hookpoints::JsonObject& referencedFiles,
                                   const hookpoints::JsonObject& referencedProperties)
    : fileName(fileName),
      resourceName(resourceName),
      resourcesFileContents(resourcesFileContents),
      referencedFiles(referencedFiles),
      referencedProperties(referencedProperties) {}

// Declaring the copy operations and the destructor suppresses the implicit move operations, so
// std::move on a whole record copies it; moving its single members still works.
ResourceMetadata::ResourceMetadata(const ResourceMetadata& other) = default;
ResourceMetadata& ResourceMetadata::operator=(const ResourceMetadata& other) = default;
ResourceMetadata::~ResourceMetadata() = default;

}  // namespace regfwkdatastructures
