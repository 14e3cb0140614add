// The module output of a link run: generated sources, make-fragment lines, the dependency file and the JSON document.

#include <set>
#include <string>
#include <unordered_map>

#include <json/writer.h>

#include "fnatlas/base/Options.h"
#include "fnatlas/base/OutputStreams.h"
#include "fnatlas/driver/ModuleSources.h"
#include "fnatlas/records/Records.h"
#include "qv_libtooling/DependencyFile.h"

namespace fnatlas {
namespace {

/// The object classes this module takes by intrusive pointer that no class of this module registers.
std::set<std::string> upstreamOzkObjects(const Records& records) {
  std::set<std::string> upstream;
  if (records.usedOzkObjectTypes.empty()) {
    return upstream;
  }
  // Used types are known by mangled name, while ozkObjects is keyed by class name and a class can
  // have several mangled names. All of them are gathered first, so that with A and B used and A
  // registered, only B is upstream.
  std::set<std::string> registered;
  for (const auto& [name, info] : records.ozkObjects) {
    for (const std::string& mangledName : info.getMangledNames()) {
      registered.insert(mangledName);
    }
  }
  for (const std::string& mangledName : records.usedOzkObjectTypes) {
    if (!registered.contains(mangledName)) {
      upstream.insert(mangledName);
    }
  }
  return upstream;
}

/// {"name", "scope" unless NotProvided, "featureControl" unless empty}.
Json::Value registrationJson(const KRegInfo& registration) {
  Json::Value entry(Json::objectValue);
  entry["name"] = registration.getName();
  if (registration.getScope() != PackageScope::NotProvided) {
    entry["scope"] = toString(registration.getScope());
  }
  if (!registration.getFeature().empty()) {
    entry["featureControl"] = registration.getFeature();
  }
  return entry;
}

// A section is added only when it has content, so an empty object tells addRemainingSections that
// there is nothing to write.
Json::Value debugJson(const Records& records, const std::set<std::string>& upstream) {
  Json::Value debug(Json::objectValue);
  if (!records.ozkObjects.empty()) {
    Json::Value classVariants(Json::arrayValue);
    for (const auto& [name, info] : records.ozkObjects) {
      Json::Value entry(Json::objectValue);
      entry["name"] = name;
      entry["signatures"] = info.toJson();
      classVariants.append(entry);
    }
    debug["_clsvariants_"] = classVariants;
  }
  if (!records.additionalIncludes.empty()) {
    Json::Value includes(Json::arrayValue);
    for (const std::string& include : records.additionalIncludes) {
      includes.append(include);
    }
    debug["_additionalIncludes_"] = includes;
  }
  if (!upstream.empty() || !records.ozkObjectsDownstream.empty()) {
    Json::Value external(Json::objectValue);
    if (!upstream.empty()) {
      Json::Value fromOtherModules(Json::arrayValue);
      for (const std::string& name : upstream) {
        fromOtherModules.append(name);
      }
      external["_ozkObjectsFromOtherModules_"] = fromOtherModules;
    }
    if (!records.ozkObjectsDownstream.empty()) {
      Json::Value downstream(Json::arrayValue);
      for (const auto& [name, info] : records.ozkObjectsDownstream) {
        downstream.append(info.toJson());
      }
      external["_ozkObjectsDownstream_"] = downstream;
    }
    debug["_externalOzkObjectInfo_"] = external;
  }
  return debug;
}

// The "namespace_functions" and "cls_reg" arrays are written even when empty; the other sections
// are left out when they have no entries, so a reader of the JSON must not expect their keys.
void addRemainingSections(const Records& records, const Options& options, const std::set<std::string>& upstream,
                          Json::Value& builtins) {
  Json::Value namespaceFunctions(Json::arrayValue);
  for (const KRegInfo& registration : records.namespaceFunctions) {
    namespaceFunctions.append(registrationJson(registration));
  }
  builtins["namespace_functions"] = namespaceFunctions;

  Json::Value classRegistrations(Json::arrayValue);
  for (const KRegInfo& registration : records.classRegistrations) {
    classRegistrations.append(registrationJson(registration));
  }
  // Registered object classes join the explicit registrations in the same array, after them and
  // with a fixed scope. A class Foo gives name "Foo" and scope "LegacyPath".
  for (const auto& [name, info] : records.ozkObjects) {
    Json::Value entry(Json::objectValue);
    entry["name"] = name;
    entry["scope"] = "LegacyPath";
    classRegistrations.append(entry);
  }
  builtins["cls_reg"] = classRegistrations;

  if (!records.dynamicNamespaces.empty()) {
    Json::Value dynamicNamespaces(Json::arrayValue);
    for (const std::string& name : records.dynamicNamespaces) {
      Json::Value entry(Json::objectValue);
      entry["name"] = name;
      dynamicNamespaces.append(entry);
    }
    builtins["dynamic_namespaces"] = dynamicNamespaces;
  }
  if (!records.ozkObjects.empty()) {
    Json::Value ozkObjects(Json::objectValue);
    // The classes all add their variant ids to one shared object, not to an array of entries.
    for (const auto& [name, info] : records.ozkObjects) {
      info.addVariantIdsJson(ozkObjects);
    }
    builtins["ozk_objects"] = ozkObjects;
  }
  if (isExperimentalEnabled()) {
    if (Json::Value debug = debugJson(records, upstream); !debug.empty()) {
      builtins["-- debug data --"] = debug;
    }
  }
  // FixItConsumer records rewrites at any fix level other than 0, but the document lists them only
  // at levels 1 and 2.
  if (!records.rewrites.empty() && (options.fixLevel == 1 || options.fixLevel == 2)) {
    Json::Value rewrites(Json::arrayValue);
    for (const Rewrite& rewrite : records.rewrites) {
      rewrites.append(rewrite.toJson());
    }
    builtins["rewrites"] = rewrites;
  }
}

void writeNamespaceLine(OutputStreams& streams, const std::string& text) {
  streams.hppStream() << text;
  streams.cppStream() << text;
}

}  // namespace

// The order of the calls is the order of the text in the generated files. The source heads go
// first, as they write the includes and helpers that later code relies on; the function classes
// follow, and the module class with its init comes last.
void Records::writeModuleOutput(OutputStreams& streams, const Options& options) const {
  const std::set<std::string> upstream = upstreamOzkObjects(*this);
  Json::Value builtins = writeModuleSourceHeads(*this, streams, options, upstream);
  // writeModuleSourceHeads has closed its own namespace block, so the function classes get a new
  // one in both files. It is closed below, before writeModuleImplClass opens another.
  writeNamespaceLine(streams, "\nnamespace " + options.implNamespace + " {\n\n");
  // Without a data file the dependency file is still written, with an empty list of dependencies.
  if (options.dataFile.empty()) {
    streams.getDependencyStream(options.dependencyFile) << qv_libtooling::dependencyFileText({});
  }
  // Filled by writeFunctionRegistrations and read by writeModuleImplClass, so those two calls
  // cannot be swapped.
  ImplementationClassTable implementationClasses;
  builtins["fcn_reg"] = writeFunctionRegistrations(*this, streams, options, implementationClasses);
  addRemainingSections(*this, options, upstream, builtins);
  writeNamespaceLine(streams, "\n} /* namespace " + options.implNamespace + " */\n\n");
  const Json::Value components = writeModuleImplClass(*this, streams, options, implementationClasses);

  Json::Value document(Json::objectValue);
  document["qvbuiltins"] = builtins;
  // The "scr" section appears only when an object class has added a service component.
  if (!components.empty()) {
    document["scr"]["components"] = components;
  }
  streams.jsonStream() << Json::StyledWriter().write(document) << "\n";
  streams.jsonStream().flush();
}

}  // namespace fnatlas
