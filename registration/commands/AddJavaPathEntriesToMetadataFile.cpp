/*
 * Merges the class-path entries listed in the jcp files below the support-package root into the
 * Java class-path list. A run finds the files, reads them into one sorted set, reads what the list
 * already holds, and appends only the difference. Because both sides are sets with the same
 * ordering and entries are brought to native form first, a repeated entry is dropped by plain
 * string comparison. A file that cannot be read is logged and counts as empty, so the remaining
 * files still contribute.
 */
#include "registration/commands/AddJavaPathEntriesToMetadataFile.h"

#include <algorithm>
#include <boost/algorithm/string/replace.hpp>
#include <iterator>
#include <optional>
#include <sstream>

#include "registration/commands/detail/FailureLog.h"
#include "registration/commands/detail/JavaClassPathFile.h"
#include "registration/commands/detail/MetadataFile.h"
#include "registration/commands/detail/PathListFiles.h"
#include "qvfoundation_filesystem/operations.h"
#include "qvi18n/i18n.h"
#include "qvinstall_cpputil/cpputil.h"

namespace registration::commands {

namespace fs = fl::filesystem;

AddJavaPathEntriesToMetadataFile::AddJavaPathEntriesToMetadataFile(const registration::utility::Options& options)
    : m_options(options) {}

AddJavaPathEntriesToMetadataFile::~AddJavaPathEntriesToMetadataFile() = default;

void AddJavaPathEntriesToMetadataFile::execute() const { run(); }

void AddJavaPathEntriesToMetadataFile::undo() const { run(); }

void AddJavaPathEntriesToMetadataFile::run() const {
  detail::runLoggingFailure([this] { addJavaPathEntriesToMetadataFile(); }, detail::logTo(*this),
                            u"Unable to add java path entries to metadata file");
}

void AddJavaPathEntriesToMetadataFile::addJavaPathEntriesToMetadataFile() const {
  const fs::upath root(m_options.getSupportPackageRoot());
  const FileSet files = getAllJcpFiles(root);
  const EntrySet entries = readAllJcpFiles(files);
  // The present entries must be read before anything is written, since they decide what is new.
  const EntrySet present = getPathEntriesFromMetadataFile(root);
  const EntrySet fresh = filterPathEntriesAlreadyPresentInMetadataFile(entries, present);
  writePathEntriesToFile(root, fresh);
}

void AddJavaPathEntriesToMetadataFile::log_message(const std::u16string& message) const {
  install::cpputil::logger::append_message(message);
}

void AddJavaPathEntriesToMetadataFile::writePathEntriesToFile(const fs::upath& root, const EntrySet& entries) const {
  // When every entry is already listed, the file is not opened for writing, so repeated runs leave
  // it alone.
  if (entries.empty()) {
    return;
  }
  log_message(u"Adding java path entries to metadata file");
  // The helper takes a vector; copying from the set keeps the sorted order, so new lines follow
  // the old ones in code-unit order.
  detail::writeJavaClassPathFile(root, std::vector<std::u16string>(entries.begin(), entries.end()),
                                 detail::MetadataFileWriter::Start::WithCurrentContents, detail::logTo(*this),
                                 u"Error writing to javaClassPath");
  log_message(u"Successfully added java path entries to metadata file");
}

AddJavaPathEntriesToMetadataFile::FileSet AddJavaPathEntriesToMetadataFile::getAllJcpFiles(
    const fs::upath& root) const {
  return detail::findFilesWithExtension(root, u"jcp", u"Error getting all JCP files", detail::logTo(*this));
}

AddJavaPathEntriesToMetadataFile::EntrySet AddJavaPathEntriesToMetadataFile::readJcpFile(const fs::upath& file) const {
  const std::optional<std::string> text = detail::readInputFile(file);
  if (!text) {
    log_message(u"Unable to open jcp file: " + file.string());
    return {};
  }
  std::istringstream in(*text);
  const std::string root = fl::i18n::ustring_to_utf8(m_options.getSupportPackageRoot());
  EntrySet entries;
  for (std::string entry : detail::readEntryLines(in, '#')) {
    // The placeholder is replaced while the text is still UTF-8, which is why the root was
    // converted to UTF-8 above. With root /opt/sp, $korvenroot/java/a.jar becomes
    // /opt/sp/java/a.jar.
    boost::algorithm::replace_all(entry, "$korvenroot", root);
    // The later comparison with the present entries is exact, so one path spelled in two ways
    // would count as two entries; the native form evens out such differences.
    entries.insert(fs::detail::make_native_form(fl::i18n::utf8_to_ustring(entry), true));
  }
  return entries;
}

AddJavaPathEntriesToMetadataFile::EntrySet AddJavaPathEntriesToMetadataFile::readAllJcpFiles(
    const FileSet& files) const {
  EntrySet entries;
  for (const fs::upath& file : files) {
    // Merge moves over only entries not yet in the set; duplicates stay behind in the temporary
    // and vanish with it.
    entries.merge(readJcpFile(file));
  }
  return entries;
}

AddJavaPathEntriesToMetadataFile::EntrySet AddJavaPathEntriesToMetadataFile::getPathEntriesFromMetadataFile(
    const fs::upath& root) const {
  const fs::upath file = detail::metadataFilePath(root, detail::kJavaClassPathName);
  // Without a list there is nothing to compare with, so every entry read counts as new.
  if (!fs::exists(file)) {
    return {};
  }
  const std::optional<std::string> text = detail::readInputFile(file);
  if (!text) {
    log_message(u"Unable to open javaClassPath file: " + file.string());
    return {};
  }
  std::istringstream in(*text);
  return detail::readJavaClassPathEntries(in);
}

AddJavaPathEntriesToMetadataFile::EntrySet
AddJavaPathEntriesToMetadataFile::filterPathEntriesAlreadyPresentInMetadataFile(const EntrySet& entries,
                                                                                const EntrySet& present) const {
  EntrySet fresh;
  // This needs both ranges sorted by the same order, which the two sets guarantee. For entries {a,
  // b, c} and present {b, d} the result is {a, c}; d is ignored because only the first range
  // supplies results.
  std::set_difference(entries.begin(), entries.end(), present.begin(), present.end(),
                      std::inserter(fresh, fresh.end()));
  return fresh;
}

}  // namespace registration::commands
