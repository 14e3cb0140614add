#pragma once

#include <string>

#include "qvi18n/i18n.h"

namespace CalderWyn::addons::apps::detail {

/// The catalog text of `id`, narrowed to 8-bit text.
std::string catalogText(const resource_core::BaseMsgID& id);

/// Throws `std::runtime_error` carrying the catalog text of `id`.
[[noreturn]] void throwCatalogError(const resource_core::BaseMsgID& id);

}  // namespace CalderWyn::addons::apps::detail
