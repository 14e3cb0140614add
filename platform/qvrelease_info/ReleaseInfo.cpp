#include "qvrelease_info/ReleaseInfo.h"

#include <boost/property_tree/ptree.hpp>
#include <boost/property_tree/xml_parser.hpp>
#include <utility>

namespace foundation::release_info {
namespace {

constexpr char kRoot[] = "KORVENVersionInfo";

template <class T>
T required(const boost::property_tree::ptree& root, const char* element) {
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
  boost::property_tree::ptree document;
  try {
    boost::property_tree::read_xml(in, document);
  } catch (const boost::property_tree::xml_parser_error& e) {
    throw ReleaseInfoException(std::string("VersionInfo.xml: ") + e.what());
  }
  const boost::optional<const boost::property_tree::ptree&> root = std::as_const(document).get_child_optional(kRoot);
  if (!root) {
    throw ReleaseInfoException(std::string("VersionInfo.xml: missing root element ") + kRoot);
  }
  m_releaseFamily = required<std::string>(*root, "release");
  m_releaseStatus = required<int>(*root, "release_status");
  if (root->count("update_level") != 0) {
    m_updateLevel = required<int>(*root, "update_level");
  }
  m_checksum = root->get<std::string>("checksum", "<undefined>");
}

}  // namespace foundation::release_info
