#pragma once

#include <string>
#include <xercesc/util/XercesDefs.hpp>

namespace opc::model::detail {

/// The UTF-8 form of a text of the XML library; empty for a null pointer.
std::string xmlText(const XMLCh* text);

/// A parser's error as the XML readers report it: "line L, column C: message".
std::string xmlErrorText(XMLFileLoc line, XMLFileLoc column, const XMLCh* message);

}  // namespace opc::model::detail
