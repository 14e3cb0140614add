#pragma once

#include <string>

namespace CalderWyn::addons::apps::detail {

/// The setting that names the schema base of manifest namespace and relationship types.
inline constexpr const char* kSchemaBaseSetting = "KORVEN_APP_SCHEMA_BASE";

/// The schema base, read from the setting once per process ("http://schemas.calderwyn.com" when unset or empty).
const std::string& schemaBase();

}  // namespace CalderWyn::addons::apps::detail
