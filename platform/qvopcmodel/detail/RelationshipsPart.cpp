#include "qvopcmodel/detail/RelationshipsPart.h"

#include <memory>
#include <optional>
#include <string>
#include <xercesc/framework/MemBufInputSource.hpp>
#include <xercesc/sax/SAXParseException.hpp>
#include <xercesc/sax2/Attributes.hpp>
#include <xercesc/sax2/DefaultHandler.hpp>
#include <xercesc/sax2/SAX2XMLReader.hpp>
#include <xercesc/sax2/XMLReaderFactory.hpp>
#include <xercesc/util/XMLException.hpp>
#include <xercesc/util/XMLUni.hpp>

#include "qvopcmodel/detail/XmlErrorText.h"

namespace opc::model::detail {
namespace {

using namespace xercesc;

constexpr char16_t kRelationshipsNamespace[] = u"http://schemas.openxmlformats.org/package/2006/relationships";

bool isRelationshipsElement(const XMLCh* uri, const XMLCh* localName, std::u16string_view name) {
  return uri != nullptr && localName != nullptr && std::u16string_view(uri) == kRelationshipsNamespace &&
         std::u16string_view(localName) == name;
}

std::u16string attribute(const Attributes& attributes, const char16_t* name) {
  const XMLCh* value = attributes.getValue(name);
  return value != nullptr ? std::u16string(value) : std::u16string();
}

// Thrown from the start of a document type declaration, so the parse ends before any declaration in it is read.
struct DocumentTypeDeclaration {};

// Collects the relationships the part's elements declare, the first fault in their structure and the first error the
// parser reports. Elements below a Relationship element are not looked at.
class RelationshipsHandler : public DefaultHandler {
 public:
  void startElement(const XMLCh* uri, const XMLCh* localName, const XMLCh*, const Attributes& attributes) override {
    ++m_depth;
    if (m_fault) {
      return;
    }
    if (m_depth == 1 && !isRelationshipsElement(uri, localName, u"Relationships")) {
      m_fault = "the package relationships part has no Relationships element";
    } else if (m_depth == 2) {
      addRelationship(uri, localName, attributes);
    }
  }
  void endElement(const XMLCh*, const XMLCh*, const XMLCh*) override { --m_depth; }
  void startDTD(const XMLCh*, const XMLCh*, const XMLCh*) override { throw DocumentTypeDeclaration{}; }

  void warning(const SAXParseException&) override {}
  void error(const SAXParseException& error) override { keepFirst(error); }
  void fatalError(const SAXParseException& error) override { keepFirst(error); }

  // The relationships read; throws for a parse error first, then for a fault in the structure.
  std::vector<Relationship> relationships() {
    if (m_parseError) {
      throw InvalidXMLDocument(*m_parseError);
    }
    if (m_fault) {
      throw opc::Exception(*m_fault);
    }
    return std::move(m_relationships);
  }

 private:
  void addRelationship(const XMLCh* uri, const XMLCh* localName, const Attributes& attributes) {
    if (!isRelationshipsElement(uri, localName, u"Relationship")) {
      m_fault = "unexpected element in the package relationships part";
      return;
    }
    std::u16string id = attribute(attributes, u"Id");
    std::u16string type = attribute(attributes, u"Type");
    std::u16string target = attribute(attributes, u"Target");
    const std::u16string mode = attribute(attributes, u"TargetMode");
    if (id.empty() || type.empty() || target.empty() || !(mode.empty() || mode == u"Internal" || mode == u"External")) {
      m_fault = "a package relationship lacks its Id, Type or Target or has an unknown TargetMode";
      return;
    }
    m_relationships.emplace_back(std::move(id), std::move(type), std::move(target), mode == u"External");
  }

  void keepFirst(const SAXParseException& error) {
    if (!m_parseError) {
      m_parseError = xmlErrorText(error.getLineNumber(), error.getColumnNumber(), error.getMessage());
    }
  }

  int m_depth = 0;
  std::optional<std::string> m_fault;
  std::optional<std::string> m_parseError;
  std::vector<Relationship> m_relationships;
};

// Each thread reuses one reader, since building one costs more than reading a small part. The guard keeps the XML
// library initialised while the reader lives. The reader never fetches outside resources and refuses document type
// declarations through its handler.
struct RelationshipsReader {
  XercesGuard xercesGuard;
  std::unique_ptr<SAX2XMLReader> reader{makeReader()};

  static SAX2XMLReader* makeReader() {
    SAX2XMLReader* reader = XMLReaderFactory::createXMLReader();
    reader->setFeature(XMLUni::fgSAX2CoreNameSpaces, true);
    reader->setFeature(XMLUni::fgSAX2CoreValidation, false);
    reader->setFeature(XMLUni::fgXercesLoadExternalDTD, false);
    reader->setFeature(XMLUni::fgXercesLoadSchema, false);
    reader->setFeature(XMLUni::fgXercesDisableDefaultEntityResolution, true);
    return reader;
  }
};

// Points the reader at a handler for one parse.
class HandlerInstalled {
 public:
  HandlerInstalled(SAX2XMLReader& reader, RelationshipsHandler& handler) : m_reader(reader) {
    m_reader.setContentHandler(&handler);
    m_reader.setErrorHandler(&handler);
    m_reader.setLexicalHandler(&handler);
  }
  ~HandlerInstalled() {
    m_reader.setContentHandler(nullptr);
    m_reader.setErrorHandler(nullptr);
    m_reader.setLexicalHandler(nullptr);
  }
  HandlerInstalled(const HandlerInstalled&) = delete;
  HandlerInstalled& operator=(const HandlerInstalled&) = delete;

 private:
  SAX2XMLReader& m_reader;
};

}  // namespace

std::vector<Relationship> readRelationshipsPart(std::string_view text) {
  if (const auto fault = support::findXmlShapeFault(text, kRelationshipsShapeLimits)) {
    throw InvalidXMLDocument("the package relationships part is refused: " +
                             support::describeXmlShapeFault(*fault, kRelationshipsShapeLimits));
  }
  thread_local RelationshipsReader relationships;
  RelationshipsHandler handler;
  {
    const HandlerInstalled installed(*relationships.reader, handler);
    const MemBufInputSource input(reinterpret_cast<const XMLByte*>(text.data()), text.size(), u"/_rels/.rels");
    try {
      relationships.reader->parse(input);
    } catch (const DocumentTypeDeclaration&) {
      throw InvalidXMLDocument("the package relationships part has a document type declaration");
    } catch (const XMLException& e) {
      throw opc::Exception("XML parse failed: " + xmlText(e.getMessage()));
    } catch (const SAXException& e) {
      throw opc::Exception("XML parse failed: " + xmlText(e.getMessage()));
    }
  }
  return handler.relationships();
}

}  // namespace opc::model::detail
