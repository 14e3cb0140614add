/*
 * Builds the schema base string on the first call and returns a reference to that same string ever
 * after.
 */
#include "apps/appbundle/detail/SchemaBase.h"

#include <cstdlib>

namespace CalderWyn::addons::apps::detail {

const std::string& schemaBase() {
  static const std::string base = [] {
    const char* setting = std::getenv(kSchemaBaseSetting);
    return std::string(setting != nullptr && *setting != '\0' ? setting : "http://schemas.calderwyn.com");
  }();
  return base;
}

}  // namespace CalderWyn::addons::apps::detail
