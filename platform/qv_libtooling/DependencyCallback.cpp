#include "qv_libtooling/DependencyCallback.h"

#include <clang/Basic/Diagnostic.h>
#include <clang/Basic/FileManager.h>
#include <clang/Basic/SourceManager.h>
#include <clang/Lex/Preprocessor.h>
#include <llvm/Support/Path.h>

#include "qv_libtooling/detail/LaunchFolder.h"
#include "qv_libtooling/detail/ListedPrerequisites.h"
#include "qv_libtooling/detail/MakeRule.h"
#include "support/EscapeControlCharacters.h"
#include "support/SafeFileWriter.h"

namespace qv_libtooling {
namespace {

// The folder relative names are opened from: the -working-directory of the command, else the compile command's
// directory, where the tool runs the translation unit.
std::string baseFolderOf(clang::FileManager& fileManager) {
  llvm::SmallString<256> folder(".");
  if (!fileManager.makeAbsolutePath(folder)) {
    return {};
  }
  llvm::sys::path::remove_dots(folder);
  return folder.str().str();
}

}  // namespace

DependencyCallback::DependencyCallback(clang::Preprocessor& preprocessor, std::string source, std::string target,
                                       std::string dependencyFile, LogFunction log)
    : preprocessor_(preprocessor),
      source_(std::move(source)),
      target_(std::move(target)),
      dependencyFile_(std::move(dependencyFile)),
      log_(std::move(log)),
      baseFolder_(baseFolderOf(preprocessor.getFileManager())) {}

void DependencyCallback::FileChanged(clang::SourceLocation location, FileChangeReason reason,
                                     clang::SrcMgr::CharacteristicKind /*kind*/, clang::FileID /*previous*/) {
  if (reason != EnterFile) {
    return;
  }
  const clang::SourceManager& sourceManager = preprocessor_.getSourceManager();
  const clang::FileID file = sourceManager.getFileID(sourceManager.getExpansionLoc(location));
  if (file == sourceManager.getMainFileID()) {
    return;
  }
  // <built-in>, <command line> and other buffers without a file have no name here.
  if (const std::optional<llvm::StringRef> name = sourceManager.getNonBuiltinFilenameForID(file)) {
    addHeader(*name);
  }
}

void DependencyCallback::FileSkipped(const clang::FileEntryRef& skippedFile, const clang::Token& /*filenameToken*/,
                                     clang::SrcMgr::CharacteristicKind /*kind*/) {
  addHeader(skippedFile.getName());
}

void DependencyCallback::HasInclude(clang::SourceLocation /*location*/, llvm::StringRef /*fileName*/, bool /*isAngled*/,
                                    clang::OptionalFileEntryRef file, clang::SrcMgr::CharacteristicKind /*kind*/) {
  addFoundFile(file);
}

void DependencyCallback::HasEmbed(clang::SourceLocation /*location*/, llvm::StringRef /*fileName*/, bool /*isAngled*/,
                                  clang::OptionalFileEntryRef file) {
  addFoundFile(file);
}

void DependencyCallback::EmbedDirective(clang::SourceLocation /*hashLocation*/, llvm::StringRef /*fileName*/,
                                        bool /*isAngled*/, clang::OptionalFileEntryRef file,
                                        const clang::LexEmbedParametersResult& /*parameters*/) {
  addFoundFile(file);
}

void DependencyCallback::addFoundFile(clang::OptionalFileEntryRef file) {
  // A file that was not found is no prerequisite: creating it does not change the result of the test.
  if (file) {
    addHeader(file->getName());
  }
}

void DependencyCallback::addHeader(llvm::StringRef name) {
  // Spelled as the preprocessor opened the file, as the compiler's own dependency files do: tidying the name
  // lexically would collapse ".." across symbolic links and name files that do not exist.
  std::string header = detail::nameFromLaunchFolder(baseFolder_, llvm::sys::path::remove_leading_dotslash(name).str());
  if (seenHeaders_.insert(header).second) {
    headers_.push_back(std::move(header));
  }
}

void DependencyCallback::EndOfMainFile() {
  if (dependencyFile_.empty()) {
    return;
  }
  // A translation unit that failed leaves the previous dependency file as it was.
  const clang::DiagnosticConsumer* diagnosticConsumer = preprocessor_.getDiagnostics().getClient();
  if (diagnosticConsumer != nullptr && diagnosticConsumer->getNumErrors() != 0) {
    return;
  }
  std::string source = source_;
  if (source.empty()) {
    const clang::SourceManager& sourceManager = preprocessor_.getSourceManager();
    if (const clang::OptionalFileEntryRef main = sourceManager.getFileEntryRefForID(sourceManager.getMainFileID())) {
      source = detail::nameFromLaunchFolder(baseFolder_, main->getName().str());
    }
  }
  std::vector<std::string> names;
  names.reserve(headers_.size() + 1);
  if (!source.empty()) {
    names.push_back(source);
  }
  names.insert(names.end(), headers_.begin(), headers_.end());
  const std::vector<std::string> prerequisites = detail::addListedPrerequisites(dependencyFile_, names);
  const std::string& target = target_.empty() ? source : target_;
  // The dependency file is a target of the build rule, whose time stamp must move; unchanged text is only touched.
  if (support::writeFileSafely(dependencyFile_, detail::formatMakeRule(target, prerequisites),
                               support::WhenUnchanged::Touch)) {
    // An error of the translation unit, so the run that asked for the file fails instead of leaving it out.
    clang::DiagnosticsEngine& diagnostics = preprocessor_.getDiagnostics();
    diagnostics.Report(
        diagnostics.getCustomDiagID(clang::DiagnosticsEngine::Error, "unable to write dependency file '%0'"))
        << support::escapeControlCharacters(dependencyFile_);
    return;
  }
  if (log_) {
    log_("wrote dependency file " + support::escapeControlCharacters(dependencyFile_) + " with " +
         std::to_string(prerequisites.size()) + " prerequisites\n");
  }
}

}  // namespace qv_libtooling
