#pragma once

#include "apps/appbundle/appbundle_export.h"

#include <boost/core/noncopyable.hpp>
#include <memory>
#include <ostream>
#include <string>
#include <vector>
#include <xercesc/dom/DOM.hpp>

#include "apps/appbundle/AppManifest.h"
#include "qvopccore/opccore.h"
#include "qvopcmodel/opcmodel.h"

namespace CalderWyn::addons::apps {

/// Reads app manifests with schema validation and stamp verification, and writes them stamped.
///
/// The manifest stamp is the hexadecimal SHA-1 of the record's GUID followed by the XML text this
/// serializer writes for the record without the stamp. The schema is compiled once per process and
/// shared by every serializer. One serializer serves one thread at a time.
class APPBUNDLE_EXPORT AppManifestSerializer : private boost::noncopyable {
 public:
  /// The embedded XML schema of the manifest document (UTF-8, null-terminated).
  static const char* const SCHEMA;
  /// The manifest namespace: the schema base followed by "/korven/app/2012/appProperties".
  static const char16_t* const NAMESPACE;
  /// Element and attribute names of the manifest document.
  static const char16_t* const APPPROPERTIES_ELEMENT;
  static const char16_t* const ENTRYPOINT_ELEMENT;
  static const char16_t* const NAME_ELEMENT;
  static const char16_t* const VERSION_ELEMENT;
  static const char16_t* const CREATEDBYKORVENRELEASE_ELEMENT;
  static const char16_t* const GUID_ELEMENT;
  static const char16_t* const SUMMARY_ELEMENT;
  static const char16_t* const DESCRIPTION_ELEMENT;
  static const char16_t* const MINKORVENVER_ELEMENT;
  static const char16_t* const MAXKORVENVER_ELEMENT;
  static const char16_t* const AUTHOR_ELEMENT;
  static const char16_t* const SUPPORTEDPLATFORMS_ELEMENT;
  static const char16_t* const REQUIREDPRODUCTS_ELEMENT;
  static const char16_t* const PATHENTRIES_ELEMENT;
  static const char16_t* const APPENTRIES_ELEMENT;
  static const char16_t* const NUMFILES_ELEMENT;
  static const char16_t* const CONTACT_ELEMENT;
  static const char16_t* const ORGANIZATION_ELEMENT;
  static const char16_t* const PATH_ELEMENT;
  static const char16_t* const APPFILE_ELEMENT;
  static const char16_t* const PLATFORM_ELEMENT;
  static const char16_t* const PRODUCT_ELEMENT;
  static const char16_t* const CREATED_ELEMENT;
  static const char16_t* const IDENTIFIER_ATTRIBUTE;
  static const char16_t* const NAME_ATTRIBUTE;
  static const char16_t* const VERSION_ATTRIBUTE;
  static const char16_t* const SIGNATURE_ATTRIBUTE;

  /// Builds the parser and the writer over the process's compiled schema grammar; throws `std::runtime_error`
  /// with the catalog text of KVAPP_BUILTINS_XML_READ_INTERNAL_ERROR when the schema does not load.
  AppManifestSerializer();
  virtual ~AppManifestSerializer();

  /// Reads, validates and fills `out`, then verifies the stamp; time linear in the size of the text. Throws
  /// `std::runtime_error` with the catalog text of KVAPP_BUILTINS_XML_READ_ERROR (not well-formed, not valid,
  /// or refused before parsing: above 1 MiB, nested deeper than 64 levels, or an element with more than 32
  /// attributes or namespace declarations),
  /// KVAPP_BUILTINS_XML_READ_INTERNAL_ERROR (other parse failure) or
  /// KVAPP_BUILTINS_GET_APP_PROPERTIES_ERROR_VALIDATION (stamp missing or wrong); a bad `numFiles`
  /// raises `boost::bad_lexical_cast`. After a failure `out` may be partly overwritten.
  void load(opc::InputStream& in, AppManifest& out);
  /// Same as the stream form, from the regular file at `path`: a file that does not open is read as no data; a FIFO,
  /// device or folder is refused at once (without waiting for a writer) with the catalog text of
  /// KVAPP_BUILTINS_XML_READ_INTERNAL_ERROR, and no more than the largest manifest and one byte is ever read.
  void load(const std::u16string& path, AppManifest& out);

  /// Builds, stamps and writes the manifest document; any failure throws `std::runtime_error` with
  /// the catalog text of KVAPP_BUILTINS_XML_READ_INTERNAL_ERROR.
  void save(opc::OutputStream& out, const AppManifest& m);
  /// Same as the stream form, into the file at `path` through the safe writer: the old file stays as it was
  /// on any failure.
  void save(const std::u16string& path, const AppManifest& m);

  /// A new document for `m` without the stamp (no created element when `m.created` is not-a-date-time); the
  /// caller frees it with `release()`.
  xercesc::DOMDocument* createDOMDocument(const AppManifest& m);
  /// The manifest stamp of `doc` under `key`.
  std::string signDocument(const std::string& key, const xercesc::DOMDocument* doc);
  /// Whether `signature` is the stamp of `doc` under `key`, ignoring letter case.
  bool verifyDocument(const std::string& key, const xercesc::DOMDocument* doc, const std::string& signature);
  /// Appends the XML text of `doc`, as this serializer writes it, to `os`.
  void serializeDocument(std::ostream& os, const xercesc::DOMDocument* doc);

  /// Appends an element with the text to `parent`; nothing when `optional` and the text is empty.
  void appendChildElement(xercesc::DOMElement* parent, const opc::model::XercesString& ns,
                          const opc::model::XercesString& name, const std::u16string& text, bool optional);
  /// Appends one element per text, in order, empty texts included.
  void appendChildElementList(xercesc::DOMElement* parent, const opc::model::XercesString& ns,
                              const opc::model::XercesString& name, const std::vector<std::u16string>& texts);
  /// The text of the first element of that name below `element`, empty when there is none.
  std::u16string getElementValueByTagName(const xercesc::DOMElement* element, const opc::model::XercesString& name);
  /// The texts of all elements of that name below `element`, in document order.
  std::vector<std::u16string> getElementValueListByTagName(const xercesc::DOMElement* element,
                                                           const opc::model::XercesString& name);

 private:
  xercesc::DOMDocument* createDOMDocument(const AppManifest& m, const boost::posix_time::ptime& createdUTC);

  struct XercesRelease {
    template <class T>
    void operator()(T* object) const {
      object->release();
    }
  };

  opc::model::XercesGuard xercesGuard;
  std::unique_ptr<xercesc::DOMLSParser, XercesRelease> parser;
  std::unique_ptr<xercesc::DOMLSSerializer, XercesRelease> writer;
  opc::model::XercesString namespaceName{NAMESPACE};
  opc::model::XercesString appPropertiesElement{APPPROPERTIES_ELEMENT};
  opc::model::XercesString entryPointElement{ENTRYPOINT_ELEMENT};
  opc::model::XercesString nameElement{NAME_ELEMENT};
  opc::model::XercesString versionElement{VERSION_ELEMENT};
  opc::model::XercesString createdByKORVENReleaseElement{CREATEDBYKORVENRELEASE_ELEMENT};
  opc::model::XercesString guidElement{GUID_ELEMENT};
  opc::model::XercesString summaryElement{SUMMARY_ELEMENT};
  opc::model::XercesString descriptionElement{DESCRIPTION_ELEMENT};
  opc::model::XercesString minKORVENVerElement{MINKORVENVER_ELEMENT};
  opc::model::XercesString maxKORVENVerElement{MAXKORVENVER_ELEMENT};
  opc::model::XercesString authorElement{AUTHOR_ELEMENT};
  opc::model::XercesString supportedPlatformsElement{SUPPORTEDPLATFORMS_ELEMENT};
  opc::model::XercesString requiredProductsElement{REQUIREDPRODUCTS_ELEMENT};
  opc::model::XercesString pathEntriesElement{PATHENTRIES_ELEMENT};
  opc::model::XercesString appEntriesElement{APPENTRIES_ELEMENT};
  opc::model::XercesString numFilesElement{NUMFILES_ELEMENT};
  opc::model::XercesString contactElement{CONTACT_ELEMENT};
  opc::model::XercesString organizationElement{ORGANIZATION_ELEMENT};
  opc::model::XercesString pathElement{PATH_ELEMENT};
  opc::model::XercesString appFileElement{APPFILE_ELEMENT};
  opc::model::XercesString platformElement{PLATFORM_ELEMENT};
  opc::model::XercesString productElement{PRODUCT_ELEMENT};
  opc::model::XercesString createdElement{CREATED_ELEMENT};
  opc::model::XercesString identifierAttribute{IDENTIFIER_ATTRIBUTE};
  opc::model::XercesString nameAttribute{NAME_ATTRIBUTE};
  opc::model::XercesString versionAttribute{VERSION_ATTRIBUTE};
  opc::model::XercesString signatureAttribute{SIGNATURE_ATTRIBUTE};
};

}  // namespace CalderWyn::addons::apps
