/*
 * Builds a Records with its members filled in, dumps a Records as JSON for comparison, and makes a
 * cut-off data file with a chosen count. makeFullRecords() assembles the nested records from the
 * inside out, since a record goes into its container as it stands at that point. dumpRecords()
 * walks the same members and adds details beside the records' own toJson() output.
 * dataFileWithArgumentListCount() searches the archived full records for the argument list set in
 * fullVariant(), so those two must change together.
 */
#include "fnatlas/records/tests/FullRecords.h"

#include <sstream>

#include <stdexcept>

#include "fnatlas/base/Options.h"
#include "fnatlas/records/detail/RecordsArchive.h"
#include "fnatlas/testing/RecordTestSupport.h"

namespace fnatlas::testing {
namespace {

using qv_libtooling::SourceLocation;
using namespace ozkIndexing;

BuiltinVariant fullVariant() {
  BuiltinVariant variant(SourceLocation("impl.cpp", 10, 3));
  variant.setArgs({"int", "const std::string&"});
  variant.setFcnImpl("ns::impl");
  variant.setFwdDeclaration("void ns::impl(int, const std::string&);");
  variant.setReturnTypes({});
  variant.setMayCallKORVEN(false);
  variant.setMayHaveSideEffects(false);
  variant.setMayRaiseWarnings(true);
  variant.setMayThrowErrors(false);
  variant.hasImplementationHeader = true;
  variant.setIsLegacyBuiltin(false);
  // The keys 1 and 4 leave a gap, so a position in the list cannot stand in for a key, and the
  // second text includes its own quotation marks.
  variant.setFlags({{1, "true"}, {4, "\"text\""}});
  variant.isElementWise = true;
  return variant;
}

BuiltinDominantType fullDominantType() {
  BuiltinDominantType type("module", SourceLocation("impl.cpp", 9), "pkg.fn", "double");
  type.setComplex(true);
  type.setFull(false);
  type.setInheritable(true);
  type.multiQVZSuitable = false;
  type.setNargin(2);
  type.setNargout(-1);
  type.requiredCapabilities = {"cap.a", "cap.b"};
  type.setShape("scalar");
  type.variants.insert(fullVariant());
  // This variant gets no argument list and sits on another line than the full one. reset() leaves
  // both optionals empty whatever the constructor put there, a different state from the false that
  // fullVariant() sets.
  BuiltinVariant empty(SourceLocation("impl.cpp", 20));
  empty.mayHaveSideEffects.reset();
  empty.mayThrowErrors.reset();
  empty.isDefaultDefault = true;
  type.variants.insert(empty);
  type.featureControl = "feature.x";
  type.isb2pkgfcn = true;
  type.visibilityInPackage = PackageScope::LegacyPath;
  type.setSignatureMatching(BuiltinDominantType::SignatureMatching::RELAXED);
  type.doxygenTags.insert(SimpleDoxygenTag{"qvBuiltinFunction", SourceLocation("impl.cpp", 5)});
  return type;
}

OzkIndexingFunctionInfo fullIndexingFunction(std::string declaration) {
  OzkIndexingFunctionInfo info(SourceLocation("index.cpp", 30));
  info.setFwdDeclaration(std::move(declaration));
  info.setFcnImpl("geo::index");
  info.setArgs({"geo::Square&", "int"});
  info.setReturnTypes({"double", "int"});
  info.setMayCallKORVEN(true);
  info.setMayRaiseWarnings(false);
  info.setMayThrowErrors(false);
  info.setNoexcept(true);
  return info;
}

}  // namespace

Records makeFullRecords() {
  resetRegisteredOzkObjectVariantsForTesting();
  Records records;

  BuiltinInfo full("pkg.fn", SourceLocation("impl.cpp", 9));
  full.setToolboxLocation("toolbox/pkg");
  full.documented = false;
  full.isNamespaceFunction = true;
  // One dominant type has values and one is default-constructed. Both must be in place before full
  // is inserted below, because records keeps a copy and later changes to full would not reach it.
  full.dominantTypes.emplace("double", fullDominantType());
  full.dominantTypes.emplace("single", BuiltinDominantType());
  records.builtinInfos.insert(full);
  records.builtinInfos.insert(BuiltinInfo("plain", SourceLocation()));

  records.namespaceFunctions.insert(KRegInfo("pkg.ns", PackageScope::Private, "feature.y"));
  records.namespaceFunctions.insert(KRegInfo("pkg.other", PackageScope::NotProvided, ""));
  records.classRegistrations.insert(KRegInfo("pkg.Cls", PackageScope::Public, ""));
  records.dynamicNamespaces = {"", "pkg.dynamic"};

  records.moduleData.setInitialize("void init();", "ns::init", SourceLocation("module.cpp", 1));
  records.moduleData.setCallRcFile("module.rc");
  records.moduleData.addExtension(
      "ext", BuiltinExtension{FuncData{"void ext();", "ns::ext", SourceLocation("module.cpp", 2)}, "high", "t", true});
  records.moduleData.setMultiQVZLibrary(false);
  records.moduleData.setPackageName("pkg");
  records.moduleData.initPerYORBByDefault = true;
  records.moduleData.initMode = ModuleInitMode::PerYORB;

  records.parsedFiles = {"impl.cpp", "module.cpp"};
  records.additionalIncludes = {"geo/Square.hpp"};
  // 1234567890123 does not fit in 32 bits and -1 is negative, so a duration that loses its width
  // or its sign shows up in a comparison.
  records.performanceData["impl.cpp"] = PerformanceData{1234567890123, true};
  records.performanceData["module.cpp"] = PerformanceData{-1, false};

  KORVENClassInfo shape("Shape", SourceLocation("shape.hpp", 3));
  CppClassInfo square("geo::Square", SourceLocation("shape.hpp", 5), "Shape", "N3geo6SquareE");
  square.addIndexingFunction(ParenReference, fullIndexingFunction("double geo::index(geo::Square&, int);"));
  // The same operation is given two functions, one with values and one bare with a default
  // location.
  square.addIndexingFunction(FromParenAssignment, fullIndexingFunction("int geo::from(geo::Square&, int);"));
  square.addIndexingFunction(FromParenAssignment, OzkIndexingFunctionInfo(SourceLocation()));
  shape.checkUniqueVariant(square);
  shape.checkUniqueVariant(CppClassInfo("geo::Circle", SourceLocation("shape.hpp", 8), "Shape", "N3geo6CircleE"));
  records.ozkObjects.emplace("Shape", shape);

  Rewrite replace;
  replace.begin = SourceLocation("impl.cpp", 4, 1);
  replace.end = SourceLocation("impl.cpp", 4, 9);
  replace.text = "@qvBuiltinFunction";
  Rewrite remove;
  remove.begin = SourceLocation("impl.cpp", 7);
  remove.end = SourceLocation("impl.cpp", 8);
  records.rewrites = {replace, remove};

  records.usedOzkObjectTypes = {"N3geo6SquareE", "N5other4TypeE"};
  CppClassDownstreamInfo downstream("other::Type", SourceLocation("index.cpp", 40), "kqUNKNOWN_CLASS",
                                    "kqFAKE_MANGLED_NAME");
  downstream.addIndexingFunction(BraceAssignList, fullIndexingFunction("void other::assign(other::Type&);"));
  records.ozkObjectsDownstream.emplace("other::Type", downstream);
  records.hasOzkIndexingFunctions = true;
  records.usesFeatureControl = true;
  return records;
}

Json::Value dumpRecords(const Records& records) {
  // Has to stay alive until the function returns, because it covers the toJson() calls below.
  ExperimentalScope experimental(true);
  const auto strings = [](const std::set<std::string>& texts) {
    Json::Value json(Json::arrayValue);
    for (const std::string& text : texts) {
      json.append(text);
    }
    return json;
  };
  const auto registrations = [](const std::set<KRegInfo>& infos) {
    Json::Value json(Json::arrayValue);
    for (const KRegInfo& info : infos) {
      std::ostringstream text;
      text << info;
      json.append(text.str());
    }
    return json;
  };

  Json::Value json(Json::objectValue);
  for (const BuiltinInfo& info : records.builtinInfos) {
    // The three arrays run in step: entry i of each describes the same built-in. With no built-ins
    // the keys are absent, as append() is what creates them, whereas strings() yields an empty
    // array.
    json["builtinInfos"].append(info.toJson());
    json["isNamespaceFunction"].append(info.isNamespaceFunction);
    // Tells a value of false, which pkg.fn has, from one that was not set.
    json["documentedIsSet"].append(info.documented.has_value());
  }
  json["namespaceFunctions"] = registrations(records.namespaceFunctions);
  json["classRegistrations"] = registrations(records.classRegistrations);
  json["dynamicNamespaces"] = strings(records.dynamicNamespaces);
  json["moduleData"] = records.moduleData.toJson(getGlobalOptions());
  json["parsedFiles"] = strings(records.parsedFiles);
  json["additionalIncludes"] = strings(records.additionalIncludes);
  for (const auto& [file, data] : records.performanceData) {
    json["performanceData"][file]["duration"] = Json::Int64(data.duration);
    json["performanceData"][file]["foundBuiltins"] = data.foundBuiltins;
  }
  for (const auto& [name, info] : records.ozkObjects) {
    json["ozkObjects"][name]["name"] = info.getName();
    json["ozkObjects"][name]["location"] = info.getLocation().getJson();
    json["ozkObjects"][name]["variants"] = info.toJson();
    for (const CppClassInfo& variant : info.getVariants()) {
      json["ozkObjects"][name]["names"].append(variant.getKorvenClassName() + " " + variant.getMangledName());
    }
  }
  for (const Rewrite& rewrite : records.rewrites) {
    json["rewrites"].append(rewrite.toJson());
  }
  json["usedOzkObjectTypes"] = strings(records.usedOzkObjectTypes);
  for (const auto& [name, info] : records.ozkObjectsDownstream) {
    // This assignment replaces the whole value, so the names have to be added after it.
    json["ozkObjectsDownstream"][name] = info.toJson();
    json["ozkObjectsDownstream"][name]["names"] = info.getKorvenClassName() + " " + info.getMangledName();
  }
  json["hasOzkIndexingFunctions"] = records.hasOzkIndexingFunctions;
  json["usesFeatureControl"] = records.usesFeatureControl;
  return json;
}

std::string dataFileWithArgumentListCount(std::uint64_t count, std::size_t zeroBytes) {
  std::ostringstream out;
  detail::writeRecordsArchive(out, makeFullRecords());
  const std::string good = out.str();
  // The argument list {"int", "const std::string&"}: its count, its item version, the first string's length and text.
  const std::string argumentList("\x02\0\0\0\0\0\0\0\0\0\0\0\x03\0\0\0\0\0\0\0int", 23);
  // The pattern is 8 + 4 + 8 + 3 = 23 bytes long. Its length is passed explicitly because the
  // string would otherwise end at the first zero byte.
  const std::size_t countAt = good.find(argumentList);
  // Without this check, substr(0, npos) would copy the whole file and the new count would land
  // after its end.
  if (countAt == std::string::npos) {
    throw std::logic_error("the full records have no argument list {\"int\", ...}");
  }
  std::string bytes = good.substr(0, countAt);
  // Writes the count as eight bytes, lowest first, like the one it replaces: 0x0102 becomes 02 01
  // and six zero bytes.
  for (int shift = 0; shift < 64; shift += 8) {
    bytes.push_back(static_cast<char>((count >> shift) & 0xff));
  }
  // Nothing that followed the old count is carried over, so the result is countAt + 8 + zeroBytes
  // bytes long.
  bytes.append(zeroBytes, '\0');
  return bytes;
}

}  // namespace fnatlas::testing
