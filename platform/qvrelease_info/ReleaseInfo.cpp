/*
 * Loads a `VersionInfo.xml` stream in stages that each narrow what the next one sees: a bounded
 * read, a shape check on the raw text, the XML parse, then the lookup of single elements. A
 * failure found at any stage leaves the constructor as a ReleaseInfoException, so no half-filled
 * object reaches a caller.
 */
#include "qvrelease_info/ReleaseInfo.h"

#include <boost/property_tree/ptree.hpp>
#include <boost/property_tree/xml_parser.hpp>
#include <sstream>
#include <utility>

#include "support/ReadAtMost.h"
#include "support/XmlShape.h"

namespace foundation::release_info {
namespace {

constexpr char kRoot[] = "KORVENVersionInfo";

// A real file holds a handful of elements; the parser recurses once per level and its tree costs hundreds of bytes
// per element and attribute.
constexpr support::XmlShapeLimits kShapeLimits = support::kSmallXmlDocumentLimits;

template <class T>
T required(const boost::property_tree::ptree& root, const char* element) {
  // get_optional is empty both for a missing element and for text that does not convert to T, such
  // as "two" for an int, hence the one message for both cases.
  const boost::optional<T> value = root.get_optional<T>(element);
  if (!value) {
    throw ReleaseInfoException(std::string("VersionInfo.xml: missing or unreadable element ") + element);
  }
  return *value;
}

}  // namespace

ReleaseInfoException::~ReleaseInfoException() = default;

ReleaseInfo::ReleaseInfo(std::istream& in) {
  if (!in) {
    throw ReleaseInfoException("VersionInfo.xml: the stream cannot be read");
  }
  const std::string text = support::readAtMost(kShapeLimits.maxBytes, [&](char* buffer, std::size_t size) {
    in.read(buffer, static_cast<std::streamsize>(size));
    return static_cast<std::size_t>(in.gcount());
  });
  // Only bad() counts here: reading up to the end of the stream sets the fail and eof bits in the
  // normal course, so testing the whole state would reject good input.
  if (in.bad()) {
    throw ReleaseInfoException("VersionInfo.xml: the stream cannot be read");
  }
  if (const auto fault = support::findXmlShapeFault(text, kShapeLimits)) {
    throw ReleaseInfoException("VersionInfo.xml: " + support::describeXmlShapeFault(*fault, kShapeLimits));
  }
  boost::property_tree::ptree document;
  try {
    std::istringstream textStream(text);
    boost::property_tree::read_xml(textStream, document);
  } catch (const boost::property_tree::xml_parser_error& e) {
    throw ReleaseInfoException(std::string("VersionInfo.xml: ") + e.what());
  }
  // The result refers into `document` instead of copying the subtree, so `document` must outlive
  // every use of `root`.
  const boost::optional<const boost::property_tree::ptree&> root = std::as_const(document).get_child_optional(kRoot);
  if (!root) {
    throw ReleaseInfoException(std::string("VersionInfo.xml: missing root element ") + kRoot);
  }
  m_releaseFamily = required<std::string>(*root, "release");
  m_releaseStatus = required<int>(*root, "release_status");
  // Presence is tested apart from the value so that an absent element keeps the 0 from the header,
  // while one that is present but not a number throws instead of passing for 0.
  if (root->count("update_level") != 0) {
    m_updateLevel = required<int>(*root, "update_level");
  }
  // The default stands in for an absent element only; an empty `<checksum/>` gives an empty
  // string.
  m_checksum = root->get<std::string>("checksum", "<undefined>");
}

}  // namespace foundation::release_info
