#include "file_manifest/FileManifestGenerator.h"

#include <fcntl.h>
#include <unistd.h>

#include <boost/property_tree/ptree.hpp>
#include <boost/property_tree/xml_parser.hpp>
#include <cerrno>
#include <cstring>
#include <locale>
#include <stdexcept>

#include "file_manifest/FileManifestException.h"
#include "file_manifest/detail/Failure.h"
#include "file_manifest/detail/FileText.h"
#include "file_manifest/detail/ManifestChecksum.h"
#include "qvfoundation_filesystem/operations.h"
#include "qvi18n/i18n.h"

namespace install::file_manifest {
namespace {

namespace pt = boost::property_tree;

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
  if (items.empty()) {
    return;
  }
  pt::ptree list;
  for (const Text& item : items) {
    list.push_back(pt::ptree::value_type(itemName, pt::ptree(convert(item))));
  }
  parent.push_back(pt::ptree::value_type(listName, std::move(list)));
}

// The folder part of a file path, for a sibling temporary file.
std::u16string folderOf(const std::u16string& path) {
  const std::size_t slash = path.rfind(u'/');
  if (slash == std::u16string::npos) {
    return u".";
  }
  return slash == 0 ? u"/" : path.substr(0, slash);
}

// Writes every byte; false with errno set when the system refuses.
bool writeAll(int fd, const std::string& content) {
  std::size_t written = 0;
  while (written < content.size()) {
    const ssize_t n = ::write(fd, content.data() + written, content.size() - written);
    if (n < 0 && errno == EINTR) {
      continue;
    }
    if (n < 0) {
      return false;
    }
    written += static_cast<std::size_t>(n);
  }
  return true;
}

}  // namespace

void FileManifestGenerator::generate(const FileManifest& manifest, const std::u16string& outputFolder) const {
  const std::u16string tempFolder = generateTempFile(manifest);
  try {
    generateFileManifestFile(tempFolder, outputFolder);
  } catch (...) {
    cleanupTempDir(tempFolder);
    throw;
  }
  cleanupTempDir(tempFolder);
}

std::u16string FileManifestGenerator::generateTempFile(const FileManifest& manifest) const {
  std::u16string folder;
  try {
    folder = getTempDir();
    pt::ptree inner;
    inner.push_back(pt::ptree::value_type(kReleaseElement, pt::ptree(getReleaseFamilyString(manifest))));
    inner.push_back(pt::ptree::value_type(kStatusElement, pt::ptree(textOf(statusTexts(), manifest.status, "status"))));
    inner.push_back(pt::ptree::value_type(kUpdateLevelElement, pt::ptree(std::to_string(manifest.updateLevel))));
    inner.push_back(pt::ptree::value_type(kChecksumElement, pt::ptree(kChecksumPlaceholder)));
    const auto toUtf8 = [](const std::u16string& text) { return fl::i18n::ustring_to_utf8(text); };
    const auto asStored = [](const std::string& text) { return text; };
    addList(inner, kAvailableProductsElement, kProductElement, manifest.availableProducts, toUtf8);
    addList(inner, kAvailableSupportPackagesElement, kSupportPackageElement, manifest.availableSupportPackages, toUtf8);
    addList(inner, kSupportPackageReleasesElement, kSupportPackageReleaseElement, manifest.supportPackageReleases,
            asStored);
    pt::ptree root;
    root.push_back(pt::ptree::value_type(kRootElement, std::move(inner)));

    createDir(folder);
    pt::write_xml(fl::i18n::ustring_to_utf8(detail::manifestPathIn(folder)), root, std::locale(),
                  pt::xml_writer_make_settings<std::string>(' ', 2, "utf-8"));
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

void FileManifestGenerator::generateFileManifestFile(const std::u16string& tempFolder,
                                                     const std::u16string& outputFolder) const {
  try {
    std::string text = detail::readFileText(detail::manifestPathIn(tempFolder));
    const std::uint32_t crc = getFileChecksum(text);
    const std::size_t placeholder = text.find(kChecksumPlaceholder);
    if (placeholder != std::string::npos) {
      text.replace(placeholder, std::strlen(kChecksumPlaceholder), detail::checksumText(crc));
    }
    createDir(outputFolder);
    writeFile(text, detail::manifestPathIn(outputFolder));
  } catch (const FileManifestException&) {
    throw;
  } catch (const std::exception& error) {
    detail::logAndThrow<FileManifestGenerateException>(kGenerateFailedMessage, error.what());
  }
}

void FileManifestGenerator::cleanupTempDir(const std::u16string& folder) const {
  try {
    if (fl::filesystem::exists(folder)) {
      fl::filesystem::remove_all(folder);
    }
  } catch (const std::exception& error) {
    // Clean-up never fails the run; the leftover folder is worth a record.
    detail::logger().log(kLogSeverity, "Failed to remove temporary folder due to: ", error.what());
  }
}

std::string FileManifestGenerator::getReleaseFamilyString(const FileManifest& manifest) const {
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
  // create_directory fails rather than reuse a folder that is already there, so a name taken by
  // someone else is never shared; a fresh name is tried instead.
  constexpr int kAttempts = 8;
  for (int attempt = 0; attempt < kAttempts; ++attempt) {
    const std::u16string folder = fl::filesystem::tmpnam(u"", u"", u"");
    if (fl::filesystem::create_directory(folder)) {
      return folder;
    }
  }
  throw std::runtime_error("No free temporary folder name");
}

void FileManifestGenerator::createDir(const std::u16string& folder) const {
  if (!fl::filesystem::exists(folder)) {
    fl::filesystem::create_directories(folder);
  }
}

void FileManifestGenerator::writeFile(const std::string& content, const std::u16string& path) const {
  // The text goes to a fresh sibling file first and then replaces the file by rename, so readers
  // see either the old file or the complete new one.
  const std::string nativePath = fl::i18n::ustring_to_utf8(path);
  const std::string partPath = fl::i18n::ustring_to_utf8(
      fl::filesystem::tmpnam(folderOf(path), u"." + std::u16string(kFileManifestFileName) + u".", u".part"));
  const int fd = ::open(partPath.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
  if (fd < 0) {
    throw std::runtime_error("Cannot open file: " + nativePath);
  }
  int failure = 0;
  if (!writeAll(fd, content) || ::fsync(fd) != 0) {
    failure = errno;
  }
  if (::close(fd) != 0 && failure == 0) {
    failure = errno;
  }
  if (failure == 0 && ::rename(partPath.c_str(), nativePath.c_str()) != 0) {
    failure = errno;
  }
  if (failure != 0) {
    ::unlink(partPath.c_str());
    throw std::runtime_error("Cannot write file: " + nativePath + ": " + std::strerror(failure));
  }
}

}  // namespace install::file_manifest
