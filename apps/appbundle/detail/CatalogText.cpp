/*
 * Turns message identifiers into catalog text, either returned or thrown, so that printed and
 * thrown messages share one lookup.
 */
#include "apps/appbundle/detail/CatalogText.h"

#include <stdexcept>

namespace CalderWyn::addons::apps::detail {

std::string catalogText(const resource_core::BaseMsgID& id) {
  return fl::i18n::to_string(fl::i18n::MessageCatalog::get_message(id));
}

void throwCatalogError(const resource_core::BaseMsgID& id) { throw std::runtime_error(catalogText(id)); }

}  // namespace CalderWyn::addons::apps::detail
