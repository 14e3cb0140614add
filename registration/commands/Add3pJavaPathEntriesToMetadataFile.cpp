#include "commands/Add3pJavaPathEntriesToMetadataFile.h"

#include "commands/detail/FailureLog.h"
#include "commands/detail/InstrSetTokens.h"
#include "commands/detail/InstrSetUtils.h"
#include "commands/detail/MetadataFile.h"
#include "qvfoundation_filesystem/operations.h"
#include "qvi18n/i18n.h"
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
  namespace fs = fl::filesystem;
  if (entries.empty()) {
    return;
  }
  log_message(u"Adding 3p java path entries to metadata file");
  detail::MetadataFileWriter writer(detail::metadataFilePath(fs::upath(root), detail::kJavaClassPathName),
                                    detail::MetadataFileWriter::Start::Empty);
  writer.write(detail::kMetadataFileHeader);
  for (const std::u16string& entry : entries) {
    try {
      if (fs::exists(entry)) {
        writer.write(fl::i18n::ustring_to_utf8(entry) + "\n");
      }
    } catch (const std::exception& error) {
      detail::logFailure(detail::logTo(*this), u"Error writing to 3p javaClassPath", error);
    }
  }
  writer.commit();
  log_message(u"Successfully added 3p java path entries to metadata file");
}

std::vector<std::u16string> Add3pJavaPathEntriesToMetadataFile::getJavaClassPathsFromInstrSetMap(
    const install::cppinstrset::InstrSetPostInstallUtils::InstrSetMap& sets) const {
  std::vector<std::u16string> entries;
  try {
    for (const auto& [setRoot, set] : sets) {
      for (const std::string& entry : set->get_JavaClassPaths()) {
        entries.push_back(fl::i18n::utf8_to_ustring(detail::expandInstrSetTokens(entry, setRoot)));
      }
    }
  } catch (const std::exception& error) {
    detail::logFailure(detail::logTo(*this), u"Error getting 3p javaClassPath from Instruction set map", error);
  }
  return entries;
}

std::unique_ptr<install::cppinstrset::InstrSetPostInstallUtils>
Add3pJavaPathEntriesToMetadataFile::getInstrSetPostInstallUtilsInstance() const {
  return detail::makeInstrSetPostInstallUtils();
}

}  // namespace registration::commands
