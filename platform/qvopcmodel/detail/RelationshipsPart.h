#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

#include "qvopcmodel/opcmodel.h"
#include "support/XmlShape.h"

namespace opc::model::detail {

/// The shape limits of a package relationships part: a real one names a handful of parts. The parser checks each
/// attribute against the element's others, so attributes on one element cost their square in time.
inline constexpr support::XmlShapeLimits kRelationshipsShapeLimits = support::kSmallXmlDocumentLimits;

/// The relationships in the text of a package relationships part, in document order. Throws `InvalidXMLDocument` for
/// a text beyond kRelationshipsShapeLimits (before any parse), one with a document type declaration and one that is
/// not well-formed, and `opc::Exception` for a document that is not a Relationships element of Relationship elements,
/// each with an Id, a Type and a Target and no TargetMode but "Internal" or "External". Each thread reuses one
/// parser, which builds no document: time linear in the size of the text.
std::vector<Relationship> readRelationshipsPart(std::string_view text);

}  // namespace opc::model::detail
