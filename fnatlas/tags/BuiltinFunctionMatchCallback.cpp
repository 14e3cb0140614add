/*
 * Turns each matched function declaration into builtin records, one per qvBuiltinFunction entry.
 * run() unwraps the bound node for recordBuiltins, which parses the comment once and then loops
 * over builtin names and dominant classes, while VariantBuilder loops over the template-argument
 * combinations. Tags that hold for the whole builtin are handled before its dominant types are
 * built. Finished objects then move upwards: variants into their dominant type, dominant types
 * into the builtin, and the builtin into the records.
 */
#include "fnatlas/tags/BuiltinFunctionMatchCallback.h"

#include <clang/AST/ASTContext.h>
#include <clang/AST/Decl.h>

#include <algorithm>
#include <utility>
#include <vector>

#include "fnatlas/base/Options.h"
#include "fnatlas/base/ReportError.h"
#include "fnatlas/base/SourceFileNames.h"
#include "fnatlas/records/BuiltinInfo.h"
#include "fnatlas/records/RecordFiling.h"
#include "fnatlas/records/Records.h"
#include "fnatlas/tags/BuiltinCheckContext.h"
#include "fnatlas/tags/BuiltinTagHandlers.h"
#include "fnatlas/tags/DoxygenComment.h"
#include "fnatlas/tags/OwnDoxygenComment.h"
#include "fnatlas/tags/SignatureClasses.h"
#include "fnatlas/tags/TagLookup.h"
#include "fnatlas/tags/TemplateArgumentCombinations.h"
#include "fnatlas/tags/ValidateKorvenName.h"
#include "fnatlas/tags/ValidateString.h"
#include "fnatlas/tags/VariantCheckContext.h"
#include "fnatlas/tags/VariantCheckTable.h"
#include "fnatlas/tags/VariantTagChecks.h"
#include "fnatlas/tags/detail/BoundNode.h"
#include "fnatlas/types/ForwardDeclaration.h"
#include "fnatlas/types/ImplementationHeader.h"
#include "fnatlas/types/SignatureRecognition.h"

namespace fnatlas {
namespace {

using DominantClasses = std::vector<std::pair<std::string, qv_libtooling::SourceLocation>>;

/// The dominant classes named by the qvDominantClass tags, ":all:" at the declaration when there is none.
DominantClasses readDominantClasses(const clang::FunctionDecl& implementation, const ParsedDoxygenComment& tags,
                                    const qv_libtooling::SourceLocation& declarationLocation) {
  // The ranges allow any number of tags with one argument each, which is the argument that front()
  // reads below.
  const ParsedTagRange entries =
      getTagEntries(implementation, tags, "qvDominantClass", {0, kUnbounded}, {1, 1}, isEmptyText, ValidateString({}));
  DominantClasses classes;
  for (auto it = entries.first; it != entries.second; ++it) {
    const std::string& value = it->second.arguments.front();
    // Either spelling expands to ten classes that share the location of the tag, so "numerics"
    // plus one tag for another class gives eleven entries.
    if (value == "numerics" || value == "numeric") {
      for (const std::string& numeric : numericDominantClasses()) {
        classes.emplace_back(numeric, it->second.location);
      }
    } else {
      classes.emplace_back(value, it->second.location);
    }
  }
  // Guarantees at least one entry; with an empty list the loop in recordBuiltins would build no
  // variant for the builtin.
  if (classes.empty()) {
    classes.emplace_back(":all:", declarationLocation);
  }
  return classes;
}

/// Builds the variants of one qvBuiltinFunction entry for one dominant class.
struct VariantBuilder {
  const clang::FunctionDecl* implementation;
  // The reference members point at objects owned by recordBuiltins or its caller, so a builder
  // must not outlive the loop pass that creates it.
  const ParsedDoxygenComment& tags;
  const qv_libtooling::SourceLocation& declarationLocation;
  bool isDefault;
  bool hasImplementationHeader;
  const DoxygenTagEntry& builtinEntry;
  // Shared by the variants of this builder: the checks reach it through their context, and
  // addVariants stores the variants in it.
  BuiltinDominantType& dominantType;
  Records& records;
  const Options& options;

  BuiltinVariant build(const std::vector<std::string>& templateArguments) const {
    BuiltinVariant variant(declarationLocation);
    variant.setIsLegacyBuiltin(isDefault);
    variant.hasImplementationHeader = hasImplementationHeader;
    // The context points at the local variant, so the steps below complete that object before it
    // is returned.
    const VariantCheckContext context{implementation, tags, &variant, dominantType, templateArguments, options};
    handleFeatureControlTag(context, records, options);
    runVariantChecks(context);
    // Has to come after both steps above, because they can reach the dominant type through the
    // context. An unset multiQVZSuitable counts as false.
    if (dominantType.featureControl && dominantType.multiQVZSuitable.value_or(false)) {
      reportError(WRONG_TAG_USAGE, builtinEntry.name,
                  "Currently, feature controlled Builtins cannot be MultiQVZSuitable.", builtinEntry.location);
    }
    return variant;
  }

  /// One variant per combination of the qvTParam values, the first list varying fastest.
  void addVariants(const clang::FunctionDecl& function) const {
    TemplateArgumentCombinations combinations = expandTemplateParameters(&function, tags);
    const bool anyEmpty = std::any_of(combinations.valueLists.begin(), combinations.valueLists.end(),
                                      [](const std::vector<std::string>& list) { return list.empty(); });
    // Without value lists, or with an empty one among them, there is no combination to walk; the
    // builtin still gets one variant, built without template arguments.
    if (combinations.valueLists.empty() || anyEmpty) {
      dominantType.addVariant(build({}));
      return;
    }
    // The first combination is current before any advance(), hence the test at the end. Lists {a,
    // b} and {x, y} give (a, x), (b, x), (a, y), (b, y).
    do {
      dominantType.addVariant(build(combinations.current()));
    } while (combinations.advance());
  }
};

}  // namespace

const std::vector<std::string>& numericDominantClasses() {
  // A function-local static, so the returned reference stays valid for later callers.
  static const std::vector<std::string> classes{"double", "uint8", "uint16", "uint32", "uint64",
                                                "single", "int8",  "int16",  "int32",  "int64"};
  return classes;
}

BuiltinFunctionMatchCallback::BuiltinFunctionMatchCallback(Records& records, const Options& options,
                                                           std::unordered_set<std::string> defaultOnlyTagNames)
    : records_(records), options_(options), defaultOnlyTagNames_(std::move(defaultOnlyTagNames)) {}

void BuiltinFunctionMatchCallback::run(const clang::ast_matchers::MatchFinder::MatchResult& result) {
  detail::runOnBoundNode<clang::FunctionDecl>(
      result, "function", "BuiltinFunctionMatchCallback",
      [this](const clang::FunctionDecl& function, clang::ASTContext& context) { recordBuiltins(function, context); });
}

void BuiltinFunctionMatchCallback::recordBuiltins(const clang::FunctionDecl& function, clang::ASTContext& context) {
  const clang::SourceManager& sourceManager = context.getSourceManager();
  const clang::comments::FullComment* comment = getOwnDoxygenComment(function);
  const qv_libtooling::SourceLocation declarationLocation(function.getLocation(), sourceManager);
  const ParsedDoxygenComment tags = parseDoxygenComment(comment, sourceManager, context.getCommentCommandTraits());
  // Asks for one to 100 entries with one name each; every entry becomes a builtin of its own.
  const ParsedTagRange builtinEntries =
      getTagEntries(function, tags, "qvBuiltinFunction", {1, 100}, {1, 1}, isEmptyText, ValidateKorvenName());

  // Starts at the matched declaration so that the pointer is never null. isDefined() replaces it
  // with the declaration that has the body, if there is one; comment, location and signature are
  // still taken from the matched declaration.
  const clang::FunctionDecl* implementation = &function;
  if (const clang::FunctionDecl* definition = nullptr; function.isDefined(definition)) {
    implementation = definition;
  }
  // An empty string means there is no header to include. The same test later sets
  // hasImplementationHeader on the variants.
  const std::string header = getFunctionImplementationHeader(&function);
  if (!header.empty()) {
    records_.additionalIncludes.insert(header);
  }

  for (auto entry = builtinEntries.first; entry != builtinEntries.second; ++entry) {
    const std::string& name = entry->second.arguments.front();
    const bool isNamespace = isNamespaceFunctionName(name);
    const bool isDefault = isDefault4ArgSignature(&function);

    // Collects, with their locations, the tags that only a default implementation may carry. The
    // list stays empty for a default implementation and is handed to each dominant type below.
    std::vector<SimpleDoxygenTag> defaultOnlyTags;
    if (!isDefault) {
      for (const auto& [tagName, tag] : tags) {
        if (defaultOnlyTagNames_.contains(tagName)) {
          defaultOnlyTags.push_back(SimpleDoxygenTag{tagName, tag.location});
        }
      }
    }

    BuiltinInfo builtin(name, declarationLocation);
    // Holds a reference to `builtin`, so the three calls below can fill it directly. They run once
    // per name, not once per variant.
    const BuiltinCheckContext builtinContext{implementation, tags, builtin, options_, records_, comment};
    handleToolboxLocationTag(builtinContext);
    handleDocumentedTag(builtinContext);
    collectSignatureClasses(builtinContext);

    // Each name is combined with each dominant class: two names and one "numerics" tag give 2 x 10
    // = 20 dominant types.
    for (const auto& [dominantClass, classLocation] : readDominantClasses(*implementation, tags, declarationLocation)) {
      // A namespace function without the tag passes, since its list then holds only ":all:".
      if (isNamespace && dominantClass != ":all:") {
        reportError(WRONG_TAG_USAGE, "qvDominantClass",
                    "Currently, namespace function can only specify qvDominantClass as :all:.\n"
                    "Please remove other qvDominantClass specifications.\n",
                    declarationLocation);
      }
      BuiltinDominantType dominantType(options_.moduleName, declarationLocation, builtin.getName(), dominantClass);
      dominantType.isb2pkgfcn = isNamespace;
      // Replaces the declaration's location with that of the tag that named the class; without
      // such a tag the two are the same.
      dominantType.updateLocation(classLocation);
      dominantType.addDoxygenTags(defaultOnlyTags);
      const VariantBuilder builder{implementation,  tags,          declarationLocation, isDefault,
                                   !header.empty(), entry->second, dominantType,        records_,
                                   options_};
      builder.addVariants(function);
      // Placed between addVariants, whose checks can still change the dominant type, and the move
      // below, after which its fields must not be read.
      if (isNamespace) {
        records_.namespaceFunctions.insert(
            KRegInfo(name, dominantType.visibilityInPackage.value_or(PackageScope::NotProvided),
                     dominantType.featureControl.value_or(std::string())));
      }
      builtin.addDominantType(std::move(dominantType));
    }
    // Files the builtin only once all its dominant types are in it, because it is moved away here.
    addBuiltinInfo(records_, std::move(builtin));
  }
}

}  // namespace fnatlas
