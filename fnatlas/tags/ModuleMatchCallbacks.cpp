/*
 * Turns functions tagged as module initializer, module terminator or dispatcher extension into
 * entries of the scan's module data. The three run methods share one path: withTaggedFunction
 * supplies the bound function with its context and location, parseTags reads its comment,
 * readRequiredTag fetches the tag that names the role, and the export and signature checks come
 * before the function itself is recorded. What they write goes to the moduleData of the Records
 * they were constructed with, so that object must outlive the callbacks. For the initializer the
 * order matters further, because its package tag decides whether the signature is checked at all.
 */
#include "fnatlas/tags/ModuleMatchCallbacks.h"

#include <clang/AST/ASTContext.h>
#include <clang/AST/Decl.h>

#include <optional>
#include <string>
#include <vector>

#include "fnatlas/base/ReportError.h"
#include "fnatlas/records/BuiltinModuleData.h"
#include "fnatlas/records/JoinStrings.h"
#include "fnatlas/records/Records.h"
#include "fnatlas/records/ReportNotExported.h"
#include "fnatlas/tags/DoxygenComment.h"
#include "fnatlas/tags/ModuleTagHandlers.h"
#include "fnatlas/tags/OwnDoxygenComment.h"
#include "fnatlas/tags/TagLookup.h"
#include "fnatlas/tags/TagVocabulary.h"
#include "fnatlas/tags/ValidateNoArgs.h"
#include "fnatlas/tags/ValidateNumbers.h"
#include "fnatlas/tags/ValidateString.h"
#include "fnatlas/tags/detail/BoundNode.h"
#include "fnatlas/tags/detail/OptionalTag.h"
#include "fnatlas/types/ForwardDeclaration.h"
#include "fnatlas/types/InputTypeNames.h"
#include "fnatlas/types/OutputTypeNames.h"
#include "fnatlas/types/SignatureRecognition.h"
#include "qv_libtooling/QualifiedNames.h"

namespace fnatlas {
namespace {

/// What every module callback reads first: the function and its location.
struct TaggedFunction {
  // Both references point into Clang's AST, so a TaggedFunction is only good while that AST is
  // alive; the callbacks use it within one match and do not store it.
  const clang::FunctionDecl& function;
  const clang::ASTContext& context;
  qv_libtooling::SourceLocation location;

  /// The function's own comment, parsed; unknown tags are fatal.
  ParsedDoxygenComment parseTags() const {
    // Builds a new map on each call. The callbacks keep the result in a local, because the entries
    // they go on to read live inside that map.
    return parseDoxygenComment(getOwnDoxygenComment(function), context.getSourceManager(),
                               context.getCommentCommandTraits());
  }
};

/// Runs `work` on the function bound as "function".
template <class Work>
void withTaggedFunction(const char* callbackName, const clang::ast_matchers::MatchFinder::MatchResult& result,
                        Work&& work) {
  detail::runOnBoundNode<clang::FunctionDecl>(
      result, "function", callbackName, [&](const clang::FunctionDecl& function, const clang::ASTContext& context) {
        work(TaggedFunction{function, context,
                            qv_libtooling::SourceLocation(function.getLocation(), context.getSourceManager())});
      });
}

std::string qualifiedName(const clang::FunctionDecl& function) {
  return qv_libtooling::getFullyQualifiedFuncName(function, {});
}

/// The name generated code calls: the plain name for C linkage, else the qualified name.
std::string recordedName(const clang::FunctionDecl& function) {
  // Both tests look for C linkage, where namespaces play no part in the symbol: a function f
  // inside namespace ns is recorded as "f" when it is extern "C" and as "ns::f" otherwise.
  return function.isExternC() || function.isInExternCContext() ? function.getNameAsString() : qualifiedName(function);
}

/// The forward declaration of a module function; a function that cannot be declared is reported as not exported.
std::string forwardDeclarationOrReport(const clang::FunctionDecl& function, const std::string& name,
                                       const qv_libtooling::SourceLocation& location, const std::string& tag) {
  std::optional<std::string> declaration = writeForwardDeclaration(&function);
  // An empty optional means that no declaration could be written. The dereference below needs a
  // value, so this branch must not fall through: reportNotExported has to end the processing of
  // this function.
  if (!declaration) {
    reportNotExported(name, location, tag);
  }
  return std::move(*declaration);
}

// The bounds {1, 1} demand exactly one occurrence, which is why the first iterator is dereferenced
// without comparing it to the end. The returned reference points into `tags`, so the caller must
// keep that map alive while it uses the entry. `arguments` bounds the number of argument words,
// and the validator is needed only during the call.
const DoxygenTagEntry& readRequiredTag(const TaggedFunction& tagged, const ParsedDoxygenComment& tags,
                                       const std::string& tag, CountRange arguments, ValidateBase&& validator) {
  return getTagEntries(tagged.function, tags, tag, {1, 1}, arguments, isEmptyText, validator).first->second;
}

}  // namespace

std::string getDispatcherExtensionPrecedence(const clang::FunctionDecl& function, const ParsedDoxygenComment& tags) {
  const ParsedTagRange entries = getTagEntries(function, tags, "qvDispatcherExtensionPrecedence", {0, 1}, {0, 1},
                                               isEmptyText, ValidateNumbers(0, kUnbounded));
  // The range has to be tested first, since an empty one has no entry to look into. The value
  // stays text: an argument of 5 comes back as "5", while an absent tag and a bare tag both give
  // the empty string.
  if (entries.first == entries.second || entries.first->second.arguments.empty()) {
    return std::string();
  }
  return entries.first->second.arguments.front();
}

bool getDispatcherExtensionCanBeMethod(const clang::FunctionDecl& function, const ParsedDoxygenComment& tags) {
  // A null pointer stands for an absent tag, so leaving the tag out and writing "false" lead to
  // the same result.
  const DoxygenTagEntry* tag =
      detail::readOptionalTag(function, tags, "qvDispatcherExtensionCanBeMethod", ValidateString(BooleanTagValues()));
  return tag != nullptr && tag->arguments.front() == "true";
}

bool isVoidNoArgSignature(const clang::FunctionDecl& function) {
  // isVoidType looks at the canonical type, so a return type that is a typedef of void is accepted
  // too.
  return function.getReturnType()->isVoidType() && function.getNumParams() == 0;
}

void DispatcherExtensionMatchCallback::run(const clang::ast_matchers::MatchFinder::MatchResult& result) {
  withTaggedFunction("DispatcherExtensionMatchCallback", result, [this](const TaggedFunction& tagged) {
    // The qualified name serves the messages and the type lookups here; the name stored in the
    // record comes from recordedName and is shorter for C linkage.
    const std::string name = qualifiedName(tagged.function);
    if (!isExportedDecl(&tagged.function)) {
      reportNotExported(name, tagged.location, "qvBuiltinFunction");
    }
    const ParsedDoxygenComment tags = tagged.parseTags();
    const DoxygenTagEntry& entry = readRequiredTag(tagged, tags, "qvDispatcherExtension", {1, 1}, ValidateNoArgs());
    // The type names are gathered only on a mismatch, to show the actual signature beside the
    // expected one. An empty list of return types is printed as void, so a function f with
    // parameter types A and B reads "void f(A,B)".
    if (!isDispatcherExtensionSignature(&tagged.function)) {
      const std::vector<std::string> returnTypes = getOutputTypeNames(&tagged.function, name, {});
      const std::vector<std::string> parameterTypes = getInputTypeNames(&tagged.function, name, {}, 1).typeNames;
      reportError(WRONG_TAG_USAGE, "qvDispatcherExtension",
                  "This tag is used on function '" + name +
                      "' with unsupported function signature.\nThe expected signature is Klm_file* " + name +
                      "(Kdispatcher*, const fl::uchar*);\nThe actual signature is " +
                      (returnTypes.empty() ? std::string("void") : returnTypes.front()) + " " + name + "(" +
                      joinStrings(parameterTypes, ",") + ").\n",
                  tagged.location);
    }
    // Filled completely before it is handed over, so a tag rejected along the way leaves no
    // partial extension in the module data.
    BuiltinExtension extension;
    extension.function =
        FuncData{forwardDeclarationOrReport(tagged.function, name, tagged.location, "qvBuiltinFunction"),
                 recordedName(tagged.function), tagged.location};
    extension.precedence = getDispatcherExtensionPrecedence(tagged.function, tags);
    extension.canBeMethod = getDispatcherExtensionCanBeMethod(tagged.function, tags);
    // The tag's single argument is the key. `entry` still refers into `tags`, which lives until
    // the end of this lambda.
    records_->moduleData.addExtension(entry.arguments.front(), extension);
  });
}

void ModuleInitializeMatchCallback::run(const clang::ast_matchers::MatchFinder::MatchResult& result) {
  withTaggedFunction("ModuleInitializeMatchCallback", result, [this](const TaggedFunction& tagged) {
    const ParsedDoxygenComment tags = tagged.parseTags();
    const std::string name = recordedName(tagged.function);
    // The mode word is optional, but when given it must be one of these three.
    const DoxygenTagEntry& entry =
        readRequiredTag(tagged, tags, "qvModuleInitialize", {0, 1}, ValidateString({"Auto", "PerQVZ", "PerYORB"}));
    BuiltinModuleData& moduleData = records_->moduleData;
    // A bare tag is handled exactly like an explicit "Auto".
    parseModuleInitMode(moduleData, entry.arguments.empty() ? std::string("Auto") : entry.arguments.front(),
                        tagged.location);
    // The module tags are handled before the signature check because handlePackageNameTag may set
    // the package name that hasPackageName tests below. Moving the check up would hold a packaged
    // module to the plain void signature.
    const ModuleTagContext moduleTags{&tagged.function, tags, moduleData};
    handleDispatcherLoadModulePostInitRcTag(moduleTags);
    handleMultiQVZLibraryTag(moduleTags);
    handlePackageNameTag(moduleTags);
    if (!isExportedDecl(&tagged.function)) {
      reportNotExported(name, tagged.location, entry.name);
    }
    // Only a module without a package name must have the form void f(); with one, the signature is
    // not examined here.
    if (!moduleData.hasPackageName() && !isVoidNoArgSignature(tagged.function)) {
      reportError(UNSUPPORTED_SIGNATURE_TYPE, entry.name,
                  "The " + entry.name + " tag is specified on function '" + name +
                      "' with unsupported function signature.\nThe expected signature is void " + name + "();",
                  tagged.location);
    }
    // Comes last, so the initializer is recorded only after its checks. The mode and the module
    // tags have already been written to moduleData by then.
    moduleData.setInitialize(forwardDeclarationOrReport(tagged.function, name, tagged.location, entry.name), name,
                             tagged.location);
  });
}

void ModuleTerminateMatchCallback::run(const clang::ast_matchers::MatchFinder::MatchResult& result) {
  withTaggedFunction("ModuleTerminateMatchCallback", result, [this](const TaggedFunction& tagged) {
    const ParsedDoxygenComment tags = tagged.parseTags();
    const std::string name = recordedName(tagged.function);
    const DoxygenTagEntry& entry = readRequiredTag(tagged, tags, "qvModuleTerminate", {0, 0}, ValidateNoArgs());
    if (!isExportedDecl(&tagged.function)) {
      reportNotExported(name, tagged.location, entry.name);
    }
    // Unlike the initializer, the terminator must return void and take no parameters whether or
    // not the module has a package name.
    if (!isVoidNoArgSignature(tagged.function)) {
      reportError(UNSUPPORTED_SIGNATURE_TYPE, entry.name,
                  "This tag is specified on function '" + name +
                      "' with unsupported function signature.\nThe expected signature is void " + name + "();",
                  tagged.location);
    }
    records_->moduleData.setTerminate(forwardDeclarationOrReport(tagged.function, name, tagged.location, entry.name),
                                      name, tagged.location);
  });
}

}  // namespace fnatlas
