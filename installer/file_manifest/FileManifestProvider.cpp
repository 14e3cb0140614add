/*
 * Reads a manifest file back into a record after proving that its text matches its stored
 * checksum. The XML is checked for shape and parsed, the stored checksum is taken from the tree,
 * and the sum is recomputed from the raw text with the placeholder back in its element. Only when
 * both agree are release, status, level and lists interpreted. Standard exceptions end as
 * FileManifestParseException; a checksum mismatch keeps its own type.
 */
#include "installer/file_manifest/FileManifestProvider.h"

#include <boost/property_tree/ptree.hpp>
#include <boost/property_tree/xml_parser.hpp>
#include <sstream>
#include <stdexcept>

#include "installer/file_manifest/FileManifestException.h"
#include "installer/file_manifest/FileManifestTextTables.h"
#include "installer/file_manifest/detail/Failure.h"
#include "installer/file_manifest/detail/FileText.h"
#include "installer/file_manifest/detail/ManifestChecksum.h"
#include "qvi18n/i18n.h"
#include "support/XmlShape.h"

namespace install::file_manifest {
namespace {

namespace pt = boost::property_tree;

// Builds the dotted path the property tree expects, for example "file_manifest.checksum".
std::string elementPath(const char* element) { return std::string(kRootElement) + "." + element; }

// The texts of the children named `itemName` of the list element, in document order.
template <class Convert>
auto readList(const pt::ptree& tree, const char* listName, const char* itemName, Convert convert) {
  // The item type follows from the converter: UTF-16 strings for product and package names, plain
  // strings for release ids.
  std::vector<decltype(convert(std::string()))> items;
  // A missing list is no error and gives an empty vector, matching the writer, which omits empty
  // lists.
  if (const auto list = tree.get_child_optional(elementPath(listName))) {
    for (const auto& [name, child] : *list) {
      if (name == itemName) {
        items.push_back(convert(child.data()));
      }
    }
  }
  return items;
}

bool isDigit(char c) { return fl::i18n::lcctype::isdigit_ascii(c); }

// The tree of the XML file at `path`. Text beyond the shape limits (nested deeper than the parser's recursion may
// follow, ...) is refused before the parser sees it; the parser's own failures name the file as its file reader would.
pt::ptree parseXml(const std::u16string& path) {
  // Used only in error messages; readFileText makes its own conversion from the UTF-16 path.
  const std::string nativePath = fl::i18n::ustring_to_utf8(path);
  const std::string text = detail::readFileText(path);
  if (const auto fault = support::findXmlShapeFault(text, detail::kManifestShapeLimits)) {
    throw std::runtime_error(nativePath + ": " + support::describeXmlShapeFault(*fault, detail::kManifestShapeLimits));
  }
  std::istringstream stream(text);
  pt::ptree tree;
  try {
    // Flag 0 keeps white space around element text. The checksum step depends on this, since it
    // searches the raw file for the stored text exactly as parsed.
    pt::read_xml(stream, tree, 0);
  } catch (const pt::xml_parser_error& error) {
    throw pt::xml_parser_error(error.message(), nativePath, error.line());
  }
  return tree;
}

}  // namespace

FileManifest FileManifestProvider::getFileManifest(const std::u16string& folder) const {
  return readFileManifest(detail::manifestPathIn(folder));
}

FileManifest FileManifestProvider::readFileManifest(const std::u16string& path) const {
  try {
    const pt::ptree tree = parseXml(path);
    // get throws when the element is missing, so a manifest without a checksum ends as a parse
    // failure, not as a mismatch.
    const std::string storedChecksum = tree.get<std::string>(elementPath(kChecksumElement));
    // Compares texts, not numbers: a stored value with a leading zero or surrounding spaces does
    // not match.
    if (getFileChecksum(path, storedChecksum) != storedChecksum) {
      detail::logger().log(detail::kLogSeverity, kInvalidChecksumMessage);
      throw FileManifestChecksumMismatchException("", kInvalidChecksumMessage, "", "");
    }
    const std::string releaseText = tree.get<std::string>(elementPath(kReleaseElement));
    const std::string statusText = tree.get<std::string>(elementPath(kStatusElement));
    const std::string updateLevelText = tree.get<std::string>(elementPath(kUpdateLevelElement));

    const auto toUtf16 = [](const std::string& text) { return fl::i18n::utf8_to_ustring(text); };
    const auto asStored = [](const std::string& text) { return text; };
    FileManifest manifest{};
    manifest.availableProducts = readList(tree, kAvailableProductsElement, kProductElement, toUtf16);
    manifest.availableSupportPackages =
        readList(tree, kAvailableSupportPackagesElement, kSupportPackageElement, toUtf16);
    manifest.supportPackageReleases =
        readList(tree, kSupportPackageReleasesElement, kSupportPackageReleaseElement, asStored);

    // The order in tie follows the returned pair, suffix first and year second.
    std::tie(manifest.suffix, manifest.year) = parseReleaseFamily(releaseText);
    // Text that does not start with a number, or a number beyond int, makes stoi throw, which the
    // handler below turns into a parse failure.
    manifest.updateLevel = std::stoi(updateLevelText);
    // The look-up is case-sensitive: "Release" is found and "release" is refused, unlike the
    // suffix letter, which may have either case.
    const auto status = statusTexts().right.find(statusText);
    if (status == statusTexts().right.end()) {
      throw std::runtime_error("Uknown status: " + statusText);
    }
    manifest.status = status->second;
    return manifest;
  } catch (const FileManifestException&) {
    // Lets the mismatch exception keep its type, so callers can tell an altered file from an
    // unreadable one.
    throw;
  } catch (const std::exception& error) {
    detail::logAndThrow<FileManifestParseException>(kParseFailedMessage, error.what());
  }
}

// Works on the file's text because the parsed tree no longer holds the exact spacing and line
// endings that the checksum covers.
std::string FileManifestProvider::getFileChecksum(const std::u16string& path, const std::string& storedChecksum) const {
  try {
    std::string text = detail::readFileText(path);
    // Only the checksum element's content stands for the placeholder: the same digits elsewhere
    // in the file (a year, a level, a name) are part of what the checksum covers.
    const std::string element = std::string("<") + kChecksumElement + ">" + storedChecksum + "</";
    // When the element is not written in exactly this form, for example with a space inside the
    // tag, nothing is replaced and the text is summed as it stands.
    const std::size_t found = text.find(element);
    if (found != std::string::npos) {
      // Skips "<checksum>", which is the 8 letters of the name plus 2 brackets, so the replacement
      // starts at the first digit and leaves the tags alone.
      text.replace(found + std::char_traits<char>::length(kChecksumElement) + 2, storedChecksum.size(),
                   kChecksumPlaceholder);
    }
    return detail::checksumText(detail::manifestChecksum(text));
  } catch (const std::exception& error) {
    detail::logAndThrow<FileManifestParseException>(kParseFailedMessage, error.what());
  }
}

std::pair<Suffix, std::int32_t> FileManifestProvider::parseReleaseFamily(const std::string& releaseText) const {
  const std::string& t = releaseText;
  // The size test comes first and guards the fixed indexes after it. The first digit may not be
  // zero, which keeps the year within 1000 to 9999.
  const bool wellFormed = t.size() == 6 && (t[0] == 'R' || t[0] == 'r') && t[1] >= '1' && t[1] <= '9' &&
                          isDigit(t[2]) && isDigit(t[3]) && isDigit(t[4]) &&
                          (t[5] == 'a' || t[5] == 'A' || t[5] == 'b' || t[5] == 'B');
  if (!wellFormed) {
    throw std::runtime_error("Unknown release format: " + releaseText);
  }
  // For "R2024b" this is 2 * 1000 + 0 * 100 + 2 * 10 + 4 = 2024, returned together with Suffix::b.
  const std::int32_t year = (t[1] - '0') * 1000 + (t[2] - '0') * 100 + (t[3] - '0') * 10 + (t[4] - '0');
  return {(t[5] == 'a' || t[5] == 'A') ? Suffix::a : Suffix::b, year};
}

}  // namespace install::file_manifest
