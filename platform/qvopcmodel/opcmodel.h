#pragma once

#include "qvopcmodel/qvopcmodel_export.h"

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>
#include <xercesc/dom/DOM.hpp>
#include <xercesc/framework/XMLGrammarPool.hpp>

#include "qvopccore/opccore.h"

/// The package model of the product's Open Packaging Conventions libraries (parts, part names,
/// package relationships) and its XML utilities over Xerces-C.
namespace opc::model {

/// Keeps the XML library initialised while it lives; guards may nest and live on any thread.
class QVOPCMODEL_EXPORT XercesGuard {
 public:
  XercesGuard();
  ~XercesGuard();
  XercesGuard(const XercesGuard&) = delete;
  XercesGuard& operator=(const XercesGuard&) = delete;
};

/// A UTF-16 XML string.
class QVOPCMODEL_EXPORT XercesString {
 public:
  /// The text; a null pointer gives the empty text.
  XercesString(const char16_t* text) : m_text(text != nullptr ? text : u"") {}
  XercesString(std::u16string text) : m_text(std::move(text)) {}

  /// The null-terminated text as Xerces-C takes it.
  const XMLCh* c_str() const noexcept { return m_text.c_str(); }
  /// The text.
  const std::u16string& str() const noexcept { return m_text; }
  operator const XMLCh*() const noexcept { return m_text.c_str(); }
  operator const std::u16string&() const noexcept { return m_text; }

 private:
  std::u16string m_text;
};

/// XML text that is not well-formed or not valid against the parser's grammar.
class QVOPCMODEL_EXPORT InvalidXMLDocument : public opc::Exception {
 public:
  using opc::Exception::Exception;
};

/// A part name that does not follow the part-name rules of the Open Packaging Conventions.
class QVOPCMODEL_EXPORT InvalidPartName : public opc::Exception {
 public:
  using opc::Exception::Exception;
};

/// Collects the first error or fatal error the parser reports (warnings pass) and stops the parse
/// there; `raiseIfError` then raises it as `InvalidXMLDocument` with line, column and message.
/// (The parser swallows exceptions thrown from inside a handler, so the error is raised afterwards.)
class QVOPCMODEL_EXPORT XercesErrorHandler : public xercesc::DOMErrorHandler {
 public:
  bool handleError(const xercesc::DOMError& error) override;
  /// Throws `InvalidXMLDocument` when an error was reported.
  void raiseIfError() const;

 private:
  std::optional<std::string> m_error;
};

/// DOM helpers; every returned parser, writer and document belongs to the caller (free with `release()`).
class QVOPCMODEL_EXPORT XercesHelper {
 public:
  /// A synchronous DOM LS parser that never fetches outside resources: no document type
  /// declarations, no external DTDs, no schemas named by the document, no default entity resolution.
  /// With `grammars`, the parser takes its grammars from that pool (a locked pool may be shared across threads).
  static xercesc::DOMLSParser* createParser(xercesc::XMLGrammarPool* grammars = nullptr);
  /// A DOM LS serializer with the library's default settings.
  static xercesc::DOMLSSerializer* createWriter();
  /// An empty document without a document element.
  static xercesc::DOMDocument* createDocument();

  /// Parses all of `in` with `parser`. With `throwOnError` an error or fatal error raises
  /// `InvalidXMLDocument`; a failure of `in` itself is raised as it was thrown. The document
  /// belongs to the parser's pool.
  static xercesc::DOMDocument* readDocumentFromStream(xercesc::DOMLSParser* parser, InputStream& in, bool throwOnError,
                                                      const std::u16string& systemId, const std::u16string& publicId);
  /// Writes the XML text of `doc` into `out`.
  static void writeDocumentToStream(xercesc::DOMLSSerializer* writer, const xercesc::DOMDocument* doc,
                                    OutputStream& out);

  /// Creates the document element of `doc`.
  static xercesc::DOMElement* appendElementNS(xercesc::DOMDocument* doc, const XercesString& ns,
                                              const XercesString& name);
  /// Appends a child element to `parent`.
  static xercesc::DOMElement* appendElementNS(xercesc::DOMElement* parent, const XercesString& ns,
                                              const XercesString& name);
  /// Replaces the content of `element` by the text (an empty text leaves no text node).
  static void setElementText(xercesc::DOMElement* element, const std::u16string& text);
  /// All text below `element`.
  static std::u16string getElementText(const xercesc::DOMElement* element);
  /// Sets an unqualified attribute.
  static void setElementAttribute(xercesc::DOMElement* element, const XercesString& name, const std::u16string& value);
  /// The value of an unqualified attribute, empty when it is absent.
  static std::u16string getElementAttribute(const xercesc::DOMElement* element, const XercesString& name);
  /// The first element of that local name below `element`, at any depth, or null; one pass over the tree.
  static const xercesc::DOMElement* getElement(const xercesc::DOMElement* element, const XercesString& name);
  /// All elements of that local name below `element`, in document order; one pass over the tree.
  static std::vector<const xercesc::DOMElement*> getElements(const xercesc::DOMElement* element,
                                                             const XercesString& name);
};

/// The name of a part: an absolute path of percent-encoded segments ("/word/document.xml").
class QVOPCMODEL_EXPORT PartName {
 public:
  /// The part name a URI refers to, resolved against the package root. Throws `InvalidPartName` for
  /// a URI with a scheme, query or fragment, one that climbs above the root, and any name whose
  /// segments are empty, "." or "..", end with a dot, or decode to a "/", "\" or control character.
  explicit PartName(const std::u16string& uri);

  /// The name text, beginning with "/".
  const std::u16string& str() const noexcept { return m_name; }
  /// The segments with percent-encoding decoded (UTF-8), in order.
  std::vector<std::u16string> decodedSegments() const;
  /// The comparison key: part names are equal when their decoded segments are equal ignoring ASCII case.
  std::u16string key() const;

 private:
  std::u16string m_name;
};

/// One package-level relationship.
class QVOPCMODEL_EXPORT Relationship {
 public:
  /// A relationship read from a relationships part.
  Relationship(std::u16string id, std::u16string type, std::u16string target, bool external)
      : m_id(std::move(id)), m_type(std::move(type)), m_target(std::move(target)), m_external(external) {}

  /// The relationship's identifier, unique in its relationships part.
  const std::u16string& getId() const noexcept { return m_id; }
  /// The relationship type (a URI).
  const std::u16string& getType() const noexcept { return m_type; }
  /// The target as written in the relationships part.
  const std::u16string& getTargetURI() const noexcept { return m_target; }
  /// True for a target outside the package.
  bool isExternal() const noexcept { return m_external; }

 private:
  std::u16string m_id;
  std::u16string m_type;
  std::u16string m_target;
  bool m_external;
};

/// One part of an open package.
class QVOPCMODEL_EXPORT Part {
 public:
  /// The part stored as item `itemName` of `physical`.
  Part(PartName name, std::string itemName, std::shared_ptr<interfaces::IPhysicalPackage> physical)
      : m_name(std::move(name)), m_itemName(std::move(itemName)), m_physical(std::move(physical)) {}

  /// The part's name.
  const PartName& getName() const noexcept { return m_name; }
  /// True for a relationships part ("/_rels/.rels", "/a/_rels/b.xml.rels").
  bool isRelationshipPart() const;
  /// A new stream over the part's bytes.
  std::unique_ptr<InputStream> getInputStream() const;

 private:
  PartName m_name;
  std::string m_itemName;
  std::shared_ptr<interfaces::IPhysicalPackage> m_physical;
};

/// A package over its physical storage. `open` reads the part list and the package relationships
/// and refuses a package whose item names are not valid, distinct part names.
class QVOPCMODEL_EXPORT Package {
 public:
  /// A closed package over `physical`.
  explicit Package(std::shared_ptr<interfaces::IPhysicalPackage> physical);
  /// Closes the storage when still open.
  ~Package();
  Package(const Package&) = delete;
  Package& operator=(const Package&) = delete;

  /// Opens the storage and reads the package; throws `opc::Exception` for a missing or invalid package.
  void open(interfaces::OpenMode mode);
  /// Closes the storage.
  void close();

  /// The package relationships of that type, in the order of the relationships part.
  std::vector<Relationship> getRelationshipsByType(const std::u16string& type) const;
  /// The part of that name; throws `opc::Exception` when there is none.
  std::shared_ptr<Part> getPart(const PartName& name) const;
  /// Every part, relationship parts included, in storage order.
  std::vector<std::shared_ptr<Part>> getParts() const;

 private:
  void readRelationships();

  XercesGuard m_xercesGuard;
  std::shared_ptr<interfaces::IPhysicalPackage> m_physical;
  bool m_open = false;
  std::vector<std::shared_ptr<Part>> m_parts;
  std::map<std::u16string, std::shared_ptr<Part>> m_partsByKey;
  std::vector<Relationship> m_relationships;
};

}  // namespace opc::model
