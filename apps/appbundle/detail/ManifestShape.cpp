/*
 * Checks manifest text against the shape limits before parsing and words the result as a clause
 * that starts with "it" or "an element", ready to be placed in a longer message.
 */
#include "apps/appbundle/detail/ManifestShape.h"

namespace CalderWyn::addons::apps::detail {

std::optional<std::string> findManifestShapeFault(std::string_view text) {
  const std::optional<support::XmlShapeFault> fault = support::findXmlShapeFault(text, kManifestShapeLimits);
  if (!fault) {
    return std::nullopt;
  }
  return describeManifestShapeFault(*fault);
}

std::string describeManifestShapeFault(support::XmlShapeFault fault) {
  const support::XmlShapeLimits& limits = kManifestShapeLimits;
  switch (fault) {
    case support::XmlShapeFault::TooLarge:
      return "it is larger than " + std::to_string(limits.maxBytes) + " bytes";
    case support::XmlShapeFault::Ebcdic:
      return "it is in an EBCDIC encoding";
    case support::XmlShapeFault::TooDeep:
      return "its elements are nested deeper than " + std::to_string(limits.maxDepth) + " levels";
    case support::XmlShapeFault::TooManyAttributesOnElement:
      return "an element has more than " + std::to_string(limits.maxAttributesPerElement) + " attributes";
    // Namespace declarations are held to the same number as attributes, hence the shared limit in
    // the text.
    case support::XmlShapeFault::TooManyNamespaceDeclarationsOnElement:
      return "an element has more than " + std::to_string(limits.maxAttributesPerElement) + " namespace declarations";
    // These two totals leave the switch and take the support library's wording, prefixed with "it
    // has"; a new fault without a case of its own would end up there too.
    case support::XmlShapeFault::TooManyElements:
    case support::XmlShapeFault::TooManyAttributes:
      break;
  }
  return "it has " + support::describeXmlShapeFault(fault, limits);
}

}  // namespace CalderWyn::addons::apps::detail
