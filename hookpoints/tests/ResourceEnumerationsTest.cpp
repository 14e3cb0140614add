/*
 * Pins the texts of the resource enumerations and the parsing of state names and file extensions,
 * with one table per test. Input outside the known sets has a fixed result too: an empty text, the
 * unregistered state or the unknown type.
 */
#include "hookpoints/ResourceEnumerations.h"

#include <gtest/gtest.h>

#include <string>

namespace regfwkdatastructures {
namespace {

// Each number is cast to all three enumerations, so a row may be known to one and not to another:
// 4 has a text only as a notification type, 2 has none as a resource type, and -1 has none at all.
TEST(ResourceEnumerationsTest, ValuesToTexts) {
  struct TextCase {
    int value;
    std::string state;
    std::string notification;
    std::string type;
  };
  const TextCase cases[] = {
      {0, "registered", "registered", "json"}, {1, "enabled", "enabled", "xml"}, {2, "disabled", "disabled", ""},
      {3, "unregistered", "unregistered", ""}, {4, "", "updated", ""},           {-1, "", "", ""},
  };
  for (const TextCase& c : cases) {
    // Adds the row's value to a failure message, as all rows share the same three checks.
    SCOPED_TRACE(c.value);
    EXPECT_EQ(resourceStateToString(static_cast<ResourceState>(c.value)), c.state);
    EXPECT_EQ(notificationTypeToString(static_cast<ResourceNotificationType>(c.value)), c.notification);
    EXPECT_EQ(resourceTypeToString(static_cast<ResourceType>(c.value)), c.type);
  }
}

// Matching is exact, so a capital letter or a leading space makes a state unknown. Because unknown
// texts give unregistered, the result does not tell a misspelling from a real "unregistered".
TEST(ResourceEnumerationsTest, TextsToStates) {
  struct StateCase {
    std::string text;
    ResourceState state;
  };
  const StateCase cases[] = {
      {"registered", ResourceState::registered}, {"enabled", ResourceState::enabled},
      {"disabled", ResourceState::disabled},     {"unregistered", ResourceState::unregistered},
      {"Enabled", ResourceState::unregistered},  {"", ResourceState::unregistered},
      {"updated", ResourceState::unregistered},  {" enabled", ResourceState::unregistered},
  };
  for (const StateCase& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(stringToResourceState(c.text), c.state);
  }
}

// Extensions are expected in lower case and without the dot; "xmlx" shows that a matching
// beginning is not enough.
TEST(ResourceEnumerationsTest, ExtensionsToTypes) {
  struct TypeCase {
    std::string extension;
    ResourceType type;
  };
  const TypeCase cases[] = {
      {"json", ResourceType::json},    {"xml", ResourceType::xml},  {".json", ResourceType::unknown},
      {"JSON", ResourceType::unknown}, {"", ResourceType::unknown}, {"xmlx", ResourceType::unknown},
  };
  for (const TypeCase& c : cases) {
    SCOPED_TRACE(c.extension);
    EXPECT_EQ(resourceFileExtToResourceTypeEnum(c.extension), c.type);
  }
}

}  // namespace
}  // namespace regfwkdatastructures
