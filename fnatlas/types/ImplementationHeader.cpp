/*
 * Finds the file that generated code has to include to see the body of a template, an inline
 * function or a class. The two public functions choose what to search, a template rather than the
 * declaration it wraps, and hand it to findImplementationHeader together with the declaration that
 * errors are reported at. The search walks the redeclarations from newest to oldest, takes the
 * first definition with a valid position and lets headerAt decide whether another file includes
 * it. If that gives no header, reportMissingHeader raises the fatal error.
 */
#include "fnatlas/types/ImplementationHeader.h"

#include <clang/AST/ASTContext.h>
#include <clang/AST/DeclCXX.h>
#include <clang/AST/DeclTemplate.h>
#include <clang/Basic/SourceManager.h>
#include <llvm/Support/Path.h>
#include <llvm/Support/raw_ostream.h>

#include <optional>
#include <sstream>

#include "fnatlas/base/ReportError.h"
#include "fnatlas/types/ForwardDeclaration.h"
#include "qv_libtooling/SourceLocation.h"

namespace fnatlas {
namespace {

// The definition test of each declaration kind whose redeclarations are searched.
bool isDefinition(const clang::FunctionDecl& function) { return function.isThisDeclarationADefinition(); }
// A template is a definition when the declaration it wraps has a body. Each overload asks about
// this one declaration, not about the whole redeclaration chain; otherwise the file of a mere
// prototype could be taken for the header.
bool isDefinition(const clang::FunctionTemplateDecl& functionTemplate) {
  return functionTemplate.getTemplatedDecl()->isThisDeclarationADefinition();
}
bool isDefinition(const clang::CXXRecordDecl& record) { return record.isCompleteDefinition(); }
bool isDefinition(const clang::ClassTemplateDecl& classTemplate) {
  return classTemplate.getTemplatedDecl()->isCompleteDefinition();
}

// Where the declaration's name was written; none when that is invalid.
std::optional<clang::SourceLocation> namePosition(const clang::Decl& declaration,
                                                  const clang::SourceManager& sourceManager) {
  clang::SourceLocation position = declaration.getLocation();
  // A name that comes out of a macro counts where its characters were spelled: in the invoking
  // file when it was a macro argument, in the macro's own file when the macro body contains it.
  if (position.isMacroID()) {
    position = sourceManager.getSpellingLoc(position);
  }
  if (position.isInvalid()) {
    return std::nullopt;
  }
  return position;
}

// The header holding the position, or none when the position lies in a file that no other file includes.
std::optional<std::string> headerAt(clang::SourceLocation position, const clang::SourceManager& sourceManager) {
  // Presumed locations follow #line directives, so the reported name can differ from that of the
  // file actually read.
  const clang::PresumedLoc presumed = sourceManager.getPresumedLoc(position);
  const bool hasPresumedFile = presumed.isValid() && presumed.getFilename() != nullptr && *presumed.getFilename();
  std::string header;
  if (hasPresumedFile && presumed.getIncludeLoc().isValid()) {
    header = presumed.getFilename();
  } else if (sourceManager.getIncludeLoc(sourceManager.getFileID(position)).isInvalid()) {
    // No include position on either the presumed or the physical side: this is a file such as the
    // main source, which generated code cannot reach by including it.
    return std::nullopt;
  } else {
    header = hasPresumedFile ? std::string(presumed.getFilename()) : sourceManager.getFilename(position).str();
  }
  // On Windows backslashes become forward slashes; on other platforms the path stays unchanged.
  return llvm::sys::path::convert_to_slash(header, llvm::sys::path::Style::native);
}

// The name comes from what was searched, which may be a template, while the error position comes
// from the function or class the caller asked about.
template <class Decl>
[[noreturn]] void reportMissingHeader(const Decl& searched, const clang::Decl& reportedAt) {
  const clang::ASTContext& context = reportedAt.getASTContext();
  const clang::SourceManager& sourceManager = context.getSourceManager();
  std::string name;
  llvm::raw_string_ostream nameStream(name);
  searched.getNameForDiagnostic(nameStream, context.getPrintingPolicy(), /*Qualified=*/true);
  nameStream.flush();

  std::ostringstream message;
  message << "Cannot determine what header file to include for the implementation of template: " << name
          << "\nCannot use the declarations found at:\n";
  for (const Decl* declaration = &searched; declaration != nullptr; declaration = declaration->getPreviousDecl()) {
    const std::optional<clang::SourceLocation> position = namePosition(*declaration, sourceManager);
    // Without a valid position there is no file to list.
    if (!position) {
      continue;
    }
    message << "file: " << qv_libtooling::SourceLocation(*position, sourceManager).file
            << (isDefinition(*declaration)
                    ? "\treason: this file is not #included (assumed to not be a header file).\n"
                    : "\treason: not a definition (class definitions and template function bodies are required.)\n");
  }
  reportError(MISSING_HEADER_FILE, "", message.str(),
              qv_libtooling::SourceLocation(reportedAt.getLocation(), sourceManager));
}

// The header of the most recent definition among the redeclarations of `searched`; fatal when there is none.
template <class Decl>
std::string findImplementationHeader(const Decl& searched, const clang::Decl& reportedAt) {
  const clang::SourceManager& sourceManager = reportedAt.getASTContext().getSourceManager();
  for (const Decl* declaration = searched.getMostRecentDecl(); declaration != nullptr;
       declaration = declaration->getPreviousDecl()) {
    if (!isDefinition(*declaration)) {
      continue;
    }
    if (const std::optional<clang::SourceLocation> position = namePosition(*declaration, sourceManager)) {
      if (std::optional<std::string> header = headerAt(*position, sourceManager)) {
        return *std::move(header);
      }
      // The newest definition with a valid position decides alone, so older declarations are not
      // tried once its file is refused. A definition without a valid position is passed over
      // instead.
      break;
    }
  }
  reportMissingHeader(searched, reportedAt);
}

}  // namespace

std::string getFunctionImplementationHeader(const clang::FunctionDecl* function) {
  // This is set for the function wrapped by a template, not for its specializations; an
  // instantiated function is therefore judged by the inline test below.
  if (const clang::FunctionTemplateDecl* functionTemplate = function->getDescribedFunctionTemplate()) {
    return findImplementationHeader(*functionTemplate, *function);
  }
  // A static inline function, for example, cannot be imported from the library, so its body must
  // be visible to the generated code. An exported inline function gets the empty text.
  if (function->isInlined() && !isExportedDecl(function)) {
    return findImplementationHeader(*function, *function);
  }
  return {};
}

std::string getClassImplementationHeader(const clang::CXXRecordDecl* record) {
  // Partial and explicit specializations take this branch too, so the primary template's file is
  // the answer even when the specialization has a body elsewhere.
  if (const auto* specialization = llvm::dyn_cast<clang::ClassTemplateSpecializationDecl>(record)) {
    if (const clang::ClassTemplateDecl* classTemplate = specialization->getSpecializedTemplate()) {
      return findImplementationHeader(*classTemplate, *record);
    }
  }
  if (const clang::ClassTemplateDecl* classTemplate = record->getDescribedClassTemplate()) {
    return findImplementationHeader(*classTemplate, *record);
  }
  return findImplementationHeader(*record, *record);
}

}  // namespace fnatlas
