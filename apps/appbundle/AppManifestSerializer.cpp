/*
 * Turns app manifest records into stamped XML and back. Saving builds the document, digests its
 * text and then adds the digest as the signature attribute. Loading bounds the text, checks its
 * shape, parses it against the cached schema, copies the values into a record and rebuilds the
 * document from that record to check the stamp. Both directions therefore share one document
 * builder and one writer, and the stamp covers the writer's own text, not the bytes read. Changing
 * the element order, the rules for omitted elements or the writer settings makes manifests stamped
 * earlier fail verification.
 */
#include "apps/appbundle/AppManifestSerializer.h"

#include <boost/algorithm/string/predicate.hpp>
#include <algorithm>
#include <boost/lexical_cast.hpp>
#include <cstring>
#include <optional>
#include <sstream>
#include <typeinfo>
#include <xercesc/framework/MemBufFormatTarget.hpp>
#include <xercesc/util/XMLUni.hpp>

#include "apps/appbundle/KvappBuiltinsMessages.h"
#include "apps/appbundle/ManifestTime.h"
#include "apps/appbundle/detail/CatalogText.h"
#include "apps/appbundle/detail/ManifestGrammar.h"
#include "apps/appbundle/detail/ManifestShape.h"
#include "qvflcrypto/crypto.h"
#include "qvflcryptoopenssl/CryptoProvider.h"
#include "qvflcryptoutils/cryptoutils.h"
#include "support/BoundedFileRead.h"
#include "support/ReadAtMost.h"
#include "support/SafeFileWriter.h"

namespace CalderWyn::addons::apps {
namespace {

using namespace xercesc;
using opc::model::XercesHelper;
namespace msg = kvapp_builtins::kvapp_builtins;

// The key bytes and the XML bytes are hashed as one run, key first and without a separator: key
// "ab" and text "cd" hash the four bytes "abcd". SHA-1 yields 20 bytes, so the result has 40
// hexadecimal digits.
std::string computeManifestDigest(const std::string& key, const std::string& xmlText) {
  std::vector<std::uint8_t> bytes(key.begin(), key.end());
  bytes.insert(bytes.end(), xmlText.begin(), xmlText.end());
  foundation::crypto::CryptoEngine engine(std::make_shared<foundation::crypto::openssl::CryptoProvider>());
  const std::vector<std::uint8_t> digest = engine.createSHA1DigestEngine()->computeDigest(bytes);
  return fl::i18n::to_string(foundation::crypto::utils::hexEncode(digest));
}

// Recomputes the digest instead of decoding the signature; letter case is ignored because
// hexadecimal "AF" and "af" name the same byte.
bool compareDigests(const std::string& key, const std::string& xmlText, const std::string& signature) {
  return boost::algorithm::iequals(computeManifestDigest(key, xmlText), signature);
}

// numFiles holds unsigned decimal digits only; lexical_cast alone would also take a sign.
std::uint64_t parseFileCount(const std::string& text) {
  // Emptiness needs its own test, because the search for a non-digit finds nothing in an empty
  // text. A text such as "-1", " 5" or "1.0" is refused here.
  if (text.empty() || text.find_first_not_of("0123456789") != std::string::npos) {
    throw boost::bad_lexical_cast(typeid(std::string), typeid(std::uint64_t));
  }
  // The range is still checked here: 18446744073709551615 fits, while 18446744073709551616 throws
  // the same exception type. Leading zeros are accepted, so "007" gives 7.
  return boost::lexical_cast<std::uint64_t>(text);
}

// Reads the whole stream, but never more than one byte beyond the largest manifest accepted.
std::string readManifestText(opc::InputStream& in) {
  return support::readAtMost(detail::kMaxManifestBytes, [&](char* buffer, std::size_t size) {
    return in.read(reinterpret_cast<std::uint8_t*>(buffer), size);
  });
}

// The bytes of a text held in memory.
class TextInputStream : public opc::InputStream {
 public:
  // Holds a view, not a copy, so the text must outlive the stream; both load forms keep it in a
  // local declared before the stream.
  explicit TextInputStream(std::string_view text) : m_rest(text) {}
  // Hands out the text in pieces and returns 0 at its end: five bytes read with a size of 3 come
  // as 3, then 2, then 0.
  std::size_t read(std::uint8_t* buffer, std::size_t size) override {
    const std::size_t count = std::min(size, m_rest.size());
    std::memcpy(buffer, m_rest.data(), count);
    m_rest.remove_prefix(count);
    return count;
  }

 private:
  std::string_view m_rest;
};

// Drops the fraction without rounding: 12:34:56.789 becomes 12:34:56. The stamp was made over a
// time in whole seconds, so a fraction left in would change the rebuilt text.
boost::posix_time::ptime wholeSeconds(const boost::posix_time::ptime& time) {
  // Special values such as not-a-date-time have no usable date or time of day to take apart, so
  // they pass through unchanged.
  if (time.is_special()) {
    return time;
  }
  const boost::posix_time::time_duration day = time.time_of_day();
  return {time.date(), boost::posix_time::time_duration(day.hours(), day.minutes(), day.seconds())};
}

// Xerces documents are given back through release(), not delete, so the owning pointer needs this
// deleter.
struct DocumentRelease {
  void operator()(DOMDocument* doc) const { doc->release(); }
};
using OwnedDocument = std::unique_ptr<DOMDocument, DocumentRelease>;

}  // namespace

// The parser is created over the shared compiled grammar, and the settings below make it validate
// against that cached grammar rather than one the document points to.
AppManifestSerializer::AppManifestSerializer() {
  parser.reset(XercesHelper::createParser(&detail::manifestGrammar()));
  DOMConfiguration* config = parser->getDomConfig();
  config->setParameter(XMLUni::fgDOMValidate, true);
  config->setParameter(XMLUni::fgXercesUseCachedGrammarInParse, true);
  config->setParameter(XMLUni::fgXercesSchema, true);
  // Manifests come from packages of unknown origin: never read a document type declaration and
  // never fetch a DTD, a schema or an entity named by the document.
  config->setParameter(XMLUni::fgDOMDisallowDoctype, true);
  config->setParameter(XMLUni::fgXercesLoadExternalDTD, false);
  config->setParameter(XMLUni::fgXercesLoadSchema, false);
  config->setParameter(XMLUni::fgXercesDisableDefaultEntityResolution, true);
  writer.reset(XercesHelper::createWriter());
  // Indentation and line breaks become part of the digested text, because this writer also
  // produces the text that is stamped. Switching this setting would change the stamp of an
  // otherwise equal record.
  writer->getDomConfig()->setParameter(XMLUni::fgDOMWRTFormatPrettyPrint, true);
}

AppManifestSerializer::~AppManifestSerializer() = default;

// The text is collected in memory first, so a failed write leaves `os` without a partial document.
void AppManifestSerializer::serializeDocument(std::ostream& os, const DOMDocument* doc) {
  MemBufFormatTarget target(1023);
  DOMImplementation* impl = DOMImplementationRegistry::getDOMImplementation(u"LS");
  struct OutputRelease {
    void operator()(DOMLSOutput* output) const { output->release(); }
  };
  // The output refers to `target` without owning it; being declared later, it is released before
  // the target is destroyed.
  const std::unique_ptr<DOMLSOutput, OutputRelease> output(static_cast<DOMImplementationLS*>(impl)->createLSOutput());
  output->setByteStream(&target);
  if (!writer->write(doc, output.get())) {
    throw opc::Exception("the manifest document could not be serialized");
  }
  os.write(reinterpret_cast<const char*>(target.getRawBuffer()), static_cast<std::streamsize>(target.getLen()));
}

// The whole document is digested, attributes included, so `doc` must not carry its signature
// attribute yet.
std::string AppManifestSerializer::signDocument(const std::string& key, const DOMDocument* doc) {
  std::ostringstream text;
  serializeDocument(text, doc);
  return computeManifestDigest(key, text.str());
}

bool AppManifestSerializer::verifyDocument(const std::string& key, const DOMDocument* doc,
                                           const std::string& signature) {
  std::ostringstream text;
  serializeDocument(text, doc);
  return compareDigests(key, text.str(), signature);
}

void AppManifestSerializer::appendChildElement(DOMElement* parent, const opc::model::XercesString& ns,
                                               const opc::model::XercesString& name, const std::u16string& text,
                                               bool optional) {
  // A required element is written even when its text is empty, since the schema expects it to be
  // there.
  if (optional && text.empty()) {
    return;
  }
  XercesHelper::setElementText(XercesHelper::appendElementNS(parent, ns, name), text);
}

void AppManifestSerializer::appendChildElementList(DOMElement* parent, const opc::model::XercesString& ns,
                                                   const opc::model::XercesString& name,
                                                   const std::vector<std::u16string>& texts) {
  for (const std::u16string& text : texts) {
    appendChildElement(parent, ns, name, text, false);
  }
}

// An absent element and an empty one both give an empty text. A document with an empty summary
// therefore rebuilds without that element and has the same stamp as one that lacks it.
std::u16string AppManifestSerializer::getElementValueByTagName(const DOMElement* element,
                                                               const opc::model::XercesString& name) {
  const DOMElement* found = XercesHelper::getElement(element, name);
  return found != nullptr ? XercesHelper::getElementText(found) : std::u16string();
}

std::vector<std::u16string> AppManifestSerializer::getElementValueListByTagName(const DOMElement* element,
                                                                                const opc::model::XercesString& name) {
  std::vector<std::u16string> texts;
  for (const DOMElement* found : XercesHelper::getElements(element, name)) {
    texts.push_back(XercesHelper::getElementText(found));
  }
  return texts;
}

// For records whose time is local. Loading calls the other overload with the UTC time it has just
// read, which avoids a round trip through local time.
DOMDocument* AppManifestSerializer::createDOMDocument(const AppManifest& m) {
  return createDOMDocument(m, convertLocalTimeToUTC(m.created));
}

// Appends the children in the order of the schema's sequence; a child moved elsewhere would make
// the saved document fail validation on load. The document is held by an owning pointer until the
// end, so an exception on the way frees it.
DOMDocument* AppManifestSerializer::createDOMDocument(const AppManifest& m,
                                                      const boost::posix_time::ptime& createdUTC) {
  OwnedDocument doc(XercesHelper::createDocument());
  doc->setXmlStandalone(true);
  DOMElement* root = XercesHelper::appendElementNS(doc.get(), namespaceName, appPropertiesElement);
  const opc::model::XercesString& ns = namespaceName;
  appendChildElement(root, ns, entryPointElement, m.entryPoint, false);
  appendChildElement(root, ns, nameElement, m.name, false);
  appendChildElement(root, ns, versionElement, m.version, false);
  appendChildElement(root, ns, createdByKORVENReleaseElement, m.createdByKORVENRelease, false);
  appendChildElement(root, ns, guidElement, fl::i18n::to_ustring(m.GUID), false);
  appendChildElement(root, ns, summaryElement, m.summary, true);
  appendChildElement(root, ns, descriptionElement, m.description, true);
  appendChildElement(root, ns, minKORVENVerElement, m.minKORVENVer, true);
  appendChildElement(root, ns, maxKORVENVerElement, m.maxKORVENVer, true);
  // The name alone decides whether there is an author element. Once it exists, contact and
  // organization are written even if empty, because the schema requires all three children.
  if (!m.authorName.empty()) {
    DOMElement* author = XercesHelper::appendElementNS(root, ns, authorElement);
    appendChildElement(author, ns, nameElement, m.authorName, false);
    appendChildElement(author, ns, contactElement, m.authorContact, false);
    appendChildElement(author, ns, organizationElement, m.authorOrganization, false);
  }
  // The container is written even without platforms, as the schema requires it; the list inside
  // may be empty.
  appendChildElementList(XercesHelper::appendElementNS(root, ns, supportedPlatformsElement), ns, platformElement,
                         m.supportedPlatforms);
  // Written even without products, although the schema would allow leaving it out. A manifest
  // lacking this element is thus verified against text that contains an empty one.
  DOMElement* products = XercesHelper::appendElementNS(root, ns, requiredProductsElement);
  for (const RequiredProduct& product : m.requiredProducts) {
    DOMElement* element = XercesHelper::appendElementNS(products, ns, productElement);
    XercesHelper::setElementAttribute(element, identifierAttribute, product.identifier);
    XercesHelper::setElementAttribute(element, nameAttribute, product.name);
    XercesHelper::setElementAttribute(element, versionAttribute, product.version);
  }
  if (!m.pathEntries.empty()) {
    appendChildElementList(XercesHelper::appendElementNS(root, ns, pathEntriesElement), ns, pathElement, m.pathEntries);
  }
  appendChildElement(root, ns, numFilesElement, fl::i18n::to_ustring(boost::lexical_cast<std::string>(m.numFiles)),
                     false);
  // Optional: a record without a creation time has no created element.
  appendChildElement(root, ns, createdElement, opc::convertTimeToString(createdUTC), true);
  // As with the path entries, an empty list leaves out the container itself, so an empty container
  // and a missing one lead to the same stamp.
  if (!m.appEntries.empty()) {
    appendChildElementList(XercesHelper::appendElementNS(root, ns, appEntriesElement), ns, appFileElement,
                           m.appEntries);
  }
  // Ownership passes to the caller here, who must free the document with release().
  return doc.release();
}

void AppManifestSerializer::save(opc::OutputStream& out, const AppManifest& m) {
  try {
    const OwnedDocument doc(createDOMDocument(m));
    // The stamp is computed before the signature attribute is set; in the other order it would
    // cover itself, and load, which rebuilds the document without the attribute, could not
    // reproduce it.
    const std::string stamp = signDocument(m.GUID, doc.get());
    doc->getDocumentElement()->setAttribute(signatureAttribute, opc::toString(stamp, true).c_str());
    XercesHelper::writeDocumentToStream(writer.get(), doc.get(), out);
  } catch (...) {
    detail::throwCatalogError(msg::KVAPP_BUILTINS_XML_READ_INTERNAL_ERROR());
  }
}

// The complete document is produced in memory before the file is touched, so a failure to build or
// stamp it never reaches the file writer.
void AppManifestSerializer::save(const std::u16string& path, const AppManifest& m) {
  std::ostringstream text;
  opc::StdOStreamAdaptor stream(text);
  save(stream, m);
  // A true result means the write failed.
  if (support::writeFileSafely(fl::i18n::to_string(path), text.str())) {
    detail::throwCatalogError(msg::KVAPP_BUILTINS_XML_READ_INTERNAL_ERROR());
  }
}

// Works in stages: bounded read, shape check, parse, copy into `read`, merge into `out`, stamp
// check. Nothing is written to `out` before the merge.
void AppManifestSerializer::load(opc::InputStream& in, AppManifest& out) {
  std::string text;
  try {
    text = readManifestText(in);
  } catch (...) {
    detail::throwCatalogError(msg::KVAPP_BUILTINS_XML_READ_INTERNAL_ERROR());
  }
  // Runs before the parser sees the text, so size, nesting and attribute limits are enforced
  // without building a document.
  if (const std::optional<std::string> fault = detail::findManifestShapeFault(text)) {
    detail::throwCatalogError(msg::KVAPP_BUILTINS_XML_READ_ERROR(fault->c_str()));
  }
  DOMDocument* doc = nullptr;
  try {
    TextInputStream textStream(text);
    doc = XercesHelper::readDocumentFromStream(parser.get(), textStream, true, std::u16string(), std::u16string());
  } catch (const opc::model::InvalidXMLDocument& e) {
    // The parser keeps ownership of the documents it builds, so its pool is emptied on the failure
    // paths as well; the guard further down does not exist yet.
    parser->resetDocumentPool();
    detail::throwCatalogError(msg::KVAPP_BUILTINS_XML_READ_ERROR(e.what()));
  } catch (...) {
    parser->resetDocumentPool();
    detail::throwCatalogError(msg::KVAPP_BUILTINS_XML_READ_INTERNAL_ERROR());
  }
  // Empties the pool on every later exit, exceptions included. `doc`, `root` and the elements
  // found below them are invalid afterwards, which is why their values are copied into strings.
  struct PoolReset {
    DOMLSParser* parser;
    ~PoolReset() { parser->resetDocumentPool(); }
  } poolReset{parser.get()};

  // `read` holds the document's contents alone, which is what the stamp covers; `out` then takes them
  // over with the merge rules below (author only when present, products appended).
  const DOMElement* root = doc->getDocumentElement();
  AppManifest read;
  read.GUID = opc::toASCIIString(getElementValueByTagName(root, guidElement));
  read.entryPoint = getElementValueByTagName(root, entryPointElement);
  // The author element has a child of this name too. The schema places the app's own name before
  // it, so the first match is the app's.
  read.name = getElementValueByTagName(root, nameElement);
  read.version = getElementValueByTagName(root, versionElement);
  read.createdByKORVENRelease = getElementValueByTagName(root, createdByKORVENReleaseElement);
  read.summary = getElementValueByTagName(root, summaryElement);
  read.description = getElementValueByTagName(root, descriptionElement);
  read.minKORVENVer = getElementValueByTagName(root, minKORVENVerElement);
  read.maxKORVENVer = getElementValueByTagName(root, maxKORVENVerElement);
  const DOMElement* author = XercesHelper::getElement(root, authorElement);
  if (author != nullptr) {
    read.authorName = getElementValueByTagName(author, nameElement);
    read.authorContact = getElementValueByTagName(author, contactElement);
    read.authorOrganization = getElementValueByTagName(author, organizationElement);
  }
  // Searched from the root without looking up the container, which works because this element name
  // occurs in one list alone; the same holds for path and appFile.
  read.supportedPlatforms = getElementValueListByTagName(root, platformElement);
  if (const DOMElement* products = XercesHelper::getElement(root, requiredProductsElement)) {
    for (const DOMElement* product : XercesHelper::getElements(products, productElement)) {
      read.requiredProducts.push_back({XercesHelper::getElementAttribute(product, identifierAttribute),
                                       XercesHelper::getElementAttribute(product, nameAttribute),
                                       XercesHelper::getElementAttribute(product, versionAttribute)});
    }
  }
  read.pathEntries = getElementValueListByTagName(root, pathElement);
  read.appEntries = getElementValueListByTagName(root, appFileElement);
  // The schema lets numFiles be absent, but an absent one reads as empty text and throws here.
  // This happens outside the try blocks and before the merge, so bad_lexical_cast reaches the
  // caller and `out` is unchanged.
  read.numFiles = parseFileCount(opc::toASCIIString(getElementValueByTagName(root, numFilesElement)));
  const boost::posix_time::ptime createdUTC = opc::convertStringToTime(getElementValueByTagName(root, createdElement));
  read.created = convertUTCToLocalTime(createdUTC);

  // From here on `out` changes, before the stamp is checked, so after a stamp error it already
  // holds the new values and the caller must not use them. The unmapped fields are not touched.
  out.GUID = read.GUID;
  out.entryPoint = read.entryPoint;
  out.name = read.name;
  out.version = read.version;
  out.createdByKORVENRelease = read.createdByKORVENRelease;
  out.summary = read.summary;
  out.description = read.description;
  out.minKORVENVer = read.minKORVENVer;
  out.maxKORVENVer = read.maxKORVENVer;
  // Without an author element, `out` keeps the author it had before the call.
  if (author != nullptr) {
    out.authorName = read.authorName;
    out.authorContact = read.authorContact;
    out.authorOrganization = read.authorOrganization;
  }
  out.supportedPlatforms = read.supportedPlatforms;
  // Products are added to those already there: loading a manifest with two products twice into one
  // record leaves four. The stamp check is unaffected, since it uses `read`.
  out.requiredProducts.insert(out.requiredProducts.end(), read.requiredProducts.begin(), read.requiredProducts.end());
  out.pathEntries = read.pathEntries;
  out.appEntries = read.appEntries;
  out.numFiles = read.numFiles;
  out.created = read.created;

  const std::string signature = opc::toASCIIString(XercesHelper::getElementAttribute(root, signatureAttribute));
  // Built from the UTC time as read (in whole seconds, as the writer stores it), never through local time, which
  // cannot tell the two instances of a repeated hour apart.
  const OwnedDocument check(createDOMDocument(read, wholeSeconds(createdUTC)));
  // A missing signature is refused before any digest is computed. The key is the GUID from the
  // document itself.
  if (signature.empty() || !verifyDocument(read.GUID, check.get(), signature)) {
    detail::throwCatalogError(msg::KVAPP_BUILTINS_GET_APP_PROPERTIES_ERROR_VALIDATION());
  }
}

void AppManifestSerializer::load(const std::u16string& path, AppManifest& out) {
  // One byte past the largest manifest lets a text just too large reach the shape check.
  constexpr std::size_t kReadBound = detail::kMaxManifestBytes + 1;
  const support::BoundedRead file = support::readFileBounded(fl::i18n::to_string(path), kReadBound);
  switch (file.failure) {
    case support::ReadFailure::None:
    case support::ReadFailure::CannotOpen:  // a file that does not open is an input without data
      break;
    case support::ReadFailure::TooLarge:
      detail::throwCatalogError(msg::KVAPP_BUILTINS_XML_READ_ERROR(
          detail::describeManifestShapeFault(support::XmlShapeFault::TooLarge).c_str()));
    // Other failures, such as a path that is not a regular file, end here. The case above needs no
    // break because throwCatalogError throws.
    default:
      detail::throwCatalogError(msg::KVAPP_BUILTINS_XML_READ_INTERNAL_ERROR());
  }
  TextInputStream stream(file.content);
  load(stream, out);
}

}  // namespace CalderWyn::addons::apps
