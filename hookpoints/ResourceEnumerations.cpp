/*
 * Converts the resource enumerations to and from their texts. Towards text, the enumeration value
 * is an index into a table, so table order must match the enumerator values; towards enumerations,
 * exact comparisons end in a default.
 */
#include "hookpoints/ResourceEnumerations.h"

#include <array>
#include <string_view>

namespace regfwkdatastructures {
namespace {

// Texts by enumeration value; a state shares the first four with the notification types.
constexpr std::array<std::string_view, 5> kNotificationTexts{"registered", "enabled", "disabled", "unregistered",
                                                             "updated"};
// Leaves out "updated", which is a notification but not a state.
constexpr std::size_t kStateCount = 4;
constexpr std::array<std::string_view, 2> kTypeTexts{"json", "xml"};

// Values outside 0 to count - 1 give an empty text. Value 4 is "updated" for a notification, but
// empty for a state, whose count is 4. The count must not exceed N, or the index could pass the
// table's end.
template <typename Enum, std::size_t N>
std::string textOf(Enum value, const std::array<std::string_view, N>& texts, std::size_t count) {
  const auto index = static_cast<std::int32_t>(value);
  if (index < 0 || static_cast<std::size_t>(index) >= count) return {};
  return std::string(texts[static_cast<std::size_t>(index)]);
}

}  // namespace

std::string notificationTypeToString(const ResourceNotificationType& type) {
  return textOf(type, kNotificationTexts, kNotificationTexts.size());
}

std::string resourceStateToString(const ResourceState& state) { return textOf(state, kNotificationTexts, kStateCount); }

ResourceState stringToResourceState(const std::string& text) {
  if (text == "registered") return ResourceState::registered;
  if (text == "enabled") return ResourceState::enabled;
  if (text == "disabled") return ResourceState::disabled;
  // "unregistered" itself also ends here, so callers cannot tell it from an unrecognised text.
  return ResourceState::unregistered;
}

// ResourceType::unknown has value 2, just past the table, and so becomes an empty text.
std::string resourceTypeToString(const ResourceType& type) { return textOf(type, kTypeTexts, kTypeTexts.size()); }

ResourceType resourceFileExtToResourceTypeEnum(const std::string& extension) {
  if (extension == "json") return ResourceType::json;
  if (extension == "xml") return ResourceType::xml;
  return ResourceType::unknown;
}

}  // namespace regfwkdatastructures
