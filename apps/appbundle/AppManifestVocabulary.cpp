// The manifest vocabulary: the embedded schema and the element and attribute names.
#include "apps/appbundle/AppManifestSerializer.h"
#include "apps/appbundle/detail/SchemaBase.h"
#include "qvi18n/i18n.h"

namespace CalderWyn::addons::apps {
namespace {

// Built on first use, so the constants at the end of this file can call it while they are being
// initialized. The string lives until the program ends, which keeps pointers into it valid.
const std::string& manifestNamespace() {
  static const std::string text = detail::schemaBase() + "/korven/app/2012/appProperties";
  return text;
}

// Keeps the UTF-16 form in a static of its own, because NAMESPACE points into its buffer.
const std::u16string& manifestNamespaceText() {
  static const std::u16string text = fl::i18n::utf8_to_ustring(manifestNamespace());
  return text;
}

// Escapes text for use inside a double-quoted attribute. It goes through the input one character
// at a time, so an ampersand it has just added is not escaped again. An apostrophe may stay, as
// the values are enclosed in double quotes.
std::string attributeText(const std::string& text) {
  std::string escaped;
  for (const char c : text) {
    switch (c) {
      case '&':
        escaped += "&amp;";
        break;
      case '<':
        escaped += "&lt;";
        break;
      case '>':
        escaped += "&gt;";
        break;
      case '"':
        escaped += "&quot;";
        break;
      default:
        escaped.push_back(c);
    }
  }
  return escaped;
}

// Without the occurrence attributes, XML Schema demands the element exactly once; `optional`
// lowers the minimum to 0. Name and type are inserted unescaped, so they must contain no markup
// characters.
std::string element(const char* name, const char* type, bool optional) {
  std::string text = std::string("        <xsd:element name=\"") + name + "\" type=\"" + type + "\"";
  if (optional) {
    text += " minOccurs=\"0\" maxOccurs=\"1\"";
  }
  return text + "/>\n";
}

// Defines a type holding any number of children of one name, none included. With "path-list",
// "path" and "xsd:string" it describes a list of path elements that hold text.
std::string listType(const char* typeName, const char* childName, const char* childType) {
  return std::string("  <xsd:complexType name=\"") + typeName + "\">\n    <xsd:sequence>\n      <xsd:element name=\"" +
         childName + "\" type=\"" + childType + "\" minOccurs=\"0\" maxOccurs=\"unbounded\"/>\n" +
         "    </xsd:sequence>\n  </xsd:complexType>\n";
}

const std::string& schemaText() {
  static const std::string text = [] {
    // Only the schema text needs the escaped form. The parser undoes the escaping, so the
    // namespace still equals NAMESPACE, which is kept raw.
    const std::string ns = attributeText(manifestNamespace());
    std::string schema = "<?xml version=\"1.0\" encoding=\"utf-8\" standalone=\"no\"?>\n";
    // The namespace is also the default one, so unprefixed type names such as author-ref resolve
    // to the types defined below. Nested elements are qualified and attributes are not, which is
    // why the serializer passes the namespace for elements but sets attributes by bare name.
    schema += "<xsd:schema xmlns:xsd=\"http://www.w3.org/2001/XMLSchema\" xmlns=\"" + ns + "\" targetNamespace=\"" +
              ns + "\" elementFormDefault=\"qualified\" attributeFormDefault=\"unqualified\" blockDefault=\"#all\">\n";
    // A sequence fixes the order of the children, so this list and createDOMDocument must be
    // changed together.
    schema += "  <xsd:element name=\"appProperties\">\n    <xsd:complexType>\n      <xsd:sequence>\n";
    schema += element("entryPoint", "xsd:string", false);
    schema += element("name", "xsd:string", false);
    schema += element("version", "xsd:string", false);
    schema += element("createdByKORVENRelease", "xsd:string", false);
    schema += element("GUID", "xsd:string", false);
    schema += element("summary", "xsd:string", true);
    schema += element("description", "xsd:string", true);
    schema += element("minKORVENVer", "xsd:string", true);
    schema += element("maxKORVENVer", "xsd:string", true);
    schema += element("author", "author-ref", true);
    schema += element("supportedPlatforms", "platform-list", false);
    schema += element("requiredProducts", "product-list", true);
    schema += element("pathEntries", "path-list", true);
    // Typed as a string, so the schema accepts any text here; the check for digits happens in
    // load.
    schema += element("numFiles", "xsd:string", true);
    // An empty text is not a valid dateTime, so a record without a creation time must leave the
    // element out.
    schema += element("created", "xsd:dateTime", true);
    schema += element("appEntries", "file-list", true);
    // The signature is optional for the schema, so an unstamped document passes validation and is
    // refused later by the stamp check.
    schema += "      </xsd:sequence>\n      <xsd:attribute name=\"signature\" type=\"xsd:string\"/>\n";
    schema += "    </xsd:complexType>\n  </xsd:element>\n";
    schema +=
        "  <xsd:complexType name=\"author-ref\">\n    <xsd:sequence>\n"
        "      <xsd:element name=\"name\" type=\"xsd:string\"/>\n"
        "      <xsd:element name=\"contact\" type=\"xsd:string\"/>\n"
        "      <xsd:element name=\"organization\" type=\"xsd:string\"/>\n"
        "    </xsd:sequence>\n  </xsd:complexType>\n";
    schema += listType("path-list", "path", "xsd:string");
    schema += listType("platform-list", "platform", "xsd:string");
    // A product has no content, just three attributes. Each must be present but may be empty.
    schema +=
        "  <xsd:complexType name=\"product-type\">\n"
        "    <xsd:attribute name=\"identifier\" type=\"xsd:string\" use=\"required\"/>\n"
        "    <xsd:attribute name=\"name\" type=\"xsd:string\" use=\"required\"/>\n"
        "    <xsd:attribute name=\"version\" type=\"xsd:string\" use=\"required\"/>\n"
        "  </xsd:complexType>\n";
    schema += listType("product-list", "product", "product-type");
    schema += listType("file-list", "appFile", "xsd:string");
    schema += "</xsd:schema>\n";
    return schema;
  }();
  return text;
}

}  // namespace

// This pointer and NAMESPACE are set by code run at program start and are null until then, unlike
// the literal names below. A serializer must therefore not be constructed during the static
// initialization of another source file.
const char* const AppManifestSerializer::SCHEMA = schemaText().c_str();
const char16_t* const AppManifestSerializer::NAMESPACE = manifestNamespaceText().c_str();
// These names must match the schema text above letter for letter; a mismatch makes the documents
// written here invalid on load.
const char16_t* const AppManifestSerializer::APPPROPERTIES_ELEMENT = u"appProperties";
const char16_t* const AppManifestSerializer::ENTRYPOINT_ELEMENT = u"entryPoint";
const char16_t* const AppManifestSerializer::NAME_ELEMENT = u"name";
const char16_t* const AppManifestSerializer::VERSION_ELEMENT = u"version";
const char16_t* const AppManifestSerializer::CREATEDBYKORVENRELEASE_ELEMENT = u"createdByKORVENRelease";
const char16_t* const AppManifestSerializer::GUID_ELEMENT = u"GUID";
const char16_t* const AppManifestSerializer::SUMMARY_ELEMENT = u"summary";
const char16_t* const AppManifestSerializer::DESCRIPTION_ELEMENT = u"description";
const char16_t* const AppManifestSerializer::MINKORVENVER_ELEMENT = u"minKORVENVer";
const char16_t* const AppManifestSerializer::MAXKORVENVER_ELEMENT = u"maxKORVENVer";
const char16_t* const AppManifestSerializer::AUTHOR_ELEMENT = u"author";
const char16_t* const AppManifestSerializer::SUPPORTEDPLATFORMS_ELEMENT = u"supportedPlatforms";
const char16_t* const AppManifestSerializer::REQUIREDPRODUCTS_ELEMENT = u"requiredProducts";
const char16_t* const AppManifestSerializer::PATHENTRIES_ELEMENT = u"pathEntries";
const char16_t* const AppManifestSerializer::APPENTRIES_ELEMENT = u"appEntries";
const char16_t* const AppManifestSerializer::NUMFILES_ELEMENT = u"numFiles";
const char16_t* const AppManifestSerializer::CONTACT_ELEMENT = u"contact";
const char16_t* const AppManifestSerializer::ORGANIZATION_ELEMENT = u"organization";
const char16_t* const AppManifestSerializer::PATH_ELEMENT = u"path";
const char16_t* const AppManifestSerializer::APPFILE_ELEMENT = u"appFile";
const char16_t* const AppManifestSerializer::PLATFORM_ELEMENT = u"platform";
const char16_t* const AppManifestSerializer::PRODUCT_ELEMENT = u"product";
const char16_t* const AppManifestSerializer::CREATED_ELEMENT = u"created";
const char16_t* const AppManifestSerializer::IDENTIFIER_ATTRIBUTE = u"identifier";
const char16_t* const AppManifestSerializer::NAME_ATTRIBUTE = u"name";
const char16_t* const AppManifestSerializer::VERSION_ATTRIBUTE = u"version";
const char16_t* const AppManifestSerializer::SIGNATURE_ATTRIBUTE = u"signature";

}  // namespace CalderWyn::addons::apps
