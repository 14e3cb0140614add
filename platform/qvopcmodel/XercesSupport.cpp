/*
 * Wraps the Xerces-C calls that read, write and walk XML documents, so that streams and errors
 * follow the conventions of `opc`. Adapter classes connect the package streams to the parser and
 * the serializer. An exception from a stream is parked in a std::exception_ptr owned by the
 * calling function and rethrown once the library has returned. Parse errors take a similar path
 * through XercesErrorHandler. The library must be initialised, by a living XercesGuard for
 * instance, while the helpers and the objects they return are in use.
 */
#include <exception>
#include <mutex>
#include <string_view>
#include <xercesc/framework/Wrapper4InputSource.hpp>
#include <xercesc/framework/XMLFormatter.hpp>
#include <xercesc/sax/InputSource.hpp>
#include <xercesc/util/BinInputStream.hpp>
#include <xercesc/util/PlatformUtils.hpp>
#include <xercesc/util/XMLException.hpp>
#include <xercesc/util/XMLUni.hpp>

#include "qvi18n/i18n.h"
#include "qvopcmodel/detail/XmlErrorText.h"
#include "qvopcmodel/opcmodel.h"

namespace opc::model {
namespace {

using namespace xercesc;

// A static inside a function is built on first use, so a guard created during the static
// initialisation of another source file still finds a working mutex.
std::mutex& initMutex() {
  static std::mutex mutex;
  return mutex;
}

// The implementation object belongs to the library; callers must not release it.
DOMImplementationLS* lsImplementation() {
  static const XMLCh kFeatures[] = u"LS";
  DOMImplementation* impl = DOMImplementationRegistry::getDOMImplementation(kFeatures);
  if (impl == nullptr) {
    throw opc::Exception("the XML library offers no DOM Load and Save implementation");
  }
  return static_cast<DOMImplementationLS*>(impl);
}

// Bytes of an opc::InputStream for the parser. A failure of the stream ends the input and is kept
// for the caller to raise once the parser has returned.
class StreamBinInput : public BinInputStream {
 public:
  StreamBinInput(InputStream& in, std::exception_ptr& failure) : m_in(in), m_failure(failure) {}
  XMLFilePos curPos() const override { return m_position; }
  XMLSize_t readBytes(XMLByte* const toFill, const XMLSize_t maxToRead) override {
    // Zero bytes mean end of input to the parser. After a failure the broken stream is not read
    // again, so the first exception is the one kept.
    if (m_failure) {
      return 0;
    }
    try {
      const std::size_t count = m_in.read(toFill, maxToRead);
      m_position += count;
      return count;
    } catch (...) {
      m_failure = std::current_exception();
      return 0;
    }
  }
  const XMLCh* getContentType() const override { return nullptr; }

 private:
  InputStream& m_in;
  std::exception_ptr& m_failure;
  XMLFilePos m_position = 0;
};

class StreamInputSource : public InputSource {
 public:
  StreamInputSource(InputStream& in, std::exception_ptr& failure) : m_in(in), m_failure(failure) {}
  // The library takes ownership of the new stream and deletes it. The package stream behind it is
  // only borrowed and is not rewound, so reading begins wherever it stands.
  BinInputStream* makeStream() const override { return new StreamBinInput(m_in, m_failure); }

 private:
  InputStream& m_in;
  std::exception_ptr& m_failure;
};

// Bytes from the serializer into an opc::OutputStream; the first failure is kept and later bytes dropped.
class StreamFormatTarget : public XMLFormatTarget {
 public:
  StreamFormatTarget(OutputStream& out, std::exception_ptr& failure) : m_out(out), m_failure(failure) {}
  void writeChars(const XMLByte* const toWrite, const XMLSize_t count, XMLFormatter* const) override {
    // The serializer may go on calling after a failure; returning here keeps the first exception
    // and leaves the broken stream alone.
    if (m_failure) {
      return;
    }
    try {
      m_out.write(toWrite, count);
    } catch (...) {
      m_failure = std::current_exception();
    }
  }

 private:
  OutputStream& m_out;
  std::exception_ptr& m_failure;
};

// Runs a call into the XML library, turning the library's own exception types into opc::Exception.
template <class Call>
auto translatingXercesErrors(const char* what, Call&& call) {
  try {
    return call();
  } catch (const XMLException& e) {
    throw opc::Exception(std::string(what) + ": " + detail::xmlText(e.getMessage()));
  } catch (const DOMException& e) {
    throw opc::Exception(std::string(what) + ": " + detail::xmlText(e.getMessage()));
  }
}

bool hasLocalName(const DOMElement* element, const XercesString& name) {
  const XMLCh* localName = element->getLocalName();
  // The local name is null for elements made without namespace support, and those never match. The
  // namespace is not compared, so "a:x" and "b:x" both match "x".
  return localName != nullptr && std::u16string_view(localName) == name.str();
}

// Visits the elements below `root` in document order, one pass over the tree without recursion, until `visit`
// returns false. (The library's node lists rescan the tree from the start for each item.)
template <class Visit>
void forEachElementBelow(const DOMElement* root, Visit&& visit) {
  const DOMNode* node = root->getFirstChild();
  while (node != nullptr) {
    if (node->getNodeType() == DOMNode::ELEMENT_NODE) {
      if (!visit(static_cast<const DOMElement*>(node))) {
        return;
      }
      if (node->getFirstChild() != nullptr) {
        node = node->getFirstChild();
        continue;
      }
    }
    // Climbs until an ancestor has a next sibling. For a root holding a(b) and c, the walk visits
    // a and b, climbs from b to a, moves on to c, then reaches the root and ends. Stopping at the
    // root keeps the walk from running on into the root's own siblings.
    while (node->getNextSibling() == nullptr) {
      node = node->getParentNode();
      if (node == root || node == nullptr) {
        return;
      }
    }
    node = node->getNextSibling();
  }
}

// DOM objects come from the library's own memory management and are freed with release(), not
// delete.
struct LSOutputDeleter {
  void operator()(DOMLSOutput* output) const { output->release(); }
};

}  // namespace

std::string detail::xmlText(const XMLCh* text) { return fl::i18n::ustring_to_utf8(text != nullptr ? text : u""); }

std::string detail::xmlErrorText(XMLFileLoc line, XMLFileLoc column, const XMLCh* message) {
  return "line " + std::to_string(line) + ", column " + std::to_string(column) + ": " + xmlText(message);
}

XercesGuard::XercesGuard() {
  // Xerces-C counts Initialize and Terminate calls, which is what lets guards nest, but it does
  // not protect that count against concurrent threads; the shared mutex does. If Initialize
  // throws, the constructor fails, the destructor does not run and no unmatched Terminate follows.
  const std::lock_guard<std::mutex> lock(initMutex());
  try {
    XMLPlatformUtils::Initialize();
  } catch (const XMLException& e) {
    throw opc::Exception("the XML library could not be initialised: " + detail::xmlText(e.getMessage()));
  }
}

XercesGuard::~XercesGuard() {
  const std::lock_guard<std::mutex> lock(initMutex());
  XMLPlatformUtils::Terminate();
}

bool XercesErrorHandler::handleError(const DOMError& error) {
  if (error.getSeverity() == DOMError::DOM_SEVERITY_WARNING) {
    // True tells the parser to go on, false to stop.
    return true;
  }
  // Later reports are often consequences of the first, so that one is kept. Nothing resets
  // m_error, so a handler serves a single parse.
  if (!m_error) {
    const DOMLocator* where = error.getLocation();
    m_error = where != nullptr
                  ? detail::xmlErrorText(where->getLineNumber(), where->getColumnNumber(), error.getMessage())
                  : detail::xmlText(error.getMessage());
  }
  return false;
}

void XercesErrorHandler::raiseIfError() const {
  if (m_error) {
    throw InvalidXMLDocument(*m_error);
  }
}

DOMLSParser* XercesHelper::createParser(XMLGrammarPool* grammars) {
  DOMLSParser* parser = lsImplementation()->createLSParser(DOMImplementationLS::MODE_SYNCHRONOUS, nullptr,
                                                           XMLPlatformUtils::fgMemoryManager, grammars);
  DOMConfiguration* config = parser->getDomConfig();
  // Gives elements the local names that getElement and getElements compare; without it they would
  // find nothing.
  config->setParameter(XMLUni::fgDOMNamespaces, true);
  // With no document type declaration, a document cannot declare entities of its own either, so
  // none can be expanded.
  config->setParameter(XMLUni::fgDOMDisallowDoctype, true);
  config->setParameter(XMLUni::fgXercesLoadExternalDTD, false);
  config->setParameter(XMLUni::fgXercesLoadSchema, false);
  config->setParameter(XMLUni::fgXercesDisableDefaultEntityResolution, true);
  return parser;
}

DOMLSSerializer* XercesHelper::createWriter() { return lsImplementation()->createLSSerializer(); }

DOMDocument* XercesHelper::createDocument() {
  // The cast back is valid because lsImplementation() obtained the pointer as a DOMImplementation.
  return static_cast<DOMImplementation*>(lsImplementation())->createDocument();
}

DOMDocument* XercesHelper::readDocumentFromStream(DOMLSParser* parser, InputStream& in, bool throwOnError,
                                                  const std::u16string& systemId, const std::u16string& publicId) {
  std::exception_ptr failure;
  StreamInputSource source(in, failure);
  if (!systemId.empty()) {
    source.setSystemId(systemId.c_str());
  }
  if (!publicId.empty()) {
    source.setPublicId(publicId.c_str());
  }
  // False means the wrapper does not adopt `source`, which lives on the stack and must not be
  // deleted by it.
  Wrapper4InputSource input(&source, false);
  XercesErrorHandler handler;
  DOMConfiguration* config = parser->getDomConfig();
  const void* previous = config->getParameter(XMLUni::fgDOMErrorHandler);
  if (throwOnError) {
    config->setParameter(XMLUni::fgDOMErrorHandler, &handler);
  }
  // Puts the caller's handler back on each way out, exceptions included; otherwise the parser
  // would keep a pointer to the local `handler` after it is gone. Declared after `handler`, it is
  // destroyed first, while that object still exists.
  struct RestoreHandler {
    DOMConfiguration* config;
    const void* previous;
    ~RestoreHandler() { config->setParameter(XMLUni::fgDOMErrorHandler, previous); }
  } restore{config, previous};

  DOMDocument* doc = translatingXercesErrors("XML parse failed", [&] { return parser->parse(&input); });
  // A broken input stream shows to the parser as a premature end; report the stream's own failure.
  if (failure) {
    std::rethrow_exception(failure);
  }
  // Without throwOnError, parse errors go to whatever handler the parser already had, and the
  // result may be null or incomplete, so the caller has to check it. A stream failure has been
  // raised above in either mode.
  if (throwOnError) {
    handler.raiseIfError();
    if (doc == nullptr || doc->getDocumentElement() == nullptr) {
      throw InvalidXMLDocument("the input holds no XML document");
    }
  }
  return doc;
}

void XercesHelper::writeDocumentToStream(DOMLSSerializer* writer, const DOMDocument* doc, OutputStream& out) {
  std::exception_ptr failure;
  StreamFormatTarget target(out, failure);
  // Declared after `target`, so the output is released before the target it points to is
  // destroyed.
  const std::unique_ptr<DOMLSOutput, LSOutputDeleter> output(lsImplementation()->createLSOutput());
  output->setByteStream(&target);
  const bool written = translatingXercesErrors("XML write failed", [&] { return writer->write(doc, output.get()); });
  // Checked before `written`, since the stream's own exception says more than a plain false. Bytes
  // that reached `out` before the failure stay there.
  if (failure) {
    std::rethrow_exception(failure);
  }
  if (!written) {
    throw opc::Exception("XML write failed");
  }
}

DOMElement* XercesHelper::appendElementNS(DOMDocument* doc, const XercesString& ns, const XercesString& name) {
  DOMElement* element = doc->createElementNS(ns, name);
  // A document can have one document element; a second call makes appendChild throw a
  // DOMException, which is not translated here.
  doc->appendChild(element);
  return element;
}

DOMElement* XercesHelper::appendElementNS(DOMElement* parent, const XercesString& ns, const XercesString& name) {
  // A node can only be appended within the document that created it, hence the parent's own
  // document as the factory.
  DOMElement* element = parent->getOwnerDocument()->createElementNS(ns, name);
  parent->appendChild(element);
  return element;
}

void XercesHelper::setElementText(DOMElement* element, const std::u16string& text) {
  // Child elements are removed together with the old text. The text is passed as a null-terminated
  // string, so it ends at its first null character.
  element->setTextContent(text.empty() ? nullptr : text.c_str());
}

std::u16string XercesHelper::getElementText(const DOMElement* element) {
  const XMLCh* text = element->getTextContent();
  return text != nullptr ? std::u16string(text) : std::u16string();
}

void XercesHelper::setElementAttribute(DOMElement* element, const XercesString& name, const std::u16string& value) {
  element->setAttribute(name, value.c_str());
}

std::u16string XercesHelper::getElementAttribute(const DOMElement* element, const XercesString& name) {
  // The DOM gives an empty string for an absent attribute, so callers cannot tell it from one that
  // is present but empty.
  const XMLCh* value = element->getAttribute(name);
  return value != nullptr ? std::u16string(value) : std::u16string();
}

const DOMElement* XercesHelper::getElement(const DOMElement* element, const XercesString& name) {
  const DOMElement* found = nullptr;
  forEachElementBelow(element, [&](const DOMElement* candidate) {
    if (hasLocalName(candidate, name)) {
      found = candidate;
    }
    // Returning false at the first match ends the walk. `element` itself is not a candidate, since
    // the walk starts at its first child.
    return found == nullptr;
  });
  return found;
}

// The pointers refer to nodes the document owns, so they are valid only while it lives.
std::vector<const DOMElement*> XercesHelper::getElements(const DOMElement* element, const XercesString& name) {
  std::vector<const DOMElement*> elements;
  forEachElementBelow(element, [&](const DOMElement* candidate) {
    if (hasLocalName(candidate, name)) {
      elements.push_back(candidate);
    }
    return true;
  });
  return elements;
}

}  // namespace opc::model
