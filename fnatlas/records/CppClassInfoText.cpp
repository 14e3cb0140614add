// The generated source text of registered C++ classes and their script-language classes: type traits,
// initializeCppClass with its indexing variants, service-manifest entries and "ozk_objects" entries.

#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "fnatlas/base/CppStringLiteral.h"
#include "fnatlas/base/GlobalScopePrefix.h"
#include "fnatlas/base/Options.h"
#include "fnatlas/base/OutputStreams.h"
#include "fnatlas/base/ReportError.h"
#include "fnatlas/base/SourceFileNames.h"
#include "fnatlas/records/CppClassInfo.h"
#include "fnatlas/records/GeneratedTextCounters.h"
#include "fnatlas/records/JoinStrings.h"
#include "fnatlas/records/KORVENClassInfo.h"

namespace fnatlas {
namespace {

using namespace ozkIndexing;

/// The operations every class with indexing functions must implement, in generation order.
constexpr OzkIndexingOperation kRequiredDefaultOperations[] = {ParenReference, ParenAssign};

// An unset flag counts as true, so a function that says nothing is registered as if it may call,
// fail or warn: nullopt gives YES and only an explicit false gives NO.
std::string yesNo(const std::optional<bool>& flag) { return flag.value_or(true) ? "YES" : "NO"; }

std::string locationText(const qv_libtooling::SourceLocation& location) {
  std::ostringstream text;
  text << location;
  return text.str();
}

/// The static_assert that only one default implementation of `operation` exists among `functions`.
void writeDefaultSignaturesCheck(std::ostream& out, OzkIndexingOperation operation,
                                 const OzkIndexingOperationInfo& info,
                                 const std::set<OzkIndexingFunctionInfo>& functions) {
  // The generated braces give each operation its own DefaultSigs alias; without them the second
  // alias in the same lambda would clash with the first.
  out << "        {\n            using DefaultSigs = ::CalderWyn::builtin::fnatlas::DefaultSigs<\n"
      << "                ::CalderWyn::builtin::fnatlas::" << info.defaultSignatureCheck
      << ",\n                OzkObjectVariant\n";
  // Each type brings its own leading comma because OzkObjectVariant stands before it, so the
  // argument list stays valid for zero, one or several functions.
  for (const OzkIndexingFunctionInfo& function : functions) {
    out << "            ," << function.getFunctionPointerType() << "\n";
  }
  out << "            >;\n            static_assert(DefaultSigs::value == 1u, \"Only one Default" << toString(operation)
      << "Indexing Function allowed.\");\n        }\n\n";
}

/// Adds one indexing function as a default or optimised variant of its operation.
void writeAddIndexingFunction(std::ostream& out, const OzkIndexingOperationInfo& info,
                              const OzkIndexingFunctionInfo& function) {
  const std::string indent = ",\n" + std::string(16, ' ');
  const std::string pointerType = function.getFunctionPointerType();
  const std::string implementation = function.fcnimpl.value_or("");
  // The implementation name is written here inside a string literal, so it is escaped; the
  // template arguments below use the same name as code and take it unescaped.
  const std::string indexingStruct = "OzkIndexingIndexingStruct{" +
                                     joinStrings({"\"" + escapeCppStringLiteral(implementation) + "\"",
                                                  "CallsIntoKorven::" + yesNo(function.mayCallKORVEN),
                                                  "HasSideEffects::" + yesNo(function.mayHaveSideEffects)},
                                                 ",\n" + std::string(20, ' ')) +
                                     "}";
  // The static_cast to the exact pointer type selects one overload when several functions share
  // the implementation name. The call's arguments indexingVariants and ozkObject are locals of the
  // lambda that writeIndexingVariants opens.
  out << "            ::CalderWyn::builtin::fnatlas::" << info.addFunction << "<\n"
      << std::string(16, ' ')
      << joinStrings(
             {pointerType, "static_cast<" + pointerType + ">(" + implementation + ")", "OzkObjectVariant",
              "HasExceptions::" + yesNo(function.mayThrowErrors), "HasWarnings::" + yesNo(function.mayRaiseWarnings)},
             indent)
      << "\n"
      << std::string(16, ' ') << ">(\n"
      << std::string(16, ' ')
      << joinStrings({"indexingVariants.defaultMethods", "indexingVariants." + info.variantsMember, indexingStruct,
                      "ozkObject"},
                     indent)
      << "\n"
      << std::string(16, ' ') << ");\n\n";
}

/// Registers every optimised variant of one required operation.
void writeRegisterVariantsLoop(std::ostream& out, const OzkIndexingOperationInfo& info) {
  // The range leaves out the leading input types that are not indices. With four input types it
  // covers positions 2 and 3 when indicesAfterValue is set, and positions 1 to 3 otherwise. The
  // const_cast is needed because the generated table is const while the range is spelled with
  // std::string*.
  const std::string firstIndex = info.indicesAfterValue
                                     ? "const_cast<std::string*>(&(*(std::begin(variant1.inputTypes) + 2)))"
                                     : "const_cast<std::string*>(&(*++std::begin(variant1.inputTypes)))";
  const std::string range = "boost::make_iterator_range<std::string*>(\n" + firstIndex + "\n," + std::string(21, ' ') +
                            "const_cast<std::string*>(&(*std::end(variant1.inputTypes)))" + ")";
  std::vector<std::string> call = {"OzkObjectID::getKORVENName()", "OzkObjectID::getStaticVariantID()", "variant1",
                                   "variant2"};
  // At most one value type is passed, and valueFromOutput wins if both flags are set. With neither
  // flag the index range follows variant2 directly.
  if (info.valueFromOutput) {
    call.push_back("variant1.outputTypes.front()");
  } else if (info.valueFromSecondInput) {
    call.push_back("*++variant1.inputTypes.begin()");
  }
  call.push_back(range);
  if (info.passesFalse) {
    call.push_back("\n            false");
  }
  out << "    for (auto& [variant1, variant2] : ozkOptimizedVariants." << info.variantsMember << ") {\n"
      << "        ::CalderWyn::builtin::fnatlas::" << info.registerFunction << "(\n"
      << std::string(16, ' ') << joinStrings(call, ",\n" + std::string(16, ' ')) << ");\n    }\n";
}

/// The optimised-variants table of initializeCppClass and the registrations that use it.
void writeIndexingVariants(std::ostream& out, const CppClassInfoBase& info, const Options& options,
                           const std::string& typeName) {
  const IndexingFunctions& functions = info.getIndexingFunctions();
  const auto& table = getOperationInfoTable();
  // These aliases stand at function scope so that the lambda can use them. The lambda is called on
  // the spot to fill a static const table, so the generated program builds it once, on the first
  // call of this initializeCppClass.
  out << "\n    using OzkObjectIndexingVariants = ::CalderWyn::builtin::fnatlas::OzkObjectIndexingVariants;\n"
      << "    using HasExceptions = ::CalderWyn::builtin::BuiltinVariant::HasExceptions;\n"
      << "    using HasWarnings = ::CalderWyn::builtin::BuiltinVariant::HasWarnings;\n"
      << "    using OzkIndexingIndexingStruct = ::CalderWyn::builtin::fnatlas::OzkIndexingIndexingStruct;\n"
      << "    using CallsIntoKorven = ::CalderWyn::builtin::fnatlas::CallsIntoKorven;\n"
      << "    using HasSideEffects = ::CalderWyn::builtin::fnatlas::HasSideEffects;\n\n"
      << "    static const OzkObjectIndexingVariants ozkOptimizedVariants = []() {\n"
      << "        using OzkObjectVariant = " << typeName << ";\n"
      << "        std::string ozkObject = \"" << escapeCppStringLiteral(info.getKorvenClassName()) << "\";\n"
      << "        OzkObjectIndexingVariants indexingVariants;\n";
  out << "        static ::CalderWyn::ozk::OzkObjectDefaultIndexingMethods const methods = {\n";
  // Each operation gives at most one entry, written by its first record in forward-declaration
  // order. An empty set has no first record and is passed over.
  for (const auto& [operation, records] : functions) {
    if (!records.empty()) {
      records.begin()->writeWrapperReference(out, typeName, operation);
    }
  }
  out << "        };\n";
  for (const auto& [operation, records] : functions) {
    for (const OzkIndexingFunctionInfo& function : records) {
      // The location becomes part of a string literal, where a backslash in a path would start an
      // escape sequence.
      out << "        static_assert(CalderWyn::builtin::fnatlas::isValidIndexingSignature<"
          << function.getFunctionPointerType() << ">::valid, \"Indexing function at "
          << escapeCppStringLiteral(locationText(function.location)) << " uses an unsupported type.\");\n\n";
    }
  }
  // This assignment must come before the add calls, which take indexingVariants.defaultMethods as
  // an argument.
  out << "        indexingVariants.defaultMethods = methods;\n";
  for (const OzkIndexingOperation operation : kRequiredDefaultOperations) {
    const auto records = functions.find(operation);
    // A missing required operation is reported only when an output directory is set; without one
    // it is skipped and no add calls are written for it.
    if (records == functions.end()) {
      if (!options.outputDirectory.empty()) {
        reportError(MISSING_DEFAULT_IMPLEMENTATION, "qvBuiltinFunction",
                    "OzkObject '" + info.getKorvenClassName() + "' is missing default indexing function for " +
                        toString(operation) + "\n",
                    qv_libtooling::SourceLocation());
      }
      continue;
    }
    const OzkIndexingOperationInfo& operationInfo = table.at(operation);
    writeDefaultSignaturesCheck(out, operation, operationInfo, records->second);
    for (const OzkIndexingFunctionInfo& function : records->second) {
      writeAddIndexingFunction(out, operationInfo, function);
    }
  }
  out << "            return indexingVariants;\n        }();\n\n";
  // From here on the text is outside the lambda. The default methods and the variant loops read
  // ozkOptimizedVariants, so they cannot move above the table.
  info.writeRegisterHelperCall(out);
  info.writeDefaultMethodsRegistration(out);
  for (const OzkIndexingOperation operation : kRequiredDefaultOperations) {
    writeRegisterVariantsLoop(out, table.at(operation));
  }
}

}  // namespace

void CppClassInfoBase::writeTypeTraits(OutputStreams& /*streams*/, const std::string& /*typeName*/,
                                       std::uint64_t /*variantId*/, const std::string& /*korvenName*/,
                                       const std::string& /*implNamespace*/) const {}

void CppClassInfoBase::writeVariantSetup(std::ostream& /*out*/, std::uint64_t /*variantId*/) const {}

void CppClassInfoBase::writeRegisterHelperCall(std::ostream& /*out*/) const {}

void CppClassInfoBase::writeDefaultMethodsRegistration(std::ostream& out) const {
  out << "    ::CalderWyn::builtin::fnatlas::registerOzkObjectDefaultIndexingMethodsHelper("
      << "OzkObjectID::getKORVENName()" << ", OzkObjectID::getStaticVariantID()"
      << ", \n            OzkObjectID::IndexedAssignmentReturnsOzkObject(), ozkOptimizedVariants.defaultMethods);\n\n";
}

void CppClassInfoBase::writeInitializeCppClass(OutputStreams& streams) const {
  const std::string typeName = addGlobalScopePrefix(getName());
  // The pointer type tells the overloads for different classes apart. The call passes a typed null
  // only to select one; the definition written by writeClassSource leaves the parameter unnamed
  // and cannot read it.
  streams.hppStream() << "BUILTIN_INTERFACE_HIDDEN\nvoid initializeCppClass(" << typeName << " const*);\n\n";
  streams.cppStream() << "    initializeCppClass(static_cast<" << typeName << " const*>(nullptr));\n";
}

// Traits and signature checks go to the header, the body of initializeCppClass to the chosen
// source. CppClassDownstreamInfo overrides none of the virtual writers, so the same sequence
// leaves out its traits, variant set-up and object registration.
void CppClassInfoBase::writeClassSource(OutputStreams& streams, const Options& options, std::uint64_t variantId) const {
  const std::string typeName = addGlobalScopePrefix(getName());
  const std::string& ns = options.implNamespace;
  writeTypeTraits(streams, typeName, variantId, getKorvenClassName(), ns);
  for (const auto& [operation, records] : getIndexingFunctions()) {
    for (const OzkIndexingFunctionInfo& function : records) {
      function.writeDefaultSignatureCheck(streams.hppStream(), options, typeName, operation);
    }
  }
  std::ostream* out = &streams.cppStream();
  if (!options.outputDirectory.empty()) {
    // The counter advances only when a separate file is written. The make stream gets the bare
    // file name, while the file is opened under the output directory: with directory out, the path
    // is out/ plus that name.
    const std::string fileName = makeSourceFileName("CppClassInfo", {generatedTextCounters().classSources++});
    streams.mkStream() << "FNATLAS_GENERATED_SRC += " << fileName << "\n";
    out = &streams.getSourceStream(options.outputDirectory + "/" + fileName);
    *out << "/// @file " << fileName << "\n\n#include \"microservice_impl.hpp\"\n\nnamespace " << ns << " {\n\n";
  }
  *out << "\nvoid initializeCppClass(" << typeName << " const*) {\n";
  // The set-up is written ahead of the registrations, so the generated function stores the variant
  // number before it calls getStaticVariantID.
  writeVariantSetup(*out, variantId);
  *out << "\n    using OzkObjectVariant = " << typeName << ";\n"
       << "    using OzkObjectID = ::CalderWyn::builtin::fnatlas::OzkObjectID<OzkObjectVariant>;\n";
  // Either branch registers the object once, since writeIndexingVariants makes the same virtual
  // call itself. Without indexing functions no table, default methods or variant loops are
  // written.
  if (getIndexingFunctions().empty()) {
    writeRegisterHelperCall(*out);
  } else {
    writeIndexingVariants(*out, *this, options, typeName);
  }
  *out << "    }\n} /* namespace " << ns << " */\n\n";
}

void CppClassInfo::writeTypeTraits(OutputStreams& streams, const std::string& typeName, std::uint64_t variantId,
                                   const std::string& korvenName, const std::string& implNamespace) const {
  std::ostream& out = streams.hppStream();
  // A specialisation must stand in a namespace that encloses its template, so the text closes the
  // implementation namespace, writes KorvenClassName at global scope and the traits in
  // CalderWyn::builtin::types, then reopens it. The header must therefore be directly inside the
  // implementation namespace when this is called.
  out << "\n} /* namespace " << implNamespace << " */\n\n"
      << "template<typename CppName> struct KorvenClassName;\n"
      << "template<> struct BUILTIN_INTERFACE_HIDDEN KorvenClassName<" << typeName << "> {\n"
      << "    static const char* get() { return \"" << escapeCppStringLiteral(korvenName) << "\"; }\n};\n\n"
      << "namespace CalderWyn::builtin::types {\n";
  // Two constness forms times four reference forms give eight specialisations per class, because
  // template matching treats T, T&, const T& and T&& as different types. All eight carry the same
  // variant number and name getter.
  for (const char* constness : {"", " const"}) {
    for (const char* reference : {"", "&", " const&", " &&"}) {
      out << "template<>\nstruct TypeTraitsImpl<boost::intrusive_ptr<" << constness << typeName << ">" << reference
          << ">\n : public fnatlas::OzkObjectTypeTraitsImpl<" << typeName << constness << ", " << variantId << ", "
          << typeName << "::IndexedAssignmentReturnsOzkObject(), &::KorvenClassName<" << typeName << ">::get>{};\n"
          << "\n";
    }
  }
  out << "}  // namespace CalderWyn::builtin::types\n\nnamespace " << implNamespace << "{\n\n";
}

void CppClassInfo::writeVariantSetup(std::ostream& out, std::uint64_t variantId) const {
  const std::string typeName = addGlobalScopePrefix(getName());
  // OzkObjectID is written with its full name because writeClassSource adds the short alias only
  // after this text.
  out << "    ::CalderWyn::builtin::fnatlas::OzkObjectID<" << typeName << ">::setVariantID(" << variantId << ");\n"
      << "    ::CalderWyn::builtin::fnatlas::OzkObjectID<" << typeName << ">::setKorvenNameGetter(&::KorvenClassName<"
      << typeName << ">::get);\n";
}

void CppClassInfo::writeRegisterHelperCall(std::ostream& out) const {
  out << "\n    ::CalderWyn::builtin::fnatlas::registerOzkObjectHelper("
      << "OzkObjectID::getKORVENName(), OzkObjectID::getStaticVariantID(), "
         "OzkObjectID::IndexedAssignmentReturnsOzkObject());\n";
}

Json::Value CppClassInfo::writeServiceManifestEntry(OutputStreams& streams, const Options& options,
                                                    std::uint64_t counter) const {
  // The alias is declared unqualified in the header but named through implNamespace in the
  // manifest, so the two match only while the header text is inside that namespace. For counter 3
  // and namespace ns the entry names ns::OzkObjectMgr3.
  const std::string alias = "OzkObjectMgr" + std::to_string(counter);
  streams.hppStream() << "using " << alias << " = ::CalderWyn::builtin::fnatlas::IOzkObjectModuleMgrImpl<"
                      << options.implNamespace << "::IBuiltinModuleImpl>;\n\n";
  Json::Value entry(Json::objectValue);
  entry["implementation-class"] = options.implNamespace + "::" + alias;
  entry["properties"]["cppMangledTypeName"] = getMangledName();
  Json::Value interfaces(Json::arrayValue);
  interfaces.append("CalderWyn::builtin::fnatlas::IOzkObjectModuleMgr");
  entry["service"]["interfaces"] = interfaces;
  return entry;
}

void CppClassInfo::addVariantIdJson(Json::Value& object, int position) const {
  Json::Value entry(Json::objectValue);
  entry["kqClassName"] = getKorvenClassName();
  entry["variantId"] = position;
  object[getMangledName()] = entry;
}

void KORVENClassInfo::addVariantIdsJson(Json::Value& object) const {
  // Positions follow the iteration order of variants from 0, the same numbering that
  // writeClassSources passes on for setVariantID. Both must walk the container alike, or the JSON
  // would name a different variant than the generated code.
  int position = 0;
  for (const CppClassInfo& variant : variants) {
    variant.addVariantIdJson(object, position++);
  }
}

void KORVENClassInfo::writeClassSources(OutputStreams& streams, const Options& options) const {
  std::uint64_t variantId = 0;
  for (const CppClassInfo& variant : variants) {
    variant.writeClassSource(streams, options, variantId++);
  }
}

void KORVENClassInfo::writeInitialization(OutputStreams& streams, const Options& /*options*/) const {
  for (const CppClassInfo& variant : variants) {
    variant.writeInitializeCppClass(streams);
  }
  // The finder is set once per script-language class, after the calls for its variants.
  streams.cppStream() << "    ::CalderWyn::builtin::ozkobject::setKfhFinder(\"" << escapeCppStringLiteral(name)
                      << "\", kfhFinder);\n";
}

void KORVENClassInfo::appendServiceManifestEntries(OutputStreams& streams, const Options& options,
                                                   std::uint64_t& counter, Json::Value& components) const {
  for (const CppClassInfo& variant : variants) {
    // counter belongs to the caller and keeps growing across classes: starting at 2, three
    // variants take 2, 3 and 4 and leave 5 for the next class.
    components.append(variant.writeServiceManifestEntry(streams, options, counter));
    ++counter;
  }
}

}  // namespace fnatlas
