/*
 * Turns the items of a physical storage into a package of named parts and answers lookups on them.
 * `open` lists the items, checks each name, indexes the parts by comparison key and then reads the
 * package relationships out of one of those parts. The getters work on what it gathered and throw
 * while the package is closed. Each part shares ownership of the storage, so the storage object
 * outlives the package for as long as a part is held, even though `close` has closed it.
 */
#include "qvi18n/i18n.h"
#include "qvopcmodel/detail/RelationshipsPart.h"
#include "qvopcmodel/opcmodel.h"
#include "support/AsciiCase.h"
#include "support/ReadAtMost.h"

namespace opc::model {
namespace {

// In lower case because it is looked up among values of `PartName::key()`, which lowers ASCII
// letters; a capital here would never match.
constexpr char16_t kPackageRelationshipsPart[] = u"/_rels/.rels";
constexpr char kContentTypesItem[] = "[content_types].xml";

}  // namespace

bool Part::isRelationshipPart() const {
  const std::vector<std::u16string> segments = m_name.decodedSegments();
  // The size test comes first: with a single segment, size() - 2 would wrap around and index far
  // outside the vector.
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
  // Set before anything is read, because close() does nothing while m_open is false and the catch
  // block below relies on it to undo a half-finished open.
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
      // PartName resolves dot segments, so an item "a/./b" comes out as "/a/b" and is refused
      // here: a part's name must spell its stored item exactly.
      if (part->getName().str() != itemText) {
        throw InvalidPartName("invalid part name \"/" + item + "\": not in normal form");
      }
      // The items "A.xml" and "a.xml" both have the key "/a.xml", so the second one is refused.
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
    // Cleared first, so that the destructor does not close the storage a second time if closing it
    // throws.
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
  // One byte past the largest part lets a text just too large reach the shape check.
  m_relationships = detail::readRelationshipsPart(support::readAtMost(
      detail::kRelationshipsShapeLimits.maxBytes,
      [&](char* buffer, std::size_t size) { return in->read(reinterpret_cast<std::uint8_t*>(buffer), size); }));
}

std::vector<Relationship> Package::getRelationshipsByType(const std::u16string& type) const {
  if (!m_open) {
    throw opc::Exception("the package is not open");
  }
  std::vector<Relationship> matching;
  for (const Relationship& relationship : m_relationships) {
    // An exact comparison, letter case included; a type that no relationship has gives an empty
    // vector.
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
