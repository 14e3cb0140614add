#pragma once

#include "hookpoints/hookpoints_export.h"

#include <cstdint>
#include <string>

namespace regfwkdatastructures {

/// Registration state of a resource folder.
enum class ResourceState : std::int32_t { registered = 0, enabled = 1, disabled = 2, unregistered = 3 };

/// Kind of change a registration point is told about.
enum class ResourceNotificationType : std::int32_t {
  registered = 0,
  enabled = 1,
  disabled = 2,
  unregistered = 3,
  updated = 4
};

/// File type of a resource file.
enum class ResourceType : std::int32_t { json = 0, xml = 1, unknown = 2 };

/// "registered", "enabled", "disabled", "unregistered" or "updated"; empty for any other value.
HOOKPOINTS_EXPORT std::string notificationTypeToString(const ResourceNotificationType& type);

/// "registered", "enabled", "disabled" or "unregistered"; empty for any other value.
HOOKPOINTS_EXPORT std::string resourceStateToString(const ResourceState& state);

/// The state of "registered", "enabled" or "disabled" (exact case); unregistered for any other text.
HOOKPOINTS_EXPORT ResourceState stringToResourceState(const std::string& text);

/// "json" or "xml"; empty for any other value.
HOOKPOINTS_EXPORT std::string resourceTypeToString(const ResourceType& type);

/// json for exactly "json", xml for exactly "xml", unknown for anything else (".json", "JSON", "").
HOOKPOINTS_EXPORT ResourceType resourceFileExtToResourceTypeEnum(const std::string& extension);

}  // namespace regfwkdatastructures
