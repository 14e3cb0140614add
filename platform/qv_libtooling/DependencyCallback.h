#pragma once

#include "qv_libtooling/qvqv_libtooling_export.h"

#include <functional>
#include <set>
#include <string>
#include <vector>

#include <clang/Lex/PPCallbacks.h>

namespace clang {
class Preprocessor;
}  // namespace clang

namespace qv_libtooling {

/// Preprocessor callbacks that collect the files a translation unit reads and, at the end of the main file,
/// write them as a make dependency file "target: source headers...".
///
/// Lists what the compiler's own dependency files list: every file entered or skipped by an include, and the files
/// `__has_include`, `__has_embed` and `#embed` find. Headers are named as the preprocessor opened them, as the
/// compiler run in the compile command's directory names them, then made to name the same file from the folder the
/// process started in (a given source name is taken as it is). Several translation units of one process that write one
/// dependency file (a source with several compile commands) write the union of what they read, in first-seen order.
/// Made on the heap and handed to the preprocessor (`addPPCallbacks`), which owns it. An empty dependency file path
/// writes nothing; a translation unit with errors leaves the file as it was; a written file's time stamp always moves,
/// as a compiler's does (unchanged text is only touched); a file that cannot be written is reported as an error of the
/// translation unit.
class QVQV_LIBTOOLING_EXPORT DependencyCallback : public clang::PPCallbacks {
 public:
  /// Receives one log text (a complete line) per event worth logging.
  using LogFunction = std::function<void(const std::string&)>;

  /// Callbacks for `preprocessor`; `source` names the main file in the rule (the main file's own name when
  /// empty), `target` the rule's target (the source when empty).
  DependencyCallback(clang::Preprocessor& preprocessor, std::string source, std::string target,
                     std::string dependencyFile, LogFunction log);

  void FileChanged(clang::SourceLocation location, FileChangeReason reason, clang::SrcMgr::CharacteristicKind kind,
                   clang::FileID previous) override;
  void FileSkipped(const clang::FileEntryRef& skippedFile, const clang::Token& filenameToken,
                   clang::SrcMgr::CharacteristicKind kind) override;
  void HasInclude(clang::SourceLocation location, llvm::StringRef fileName, bool isAngled,
                  clang::OptionalFileEntryRef file, clang::SrcMgr::CharacteristicKind kind) override;
  void HasEmbed(clang::SourceLocation location, llvm::StringRef fileName, bool isAngled,
                clang::OptionalFileEntryRef file) override;
  void EmbedDirective(clang::SourceLocation hashLocation, llvm::StringRef fileName, bool isAngled,
                      clang::OptionalFileEntryRef file, const clang::LexEmbedParametersResult& parameters) override;
  void EndOfMainFile() override;

 private:
  void addHeader(llvm::StringRef name);
  void addFoundFile(clang::OptionalFileEntryRef file);

  clang::Preprocessor& preprocessor_;
  std::string source_;
  std::string target_;
  std::string dependencyFile_;
  LogFunction log_;
  std::vector<std::string> headers_;
  std::set<std::string> seenHeaders_;
  std::string baseFolder_;
};

}  // namespace qv_libtooling
