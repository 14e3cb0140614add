/*
 * Fills a builtin's signature record from its Clang function declaration in three steps that share
 * one VariantCheckContext. Results go into context.signature, and the order matters:
 * checkArgumentTypes reads the implementation name from fcnimpl, which checkImplementationName has
 * to store first. For a BuiltinVariant the template arguments also go into the stored name and the
 * return type lookup. checkReturnTypes raises a fatal error for missing linkage, whereas
 * checkImplementationName merely logs it.
 */
#include "fnatlas/tags/SignatureChecks.h"

#include <clang/AST/ASTContext.h>
#include <clang/AST/Decl.h>

#include <cstdlib>
#include <iostream>
#include <string>
#include <vector>

#include "fnatlas/records/BuiltinVariant.h"
#include "fnatlas/records/ReportNotExported.h"
#include "fnatlas/tags/VariantCheckContext.h"
#include "fnatlas/types/ForwardDeclaration.h"
#include "fnatlas/types/InputTypeNames.h"
#include "fnatlas/types/OutputTypeNames.h"
#include "qv_libtooling/QualifiedNames.h"

namespace fnatlas {
namespace {

qv_libtooling::SourceLocation declarationLocation(const clang::FunctionDecl& function) {
  return {function.getLocation(), function.getASTContext().getSourceManager()};
}

void logFileAndLine(const qv_libtooling::SourceLocation& location) {
  std::cerr << " file: " << location.file << "\n"
            << " line: " << location.line << "\n";
}

}  // namespace

void checkImplementationName(const VariantCheckContext& context) {
  const bool isVariant = asBuiltinVariant(context.signature) != nullptr;
  // A signature that is not a variant gets its name without template arguments, even if the
  // context carries some.
  const std::string name = qv_libtooling::getFullyQualifiedFuncName(
      *context.function, isVariant ? context.templateArguments : std::vector<std::string>{});
  const qv_libtooling::SourceLocation location = declarationLocation(*context.function);
  // The presence of the variable is what counts, so an empty value or 0 also turns the log on.
  // Both messages can appear for one function, and neither stops the check.
  if (std::getenv("LOG_NONLINKABLE_BUILTINS") != nullptr) {
    if (!isExportedDecl(context.function)) {
      std::cerr << name << " is not an exported builtin.\n";
      logFileAndLine(location);
    }
    if (context.function->isInAnonymousNamespace()) {
      std::cerr << "The builtin " << name << " is in an anonymous namespace.\n";
      logFileAndLine(location);
    }
  }
  context.signature->setFcnImpl(name);
}

void checkArgumentTypes(const VariantCheckContext& context) {
  InputTypeNames inputs = getInputTypeNames(context.function, context.signature->fcnimpl.value_or(std::string()),
                                            context.templateArguments, 1);
  context.signature->setArgs(std::move(inputs.typeNames));
  // The flag defaults belong to a variant; for another kind of signature they are dropped here.
  if (BuiltinVariant* variant = asBuiltinVariant(context.signature)) {
    variant->setFlags(std::move(inputs.flagDefaults));
  }
}

void checkReturnTypes(const VariantCheckContext& context) {
  const std::string name = qv_libtooling::getFullyQualifiedFuncName(*context.function, context.templateArguments);
  // Used twice below: a header excuses a non-exported function outside anonymous namespaces, and
  // it makes a forward declaration unnecessary.
  const bool inHeader = context.signature->hasImplementationHeader;
  // Including the header does not help with an anonymous namespace: the generated code cannot name its members.
  if (!isExportedDecl(context.function) && (!inHeader || context.function->isInAnonymousNamespace())) {
    reportNotExported(name, declarationLocation(*context.function), "qvBuiltinFunction");
  }
  if (asBuiltinVariant(context.signature) != nullptr) {
    context.signature->setReturnTypes(getOutputTypeNames(context.function, name, context.templateArguments));
  } else {
    context.signature->setReturnTypes(getOutputTypeNames(context.function, std::string(), {}));
  }
  if (!inHeader) {
    // Having no declaration to write is an accepted outcome and leaves the signature's forward
    // declaration as it was.
    if (std::optional<std::string> declaration = writeForwardDeclaration(context.function)) {
      context.signature->setFwdDeclaration(std::move(*declaration));
    }
  }
}

}  // namespace fnatlas
