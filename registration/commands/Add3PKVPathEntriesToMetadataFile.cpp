/*
 * Appends folders of the installed instruction sets to the search-folder list below the
 * support-package root. A run first asks the instruction-set utility for the folders, then hands
 * the list to the writer, which turns each existing folder into a root-relative line with forward
 * slashes. Failures are caught at three levels: while gathering, for a single entry, and around
 * the whole run, so each costs as little of the result as possible. Undo takes the same path as
 * execute and takes no lines out.
 */
#include "registration/commands/Add3PKVPathEntriesToMetadataFile.h"

#include <algorithm>

#include "registration/commands/detail/FailureLog.h"
#include "registration/commands/detail/InstrSetEntries.h"
#include "registration/commands/detail/InstrSetUtils.h"
#include "registration/commands/detail/MetadataFile.h"
#include "qvfoundation_filesystem/operations.h"
#include "qvi18n/i18n.h"
#include "qvinstall_cpputil/cpputil.h"

namespace registration::commands {

Add3PKVPathEntriesToMetadataFile::Add3PKVPathEntriesToMetadataFile(const registration::utility::Options& options)
    : m_options(options) {}

Add3PKVPathEntriesToMetadataFile::~Add3PKVPathEntriesToMetadataFile() = default;

void Add3PKVPathEntriesToMetadataFile::execute() const { run(); }

void Add3PKVPathEntriesToMetadataFile::undo() const { run(); }

void Add3PKVPathEntriesToMetadataFile::run() const {
  detail::runLoggingFailure([this] { add3PKVPathEntriesToMetadataFile(); }, detail::logTo(*this),
                            u"Unable to add 3P path entries to metadata file");
}

void Add3PKVPathEntriesToMetadataFile::add3PKVPathEntriesToMetadataFile() const {
  const std::u16string root = m_options.getSupportPackageRoot();
  const std::vector<std::u16string> entries = getAll3pPathEntriesFromInstrSetMap(root);
  write3pKVPathEntriesToFile(root, entries);
}

void Add3PKVPathEntriesToMetadataFile::log_message(const std::u16string& message) const {
  install::cpputil::logger::append_message(message);
}

void Add3PKVPathEntriesToMetadataFile::write3pKVPathEntriesToFile(const std::u16string& root,
                                                                  const std::vector<std::u16string>& entries) const {
  namespace fs = fl::filesystem;
  // With nothing gathered, the list is neither created nor touched and no progress message
  // appears.
  if (entries.empty()) {
    return;
  }
  log_message(u"Adding 3P path entries to metadata file");
  const fs::upath rootPath(root);
  const fs::upath file = detail::metadataFilePath(rootPath, detail::kSearchFoldersName);
  // Lines already in the list are kept. AddKVPathEntriesToMetadataFile starts the same file empty,
  // so it has to run before this command, or the lines added here are lost.
  detail::MetadataFileWriter writer(file, fs::exists(file) ? detail::MetadataFileWriter::Start::WithCurrentContents
                                                           : detail::MetadataFileWriter::Start::Empty);
  for (const std::u16string& entry : entries) {
    // The try sits inside the loop so that one entry that cannot be checked, converted or written
    // loses only its own line.
    try {
      if (!fs::exists(entry)) {
        continue;
      }
      // With root /opt/sp, the entry /opt/sp/tools/lib is written as tools/lib.
      std::string line = fl::i18n::ustring_to_utf8(fs::relative(fs::upath(entry), rootPath).string());
      std::replace(line.begin(), line.end(), '\\', '/');
      writer.write(line + "\n");
    } catch (const std::exception& error) {
      detail::logFailure(detail::logTo(*this), u"Error writing to ssiSearchFolders", error);
    }
  }
  writer.commit();
  log_message(u"Successfully added 3P path entries to metadata file");
}

std::vector<std::u16string> Add3PKVPathEntriesToMetadataFile::getAll3pPathEntriesFromInstrSetMap(
    const std::u16string& root) const {
  std::vector<std::u16string> entries;
  try {
    const auto utils = getInstrSetPostInstallUtilsInstance();
    detail::appendExpandedInstrSetPaths(utils->getInstrSetRootToComponentMap(root),
                                        &install::cppinstrset::InstrSet::get_KorvenPaths, entries);
  } catch (const std::exception& error) {
    // The failure ends here, so the caller still writes whatever entries were collected before it.
    detail::logFailure(detail::logTo(*this), u"Error getting KORVEN path entries from Instruction Set files", error);
  }
  return entries;
}

std::unique_ptr<install::cppinstrset::InstrSetPostInstallUtils>
Add3PKVPathEntriesToMetadataFile::getInstrSetPostInstallUtilsInstance() const {
  return detail::makeInstrSetPostInstallUtils();
}

}  // namespace registration::commands
