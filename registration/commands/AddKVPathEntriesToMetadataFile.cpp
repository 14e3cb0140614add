/*
 * Builds the search-folder list afresh from the phl files below the support-package root. A run
 * finds the files, unites their entries in one sorted set, and writes those that stay below the
 * root and exist there. Since the set removes duplicates and the file starts empty, running again
 * over the same folders gives the same list, and undo is simply another rebuild. Lines other
 * commands added to this file do not survive a run.
 */
#include "registration/commands/AddKVPathEntriesToMetadataFile.h"

#include <optional>
#include <sstream>

#include "registration/commands/detail/FailureLog.h"
#include "registration/commands/detail/MetadataFile.h"
#include "registration/commands/detail/PathListFiles.h"
#include "qvfoundation_filesystem/operations.h"
#include "qvi18n/i18n.h"
#include "qvinstall_cpputil/cpputil.h"

namespace registration::commands {

namespace fs = fl::filesystem;

AddKVPathEntriesToMetadataFile::AddKVPathEntriesToMetadataFile(const registration::utility::Options& options)
    : m_options(options) {}

AddKVPathEntriesToMetadataFile::~AddKVPathEntriesToMetadataFile() = default;

void AddKVPathEntriesToMetadataFile::execute() const { run(); }

void AddKVPathEntriesToMetadataFile::undo() const { run(); }

void AddKVPathEntriesToMetadataFile::run() const {
  detail::runLoggingFailure(
      [this] {
        log_message(u"Adding path entries to metadata file");
        addKVPathEntriesToMetadataFile();
        // Reached only when no exception left the call above. Entries skipped or logged one by one
        // do not prevent this message.
        log_message(u"Successfully added path entries to metadata file");
      },
      detail::logTo(*this), u"Unable to add path entries to metadata file");
}

void AddKVPathEntriesToMetadataFile::addKVPathEntriesToMetadataFile() const {
  const fs::upath root(m_options.getSupportPackageRoot());
  const FileSet files = getAllPhlFiles(root);
  const EntrySet entries = readAllPhlFiles(files);
  // There is no early return for an empty set: when no phl file lists a folder, the list is still
  // rewritten, without entries.
  writePathEntriesToFile(root, entries);
}

void AddKVPathEntriesToMetadataFile::log_message(const std::u16string& message) const {
  install::cpputil::logger::append_message(message);
}

void AddKVPathEntriesToMetadataFile::writePathEntriesToFile(const fs::upath& root, const EntrySet& entries) const {
  // The new file replaces the old one whole, so the old one need not be removed first.
  detail::MetadataFileWriter writer(detail::metadataFilePath(root, detail::kSearchFoldersName),
                                    detail::MetadataFileWriter::Start::Empty);
  for (const std::u16string& entry : entries) {
    try {
      // This comes before the existence check because an entry such as ../other, joined to the
      // root, could name a real folder outside it.
      if (!detail::staysBelowRoot(entry)) {
        log_message(u"Skipping search path entry outside the support package root: " + entry);
        continue;
      }
      // The joined path serves only for the check. The line written is the entry as read, still
      // relative to the root.
      if (fs::exists(root / entry)) {
        writer.write(fl::i18n::ustring_to_utf8(entry) + "\n");
      }
    } catch (const std::exception& error) {
      detail::logFailure(detail::logTo(*this), u"Error writing to ssiSearchFolders", error);
    }
  }
  writer.commit();
}

AddKVPathEntriesToMetadataFile::FileSet AddKVPathEntriesToMetadataFile::getAllPhlFiles(const fs::upath& root) const {
  return detail::findFilesWithExtension(root, u"phl", u"Error getting all PHL files", detail::logTo(*this));
}

AddKVPathEntriesToMetadataFile::EntrySet AddKVPathEntriesToMetadataFile::readPhlFile(const fs::upath& file) const {
  const std::optional<std::string> text = detail::readInputFile(file);
  // An unreadable file contributes nothing, and the run goes on with the others.
  if (!text) {
    log_message(u"Unable to open phl file: " + file.string());
    return {};
  }
  std::istringstream in(*text);
  EntrySet entries;
  // Lines are filtered with '%' here, whereas the jcp reader passes '#'; the two formats are not
  // interchangeable.
  for (const std::string& entry : detail::readEntryLines(in, '%')) {
    entries.insert(fl::i18n::utf8_to_ustring(entry));
  }
  return entries;
}

AddKVPathEntriesToMetadataFile::EntrySet AddKVPathEntriesToMetadataFile::readAllPhlFiles(const FileSet& files) const {
  EntrySet entries;
  for (const fs::upath& file : files) {
    entries.merge(readPhlFile(file));
  }
  return entries;
}

}  // namespace registration::commands
