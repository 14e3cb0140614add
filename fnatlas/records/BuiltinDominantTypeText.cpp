// The generated implementation class of one builtin for one dominant class.

#include <sstream>
#include <string>
#include <vector>

#include <boost/algorithm/string/split.hpp>
#include <json/writer.h>

#include "fnatlas/base/CppStringLiteral.h"
#include "fnatlas/base/Options.h"
#include "fnatlas/base/OutputStreams.h"
#include "fnatlas/base/SourceFileNames.h"
#include "fnatlas/records/BuiltinDominantType.h"
#include "fnatlas/records/BuiltinInfo.h"
#include "fnatlas/records/ConcatStrings.h"
#include "fnatlas/records/DefaultOnlyTags.h"
#include "fnatlas/records/GeneratedTextCounters.h"
#include "fnatlas/records/JoinStrings.h"

namespace fnatlas {
namespace {

// The one signature for both the in-class declaration and the definition outside the class.
// PLACEHOLDER_A marks the place of the class qualifier: the declaration passes an empty text for
// it, the definition passes the class name followed by "::". The parameter names guidPkgFuncMap,
// pkgId and scopeInPkg are used again in the text of writeNamespaceFunctionBody, so a rename has
// to be made in both places.
constexpr const char* kRegistrationTemplate =
    "void PLACEHOLDER_AregisterNamespaceFunction( std::unordered_map<std::string, std::shared_ptr<Kfh_KORVEN_fn>> "
    "const& guidPkgFuncMap, std::optional< std::reference_wrapper<CalderWyn::KorvenPackages::PackageIdentifier "
    "const>> const& pkgId, std::optional<yorb::SymbolScope> scopeInPkg)";

/// Finds the registered function by guid and registers it under its script-language namespace.
void writeNamespaceFunctionBody(std::ostream& out, const std::string& builtinName) {
  std::vector<std::string> parts;
  // The last piece is the function, the pieces before it are the namespaces: "a.b.f" gives
  // functionName "f" and namespaceVec = {"a","b"}.
  boost::algorithm::split(parts, builtinName, [](char c) { return c == '.'; });
  const std::string functionName = escapeCppStringLiteral(parts.back());
  parts.pop_back();
  for (std::string& part : parts) {
    // Each piece is escaped before the join, because the join puts real quotes and commas between
    // the pieces and those must reach the output unescaped.
    part = escapeCppStringLiteral(part);
  }
  const std::string nameInMessage = escapeCppStringLiteral(builtinName);
  // The text ends in two closing braces: the first ends the else branch, the second ends a block
  // that the caller opened. That block is the function itself without feature control, or the `if
  // (feature)` block with it, in which case the caller adds the brace for the function.
  out << "        auto guid = getStaticGuid();\n"
      << "        auto const pkfh_itr = guidPkgFuncMap.find(guid);\n"
      << "        if (pkfh_itr!=guidPkgFuncMap.end()) {\n"
      << "            std::vector<std::string> namespaceVec = {\"" << joinStrings(parts, "\",\"") << "\"};\n"
      << "            CalderWyn::builtin::fnatlas::registerNamespaceFunctionHelper(namespaceVec, \"" << functionName
      << "\", pkfh_itr->second.get(),pkgId,scopeInPkg);\n"
      << "        } else {\n"
      << "             std::ostringstream errStr;\n"
      << "             errStr << \"Namespace function \\\"" << nameInMessage
      << "\\\" is not found in this library. guid=\" << guid << std::endl;\n"
      << "             throw std::logic_error(errStr.str());\n"
      << "        }}\n";
}

}  // namespace

std::string BuiltinDominantType::writeImplementationClass(OutputStreams& streams, const Options& options,
                                                          const BuiltinInfo& builtin,
                                                          const std::string& toolboxLocation) const {
  const std::string& builtinName = builtin.getName();
  if (variants.empty()) {
    // Needs to end in the fatal error, since the code below reads variants.begin() and that
    // requires at least one variant.
    checkDefaultImplementation(builtinName);  // reports the missing default implementation
  }
  // The first variant in set order is taken as the default one. Collected default-only tags are
  // accepted without a report when that variant is the generated default-default.
  if (isExperimentalEnabled() && !doxygenTags.empty() && !variants.begin()->isDefaultDefault) {
    reportDefaultOnlyTags(doxygenTags);
  }
  std::ostringstream toleranceText;
  // Rendered once, so the variants' declarations and the signatureTolerance constant of the class
  // carry the same text. An unset matching mode still gives a name, the RELAXED one.
  toleranceText << signatureMatching;
  const std::string tolerance = toleranceText.str();

  // Runs over the default variant too, and before any class text is written, so these declarations
  // precede the class in the output.
  for (const BuiltinVariant& variant : variants) {
    variant.writeDeclarations(streams, options, tolerance);
  }
  // Points into `variants`, which this const method does not change, and keeps the set order.
  // Selection goes by isLegacyBuiltin, while the default variant is picked by its position at the
  // front, so the sort order of BuiltinVariant matters here.
  std::vector<const BuiltinVariant*> nonDefaultVariants;
  for (const BuiltinVariant& variant : variants) {
    if (!variant.isLegacyBuiltin) {
      nonDefaultVariants.push_back(&variant);
    }
  }
  const BuiltinVariant& defaultVariant = *variants.begin();
  // The counter is read before it is raised: at 4 the class becomes FcnImpl_4 and the next one
  // FcnImpl_5. The names therefore depend on the order in which classes are generated.
  const std::string className = "FcnImpl_" + std::to_string(generatedTextCounters().implementationClasses++);
  // The sense is inverted: a suitable builtin gets "NO", while false and unset both get "YES".
  const std::string reporting = multiQVZSuitable.value_or(false) ? "NO" : "YES";

  // From here the class is written in pieces and stays open in the header until one of the two
  // branches below writes its closing brace.
  std::ostream& hpp = streams.hppStream();
  hpp << "/**\n @note Implementation of KORVEN builtin: " << builtinName << "\n @note\n"
      << Json::StyledWriter().write(toJson()) << "\n */\nclass BUILTIN_INTERFACE_HIDDEN " << className;
  hpp << " final : public CalderWyn::builtin::BuiltinFcn {\n  public:\n    using Self = " << className
      << ";\n\n    using VariantArray = ::CalderWyn::builtin::BuiltinFcn::VariantArray;\n\n"
      << "    " << className << "(Kfh_KORVEN_fn* const decorator);\n\n"
      << "    static auto constexpr signatureTolerance = " << tolerance;
  // The capabilities become template arguments in the sorted order of the set, so the output does
  // not depend on the order in which they were added.
  hpp << ";\n    CalderWyn::builtin::types::SignatureTolerance getSignatureTolerance() const noexcept override;\n"
      << "    struct MakeCapabilityChecks {\n        using Capability = ::capabilities::Capability;\n"
      << "        using type = ::CalderWyn::builtin::fnatlas::CapabilityChecks<"
      << joinStrings({requiredCapabilities.begin(), requiredCapabilities.end()}, ",\n" + std::string(59, ' '));
  hpp << ">;\n    };\n\n    static constexpr auto needsReporting = ::CalderWyn::builtin::fnatlas::NeedsReporting::"
      << reporting
      << ";\n\n    static const char* getKorvenName();\n\n    static const char* getDominantTypeName();\n\n"
      << "    static const std::string& getStaticGuid();\n\n    const std::string& getGuid() const override;\n\n\n"
      << "  static const CalderWyn::builtin::BuiltinVariant& getDefaultImplementation();\n\n";
  // The same name test guards the definition in writeNamespaceFunctionRegistration, so declaration
  // and definition appear together or not at all.
  if (isNamespaceFunctionName(builtinName)) {
    hpp << "static " << concatStrings(kRegistrationTemplate, "PLACEHOLDER_A", "") << ";\n";
  }
  hpp << "static CalderWyn::builtin::fnatlas::BuiltinVariantLists const & getAllVariants();\n\n";

  std::ostream& cpp = streams.cppStream();
  cpp << "CalderWyn::builtin::types::SignatureTolerance " << className
      << "::getSignatureTolerance() const noexcept {\n    return signatureTolerance;\n}\n\n"
      << "const char* " << className << "::getKorvenName() { return \"" << escapeCppStringLiteral(builtinName)
      << "\"; }\n\n"
      << "const char* " << className << "::getDominantTypeName() { return \"" << escapeCppStringLiteral(typeName)
      << "\"; }\n\n"
      << "const std::string& " << className << "::getStaticGuid() {\n    static const std::string guid(\""
      << escapeCppStringLiteral(guid) << "\");\n    return guid;\n}\n\n"
      << "const std::string& " << className << "::getGuid() const { return getStaticGuid(); }\n";
  // Index 0 belongs to the default variant; the others count from 1. The class is still open in
  // the header, so anything written there by this call becomes part of it.
  defaultVariant.writeFuncRuntimeInfo(streams, builtin, className, 0);
  cpp << "\nconst CalderWyn::builtin::BuiltinVariant& " << className
      << "::getDefaultImplementation() {\n    static const auto defaultVariant = ";
  defaultVariant.writeVariantExpression(streams, options, builtin, toolboxLocation, guid, className, 0);
  cpp << "\n    return defaultVariant;\n}\n";
  writeNamespaceFunctionRegistration(cpp, builtin, className);

  if (nonDefaultVariants.empty()) {
    cpp << "CalderWyn::builtin::fnatlas::BuiltinVariantLists const & " << className
        << "::getAllVariants() {\n    return getEmptyVariants();\n}\n";
    hpp << "};\n\n";
  } else {
    // A separate pass, finished before the class is closed and before getAllVariants is begun;
    // text written to the source in the later loop would land inside the initializer list. Both
    // loops must use the same numbers: two variants get 1 and 2 here and again below.
    for (std::size_t index = 0; index < nonDefaultVariants.size(); ++index) {
      nonDefaultVariants[index]->writeFuncRuntimeInfo(streams, builtin, className, index + 1);
    }
    hpp << "};\n\n";
    cpp << "CalderWyn::builtin::fnatlas::BuiltinVariantLists const & " << className << "::getAllVariants() {\n"
        << "    using CalderWyn::builtin::fnatlas::BuiltinVariantLists;\n"
        << "    using VariantList = CalderWyn::builtin::fnatlas::BuiltinVariantLists::VariantList;\n"
        << "    static BuiltinVariantLists const variants{std::initializer_list<VariantList>{\n";
    for (std::size_t index = 0; index < nonDefaultVariants.size(); ++index) {
      if (index > 0) {
        cpp << ",\n" << std::string(12, ' ');
      }
      nonDefaultVariants[index]->writeVariantExpression(streams, options, builtin, toolboxLocation, guid, className,
                                                        index + 1);
    }
    cpp << "    }};\n    return variants;\n}\n";
  }
  // The generated constructor hands the base class results of static members only, which can be
  // called while the object itself is not yet built.
  cpp << "\n"
      << className << "::" << className << "(Kfh_KORVEN_fn* const decorator)\n"
      << "    : CalderWyn::builtin::BuiltinFcn(\"" << escapeCppStringLiteral(builtinName) << "\",\n"
      << "     Self::MakeCapabilityChecks::type::get(),\n     Self::getAllVariants(),\n"
      << "     Self::getDefaultImplementation(),\n     decorator) {\n}\n\n";
  return className;
}

void BuiltinDominantType::writeNamespaceFunctionRegistration(std::ostream& out, const BuiltinInfo& builtin,
                                                             const std::string& className) const {
  if (!isNamespaceFunctionName(builtin.getName())) {
    return;
  }
  out << concatStrings(kRegistrationTemplate, "PLACEHOLDER_A", className + "::") << "{";
  // With a feature name set, the generated function registers nothing when the feature lookup
  // gives a false value, and it does not throw in that case.
  if (featureControl) {
    out << "auto const feature = foundation::feature::management::getFeature(\""
        << escapeCppStringLiteral(*featureControl) << "\");\n"
        << "if (feature) {\n";
    writeNamespaceFunctionBody(out, builtin.getName());
    out << "        }\n";
  } else {
    writeNamespaceFunctionBody(out, builtin.getName());
  }
}

// Walks the ordered map, so the class numbers follow the dominant class names: with the counter at
// 7, "double" gets FcnImpl_7 and "single" FcnImpl_8. The returned map itself has no order.
std::unordered_map<std::string, std::string> BuiltinInfo::generateImplementationClasses(OutputStreams& streams,
                                                                                        const Options& options) const {
  std::unordered_map<std::string, std::string> classNames;
  for (const auto& [dominantClass, dominantType] : dominantTypes) {
    classNames.emplace(dominantClass, dominantType.writeImplementationClass(streams, options, *this, toolboxLocation));
  }
  return classNames;
}

}  // namespace fnatlas
