/*
 * Rebuilds the Java class-path list from the installed instruction sets. The run reads the map of
 * instruction sets, expands their class-path entries into a list and passes that list to the
 * shared class-path writer. The map is read only once and handed on, so the expansion step can be
 * overridden or called by itself with another map. Undo performs the same rebuild as execute.
 */
#include "registration/commands/Add3pJavaPathEntriesToMetadataFile.h"

#include "registration/commands/detail/FailureLog.h"
#include "registration/commands/detail/InstrSetEntries.h"
#include "registration/commands/detail/InstrSetUtils.h"
#include "registration/commands/detail/JavaClassPathFile.h"
#include "registration/commands/detail/MetadataFile.h"
#include "qvinstall_cpputil/cpputil.h"

namespace registration::commands {

Add3pJavaPathEntriesToMetadataFile::Add3pJavaPathEntriesToMetadataFile(const registration::utility::Options& options)
    : m_options(options) {}

Add3pJavaPathEntriesToMetadataFile::~Add3pJavaPathEntriesToMetadataFile() = default;

void Add3pJavaPathEntriesToMetadataFile::execute() const { run(); }

void Add3pJavaPathEntriesToMetadataFile::undo() const { run(); }

void Add3pJavaPathEntriesToMetadataFile::run() const {
  detail::runLoggingFailure([this] { add3pJavaPathEntriesToMetadataFile(); }, detail::logTo(*this),
                            u"Unable to add 3p java path entries to metadata file");
}

void Add3pJavaPathEntriesToMetadataFile::add3pJavaPathEntriesToMetadataFile() const {
  const std::u16string root = m_options.getSupportPackageRoot();
  // These two calls lie outside the try of getJavaClassPathsFromInstrSetMap, so a failure here
  // ends the run through the handler in run, before the list is touched.
  const auto utils = getInstrSetPostInstallUtilsInstance();
  const auto sets = utils->getInstrSetRootToComponentMap(root);
  const std::vector<std::u16string> entries = getJavaClassPathsFromInstrSetMap(sets);
  writePathEntriesToFile(root, entries);
}

void Add3pJavaPathEntriesToMetadataFile::log_message(const std::u16string& message) const {
  install::cpputil::logger::append_message(message);
}

void Add3pJavaPathEntriesToMetadataFile::writePathEntriesToFile(const std::u16string& root,
                                                                const std::vector<std::u16string>& entries) const {
  // An empty list leaves an existing file as it is; only a non-empty one replaces it.
  if (entries.empty()) {
    return;
  }
  log_message(u"Adding 3p java path entries to metadata file");
  // Starting empty drops every earlier line, including those AddJavaPathEntriesToMetadataFile
  // appended to the same file, so that command has to come after this one.
  detail::writeJavaClassPathFile(fl::filesystem::upath(root), entries, detail::MetadataFileWriter::Start::Empty,
                                 detail::logTo(*this), u"Error writing to 3p javaClassPath");
  log_message(u"Successfully added 3p java path entries to metadata file");
}

std::vector<std::u16string> Add3pJavaPathEntriesToMetadataFile::getJavaClassPathsFromInstrSetMap(
    const install::cppinstrset::InstrSetPostInstallUtils::InstrSetMap& sets) const {
  std::vector<std::u16string> entries;
  try {
    detail::appendExpandedInstrSetPaths(sets, &install::cppinstrset::InstrSet::get_JavaClassPaths, entries);
  } catch (const std::exception& error) {
    // Entries expanded before the failure are still returned and will replace the old list.
    detail::logFailure(detail::logTo(*this), u"Error getting 3p javaClassPath from Instruction set map", error);
  }
  return entries;
}

std::unique_ptr<install::cppinstrset::InstrSetPostInstallUtils>
Add3pJavaPathEntriesToMetadataFile::getInstrSetPostInstallUtilsInstance() const {
  return detail::makeInstrSetPostInstallUtils();
}

}  // namespace registration::commands
