/*
 * Rebuilds pathdef.kv from two sources: the folders an existing file already lists and those of
 * the product's own path entries. Both execute and undo go through one logging helper, which calls
 * generatePathDefFile to load the file-system bundle, gather and filter the folders, and write the
 * result. Errors of the virtual file system are logged by handleVfsException, whereas a failure to
 * load the bundle leaves as std::runtime_error.
 */
#include "registration/commands/GeneratePathDef.h"

#include <algorithm>
#include <iterator>
#include <memory>
#include <stdexcept>
#include <vector>

#include "registration/commands/detail/MicroServiceBundle.h"
#include "registration/commands/detail/StepLines.h"
#include "registration/commands/detail/VfsErrorText.h"
#include "qvflstoragevfs/File.h"
#include "qvflstoragevfs/Folder.h"
#include "qvinstall_cpputil/cpputil.h"
#include "qvkorvenstoragesystem/KorvenStorageSystem.h"
#include "qvsearch_path_pathdef_generator/PathdefGenerator.h"
#include "qvsearch_path_utilities/PathUtilities.h"

namespace registration::commands {
namespace {

namespace vfs = foundation::storage::vfs;
namespace paths = CalderWyn::PathManagement;

constexpr detail::StepTexts kGenerate{u"Generating pathdef.kv for ", u"Successfully generated pathdef.kv for "};
constexpr detail::StepTexts kRegenerate{u"Regenerating pathdef.kv for ", u"Successfully regenerated pathdef.kv for "};

// Catches virtual-file-system errors only. The std::runtime_error that loadVFSMicroServices throws
// does not match this handler and passes on to the caller of execute or undo.
void generateLogged(const GeneratePathDef& command, const registration::utility::Options& options,
                    const detail::StepTexts& texts) {
  try {
    detail::runBetweenStepLines(detail::logTo(command), texts, options.getKORVENRoot(),
                                [&command] { command.generatePathDefFile(); });
  } catch (const vfs::Exception& error) {
    command.handleVfsException(error);
  }
}

}  // namespace

GeneratePathDef::GeneratePathDef(const registration::utility::Options& options) : m_options(options) {}

GeneratePathDef::~GeneratePathDef() = default;

void GeneratePathDef::execute() const { generateLogged(*this, m_options, kGenerate); }

void GeneratePathDef::undo() const { generateLogged(*this, m_options, kRegenerate); }

void GeneratePathDef::generatePathDefFile() const {
  // Comes first because the file and folder objects used below work through the virtual file
  // system that this bundle provides.
  loadVFSMicroServices();
  const std::shared_ptr<paths::PathdefGenerator> generator = paths::CreatePathdefGenerator(getKorvenRoot());
  const vfs::File pathdef = generator->getPathdefFile();
  const std::vector<std::unique_ptr<paths::PathEntry>> entries = generator->getPathEntries();

  // The generator's messages about what it read are not reported.
  paths::Diagnostics pathdefDiagnostics;
  paths::Diagnostics entryDiagnostics;
  std::vector<vfs::AbsoluteIRI> folders;
  // Without an existing file the list starts empty and the result comes from the path entries
  // alone.
  if (pathdef.fileExists()) {
    folders = generator->readFoldersFromPathdef(pathdef, pathdefDiagnostics);
  }
  // The generator receives a pointer to the owning pointers and a count, so the entries remain
  // owned by the local vector.
  std::vector<vfs::AbsoluteIRI> entryFolders =
      generator->getFoldersFromEntries(entries.data(), entries.size(), entryDiagnostics);
  // Entry folders go behind those read from the file, so folders already listed keep their place
  // at the front of the search path.
  folders.insert(folders.end(), std::make_move_iterator(entryFolders.begin()),
                 std::make_move_iterator(entryFolders.end()));

  // Duplicates go before the existence test, so each folder is looked up once. If the file lists A
  // and B, the entries give B and C, and C does not exist, then A and B are written.
  paths::RemoveDuplicateIris(folders);
  const vfs::StorageSystemReference storage = CalderWyn::KorvenStorageSystem::GetStorageSystemReference();
  std::erase_if(folders,
                [&storage](const vfs::AbsoluteIRI& folder) { return !vfs::Folder(folder, storage).folderExists(); });

  generator->prepareFolders(folders);
  generator->writePathdef(folders, pathdef, false);
}

vfs::CanonicalAbsoluteIRI GeneratePathDef::getKorvenRoot() const {
  return vfs::CanonicalAbsoluteIRI(paths::GetIRIFromString(m_options.getKORVENRoot()), u"");
}

void GeneratePathDef::handleVfsException(const vfs::Exception& error) const {
  const std::u16string location = paths::GetStringFromIRI(error.getLocation());
  log_message(u"Failed to generate pathdef.kv for " + m_options.getKORVENRoot() + u". Error: ");
  log_message(detail::vfsErrorText(error.getErrorCode(), location));
}

void GeneratePathDef::log_message(const std::u16string& message) const {
  install::cpputil::logger::append_message(message);
}

void GeneratePathDef::loadVFSMicroServices() const {
  try {
    detail::installAndStartMicroServiceBundle(m_options, u"vfs");
  } catch (const std::exception& error) {
    // Rethrown as a plain std::runtime_error that keeps only the text, so callers see one
    // exception type whatever the bundle start threw.
    throw std::runtime_error(error.what());
  }
}

}  // namespace registration::commands
