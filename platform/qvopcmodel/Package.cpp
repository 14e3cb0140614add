#include <sstream>
#include <xercesc/util/XMLUni.hpp>

#include "qvi18n/i18n.h"
#include "qvopcmodel/opcmodel.h"
#include "support/AsciiCase.h"
#include "support/ReadAtMost.h"
#include "support/XmlShape.h"

namespace opc::model {
namespace {

using namespace xercesc;

constexpr char16_t kRelationshipsNamespace[] = u"http://schemas.openxmlformats.org/package/2006/relationships";
constexpr char16_t kPackageRelationshipsPart[] = u"/_rels/.rels";
constexpr char kContentTypesItem[] = "[content_types].xml";

// A real relationships part names a handful of parts. The DOM parser checks each attribute against the element's
// others, so attributes on one element cost their square in time, and every node costs hundreds of bytes.
constexpr support::XmlShapeLimits kRelationshipsShapeLimits = support::kSmallXmlDocumentLimits;

bool isElement(const DOMNode* node, const char16_t* localName) {
  if (node->getNodeType() != DOMNode::ELEMENT_NODE) {
    return false;
  }
  const XMLCh* ns = node->getNamespaceURI();
  const XMLCh* name = node->getLocalName();
  return ns != nullptr && name != nullptr && std::u16string_view(ns) == kRelationshipsNamespace &&
         std::u16string_view(name) == localName;
}

struct ParserDeleter {
  void operator()(DOMLSParser* parser) const { parser->release(); }
};

// Each thread reuses one parser for relationships parts, since building one costs more than parsing a small part.
// The guard keeps the XML library initialised while the parser lives.
struct RelationshipsParser {
  XercesGuard xercesGuard;
  std::unique_ptr<DOMLSParser, ParserDeleter> parser{XercesHelper::createParser()};
};

// Frees the documents of a reused parser once the part has been read, refused or not.
struct DocumentPoolReset {
  DOMLSParser& parser;
  ~DocumentPoolReset() { parser.resetDocumentPool(); }
};

}  // namespace

bool Part::isRelationshipPart() const {
  const std::vector<std::u16string> segments = m_name.decodedSegments();
  return segments.size() >= 2 && segments[segments.size() - 2] == u"_rels" && m_name.key().ends_with(u".rels");
}

std::unique_ptr<InputStream> Part::getInputStream() const { return m_physical->openItem(m_itemName); }

Package::Package(std::shared_ptr<interfaces::IPhysicalPackage> physical) : m_physical(std::move(physical)) {
  if (!m_physical) {
    throw opc::Exception("a package needs its physical storage");
  }
}

Package::~Package() {
  if (m_open) {
    m_physical->close();
  }
}

void Package::open(interfaces::OpenMode mode) {
  if (m_open) {
    throw opc::Exception("the package is already open");
  }
  m_physical->open(mode);
  m_open = true;
  try {
    bool hasContentTypes = false;
    for (const std::string& item : m_physical->itemNames()) {
      if (item.empty() || item.back() == '/') {
        continue;  // folder entries of zip tools are not parts
      }
      if (support::equalsIgnoringAsciiCase(item, kContentTypesItem)) {
        hasContentTypes = true;
        continue;
      }
      const std::u16string itemText = u"/" + fl::i18n::utf8_to_ustring(item);
      auto part = std::make_shared<Part>(PartName(itemText), item, m_physical);
      if (part->getName().str() != itemText) {
        throw InvalidPartName("invalid part name \"/" + item + "\": not in normal form");
      }
      if (!m_partsByKey.emplace(part->getName().key(), part).second) {
        throw opc::Exception("two parts of the package share the name \"/" + item + "\"");
      }
      m_parts.push_back(std::move(part));
    }
    if (!hasContentTypes) {
      throw opc::Exception("not a package: [Content_Types].xml is missing");
    }
    readRelationships();
  } catch (...) {
    close();
    throw;
  }
}

void Package::close() {
  if (m_open) {
    m_open = false;
    m_parts.clear();
    m_partsByKey.clear();
    m_relationships.clear();
    m_physical->close();
  }
}

void Package::readRelationships() {
  const auto found = m_partsByKey.find(kPackageRelationshipsPart);
  if (found == m_partsByKey.end()) {
    return;
  }
  const std::unique_ptr<InputStream> in = found->second->getInputStream();
  std::istringstream text(support::readAtMost(kRelationshipsShapeLimits.maxBytes, [&](char* buffer, std::size_t size) {
    return in->read(reinterpret_cast<std::uint8_t*>(buffer), size);
  }));
  if (const auto fault = support::findXmlShapeFault(text.view(), kRelationshipsShapeLimits)) {
    throw InvalidXMLDocument("the package relationships part is refused: " +
                             support::describeXmlShapeFault(*fault, kRelationshipsShapeLimits));
  }
  thread_local RelationshipsParser relationships;
  DOMLSParser& parser = *relationships.parser;
  const DocumentPoolReset poolReset{parser};
  StdIStreamAdaptor textStream(text);
  const DOMDocument* doc = XercesHelper::readDocumentFromStream(&parser, textStream, true, {}, {});
  const DOMElement* root = doc->getDocumentElement();
  if (!isElement(root, u"Relationships")) {
    throw opc::Exception("the package relationships part has no Relationships element");
  }
  for (const DOMNode* node = root->getFirstChild(); node != nullptr; node = node->getNextSibling()) {
    if (node->getNodeType() != DOMNode::ELEMENT_NODE) {
      continue;
    }
    if (!isElement(node, u"Relationship")) {
      throw opc::Exception("unexpected element in the package relationships part");
    }
    const auto* element = static_cast<const DOMElement*>(node);
    std::u16string id = XercesHelper::getElementAttribute(element, u"Id");
    std::u16string type = XercesHelper::getElementAttribute(element, u"Type");
    std::u16string target = XercesHelper::getElementAttribute(element, u"Target");
    const std::u16string mode = XercesHelper::getElementAttribute(element, u"TargetMode");
    if (id.empty() || type.empty() || target.empty() || !(mode.empty() || mode == u"Internal" || mode == u"External")) {
      throw opc::Exception("a package relationship lacks its Id, Type or Target or has an unknown TargetMode");
    }
    m_relationships.emplace_back(std::move(id), std::move(type), std::move(target), mode == u"External");
  }
}

std::vector<Relationship> Package::getRelationshipsByType(const std::u16string& type) const {
  if (!m_open) {
    throw opc::Exception("the package is not open");
  }
  std::vector<Relationship> matching;
  for (const Relationship& relationship : m_relationships) {
    if (relationship.getType() == type) {
      matching.push_back(relationship);
    }
  }
  return matching;
}

std::shared_ptr<Part> Package::getPart(const PartName& name) const {
  if (!m_open) {
    throw opc::Exception("the package is not open");
  }
  const auto found = m_partsByKey.find(name.key());
  if (found == m_partsByKey.end()) {
    throw opc::Exception("the package has no part \"" + fl::i18n::ustring_to_utf8(name.str()) + "\"");
  }
  return found->second;
}

std::vector<std::shared_ptr<Part>> Package::getParts() const {
  if (!m_open) {
    throw opc::Exception("the package is not open");
  }
  return m_parts;
}

}  // namespace opc::model
