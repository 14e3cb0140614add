/*
 * Turns a manifest record into an XML file that carries its own checksum. The record becomes a
 * property tree whose checksum element holds a placeholder, and the tree's text goes to a
 * temporary folder. That text is read back, summed with the placeholder still in it, given the
 * real number and written to the output folder. The order is essential, because the reader puts
 * the placeholder back before it recomputes the sum. Standard exceptions in the two writing steps
 * are logged and become FileManifestGenerateException, while exceptions of the manifest family
 * pass through unchanged.
 */
#include "installer/file_manifest/FileManifestGenerator.h"

#include <boost/property_tree/ptree.hpp>
#include <boost/property_tree/xml_parser.hpp>
#include <cstring>
#include <filesystem>
#include <sstream>
#include <stdexcept>
#include <system_error>

#include "installer/file_manifest/FileManifestException.h"
#include "installer/file_manifest/FileManifestTextTables.h"
#include "installer/file_manifest/detail/Failure.h"
#include "installer/file_manifest/detail/FileText.h"
#include "installer/file_manifest/detail/ManifestChecksum.h"
#include "qvfoundation_filesystem/operations.h"
#include "qvi18n/i18n.h"
#include "support/SafeFileWriter.h"
#include "support/TemporaryFolder.h"

namespace install::file_manifest {
namespace {

namespace pt = boost::property_tree;

// Looks up the stored text of an enum value and returns a reference into the table, so the table
// must outlive the result. A value without a row, such as a status cast from 7, throws "Unknown
// status value: 7".
template <class Enum>
const std::string& textOf(const boost::bimap<Enum, std::string>& table, Enum value, const char* what) {
  const auto found = table.left.find(value);
  if (found == table.left.end()) {
    throw std::runtime_error(std::string("Unknown ") + what +
                             " value: " + std::to_string(static_cast<std::int32_t>(value)));
  }
  return found->second;
}

template <class Text, class Convert>
void addList(pt::ptree& parent, const char* listName, const char* itemName, const std::vector<Text>& items,
             Convert convert) {
  // An empty list leaves no element in the file; the reader turns a missing list element back into
  // an empty vector.
  if (items.empty()) {
    return;
  }
  pt::ptree list;
  for (const Text& item : items) {
    // push_back appends without looking for the key, so repeated item names stay separate children
    // and keep the order of the vector.
    list.push_back(pt::ptree::value_type(itemName, pt::ptree(convert(item))));
  }
  parent.push_back(pt::ptree::value_type(listName, std::move(list)));
}

// Makes `content` the whole file at the UTF-8 path, through the project's safe writer.
void writeSafely(const std::string& content, const std::string& nativePath) {
  support::SafeFileWriter writer(nativePath);
  if (!writer.ok()) {
    throw std::runtime_error("Cannot open file: " + nativePath);
  }
  // A failed write short-circuits the condition, so commit is called only after the whole content
  // was accepted.
  if (!writer.write(content) || !writer.commit()) {
    throw std::runtime_error("Cannot write file: " + nativePath + ": " + writer.error().message());
  }
}

}  // namespace

void FileManifestGenerator::generate(const FileManifest& manifest, const std::u16string& outputFolder) const {
  // Stays outside the try block: when this step fails it removes its own folder, and there is no
  // folder name to clean up here.
  const std::u16string tempFolder = generateTempFile(manifest);
  try {
    generateFileManifestFile(tempFolder, outputFolder);
  } catch (...) {
    // Catches everything, since a replaced step may throw any type. The clean-up swallows standard
    // exceptions, so the original failure is the one rethrown.
    cleanupTempDir(tempFolder);
    throw;
  }
  cleanupTempDir(tempFolder);
}

std::u16string FileManifestGenerator::generateTempFile(const FileManifest& manifest) const {
  // Declared before the try block so that the handlers can see it. While it is still empty, no
  // temporary folder was obtained and there is nothing to remove.
  std::u16string folder;
  try {
    folder = getTempDir();
    pt::ptree inner;
    inner.push_back(pt::ptree::value_type(kReleaseElement, pt::ptree(getReleaseFamilyString(manifest))));
    inner.push_back(pt::ptree::value_type(kStatusElement, pt::ptree(textOf(statusTexts(), manifest.status, "status"))));
    inner.push_back(pt::ptree::value_type(kUpdateLevelElement, pt::ptree(std::to_string(manifest.updateLevel))));
    // Must come before the lists: the next step replaces the first occurrence of the placeholder
    // text, and a product or package name could contain the same word.
    inner.push_back(pt::ptree::value_type(kChecksumElement, pt::ptree(kChecksumPlaceholder)));
    // The tree holds narrow strings and the XML writer only declares "utf-8" without converting,
    // so UTF-16 names are converted here.
    const auto toUtf8 = [](const std::u16string& text) { return fl::i18n::ustring_to_utf8(text); };
    const auto asStored = [](const std::string& text) { return text; };
    addList(inner, kAvailableProductsElement, kProductElement, manifest.availableProducts, toUtf8);
    addList(inner, kAvailableSupportPackagesElement, kSupportPackageElement, manifest.availableSupportPackages, toUtf8);
    addList(inner, kSupportPackageReleasesElement, kSupportPackageReleaseElement, manifest.supportPackageReleases,
            asStored);
    pt::ptree root;
    root.push_back(pt::ptree::value_type(kRootElement, std::move(inner)));

    // Does nothing after this class's getTempDir, which has already created the folder; it serves
    // an override that only returns a name.
    createDir(folder);
    std::ostringstream text;
    // Formats into memory first, so the file is written in one piece and formatting errors surface
    // before any file is opened.
    pt::write_xml(text, root, pt::xml_writer_make_settings<std::string>(' ', 2, "utf-8"));
    writeSafely(text.str(), fl::i18n::ustring_to_utf8(detail::manifestPathIn(folder)));
    return folder;
  } catch (const FileManifestException&) {
    if (!folder.empty()) {
      cleanupTempDir(folder);
    }
    throw;
  } catch (const std::exception& error) {
    if (!folder.empty()) {
      cleanupTempDir(folder);
    }
    detail::logAndThrow<FileManifestGenerateException>(kGenerateTempFileFailedMessage, error.what());
  }
}

// Works from the file rather than the record, so the sum covers exactly the text that was written,
// including any change by a replaced generateTempFile.
void FileManifestGenerator::generateFileManifestFile(const std::u16string& tempFolder,
                                                     const std::u16string& outputFolder) const {
  try {
    // The read is bounded by kMaxFileManifestBytes, so a manifest too large for the reader already
    // fails here and leaves the output untouched.
    std::string text = detail::readFileText(detail::manifestPathIn(tempFolder));
    // Has to run before the replacement, because the sum is defined over the text with the
    // placeholder in place.
    const std::uint32_t crc = getFileChecksum(text);
    const std::size_t placeholder = text.find(kChecksumPlaceholder);
    if (placeholder != std::string::npos) {
      // The text shrinks slightly: the placeholder has 11 characters, and a 32-bit sum has at most
      // 10 digits (4294967295).
      text.replace(placeholder, std::strlen(kChecksumPlaceholder), detail::checksumText(crc));
    }
    createDir(outputFolder);
    writeFile(text, detail::manifestPathIn(outputFolder));
  } catch (const FileManifestException&) {
    // Keeps the more specific message of a checksum failure instead of wrapping it in the general
    // one.
    throw;
  } catch (const std::exception& error) {
    detail::logAndThrow<FileManifestGenerateException>(kGenerateFailedMessage, error.what());
  }
}

void FileManifestGenerator::cleanupTempDir(const std::u16string& folder) const {
  try {
    // A folder that is already gone counts as cleaned and leaves no log record.
    if (fl::filesystem::exists(folder)) {
      fl::filesystem::remove_all(folder);
    }
  } catch (const std::exception& error) {
    // Clean-up never fails the run; the leftover folder is worth a record.
    detail::logger().log(detail::kLogSeverity, "Failed to remove temporary folder due to: ", error.what());
  }
}

std::string FileManifestGenerator::getReleaseFamilyString(const FileManifest& manifest) const {
  // Year 2024 with Suffix::b gives "R2024b", the form that
  // FileManifestProvider::parseReleaseFamily takes apart.
  return "R" + std::to_string(manifest.year) + textOf(suffixTexts(), manifest.suffix, "suffix");
}

std::uint32_t FileManifestGenerator::getFileChecksum(const std::string& text) const {
  try {
    return detail::manifestChecksum(text);
  } catch (const std::exception& error) {
    detail::logAndThrow<FileManifestGenerateException>(kChecksumCalculationFailedMessage, error.what());
  }
}

std::u16string FileManifestGenerator::getTempDir() const {
  const std::filesystem::path parent = std::filesystem::temp_directory_path();
  std::error_code error;
  const std::filesystem::path folder = support::createTemporaryFolder(parent, "FileManifest.", error);
  // An empty path is the failure signal; the error code then supplies the reason for the message.
  if (folder.empty()) {
    throw std::runtime_error("Cannot create a temporary folder in " + parent.string() + ": " + error.message());
  }
  return fl::i18n::utf8_to_ustring(folder.string());
}

void FileManifestGenerator::createDir(const std::u16string& folder) const {
  if (!fl::filesystem::exists(folder)) {
    fl::filesystem::create_directories(folder);
  }
}

void FileManifestGenerator::writeFile(const std::string& content, const std::u16string& path) const {
  writeSafely(content, fl::i18n::ustring_to_utf8(path));
}

}  // namespace install::file_manifest
