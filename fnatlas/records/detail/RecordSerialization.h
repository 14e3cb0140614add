/*
 * Gives Boost.Serialization one template per record type that both writes and reads, so the
 * sequence of `archive &` lines is itself the data layout. Archiving a Records value reaches the
 * nested types through its members and containers. Each serialize template first calls
 * rejectNewerClassVersion and then passes its members on; an enumeration goes through checkLoaded
 * once it has been read. A binary archive holds no member names, so reordering, adding or removing
 * a line makes existing data read as the wrong members.
 */
#pragma once

// The archive form of every record in a data file: members in file order, class version 0 throughout.
// Loading checks class versions (of the records, the containers, the pairs and the optionals) and enumeration values,
// so a file of a newer layout or a damaged file cannot carry what this build does not know.
// Every element of every container here takes at least 8 bytes in the archive (a string's length, or a record or
// pair that begins with a string, a 64-bit number or an enumeration followed by a collection size), as the
// archive's count check relies on.

#include <cstdint>
#include <new>

#include <boost/serialization/base_object.hpp>
#include <boost/serialization/map.hpp>
#include <boost/serialization/set.hpp>
#include <boost/serialization/string.hpp>
#include <boost/serialization/utility.hpp>
#include <boost/serialization/vector.hpp>

#include "fnatlas/records/Records.h"
#include "fnatlas/records/detail/BoundedBinaryIArchive.h"
#include "fnatlas/records/detail/ClassVersionCheck.h"
#include "fnatlas/records/detail/ContainerVersionCheck.h"
#include "fnatlas/records/detail/OptionalSerialization.h"

namespace fnatlas {
namespace detail {

// The bounds are the first and last accepted enumerators. One added below NotProvided or above
// LegacyPath would be written without complaint but refused on loading until the bounds follow.
inline bool isKnownValue(PackageScope scope) {
  return scope >= PackageScope::NotProvided && scope <= PackageScope::LegacyPath;
}
// Names both accepted values instead of a range, so a further enumerator has to be added here
// before data holding it can be loaded.
inline bool isKnownValue(BuiltinDominantType::SignatureMatching matching) {
  return matching == BuiltinDominantType::SignatureMatching::STRICT ||
         matching == BuiltinDominantType::SignatureMatching::RELAXED;
}
// Accepts the range from Auto to PerYORB. The overload for a new enumeration belongs above
// checkLoaded, whose ordinary name lookup sees only what is declared before it.
inline bool isKnownValue(ModuleInitMode mode) {
  return mode >= ModuleInitMode::Auto && mode <= ModuleInitMode::PerYORB;
}
inline bool isKnownValue(ozkIndexing::OzkIndexingOperation operation) {
  return ozkIndexing::isKnownOperation(operation);
}

/// After loading, rejects an enumeration value outside its enumeration.
template <class Archive, class Enum>
void checkLoaded(const Enum& value) {
  // Decided at compile time: for a saving archive the body is empty and the value is written as it
  // stands.
  if constexpr (Archive::is_loading::value) {
    if (!isKnownValue(value)) {
      rejectArchiveInput();
    }
  }
}

// An optional picks this overload because it is the more specialized one. An empty optional
// passes, since it holds no value to test; an engaged one hands its content to the overload above.
template <class Archive, class Enum>
void checkLoaded(const std::optional<Enum>& value) {
  if (value) {
    checkLoaded<Archive>(*value);
  }
}

}  // namespace detail

// Boost finds this template and those below by argument-dependent lookup, so they stand in the
// records' namespace and not in detail.
template <class Archive>
void serialize(Archive& archive, SimpleDoxygenTag& tag, const unsigned int version) {
  detail::rejectNewerClassVersion<Archive, SimpleDoxygenTag>(version);
  archive & tag.name;
  archive & tag.location;
}

// Covers the part that BuiltinVariant and OzkIndexingFunctionInfo share. Both archive it before
// their own members, so a change here alters the layout of both.
template <class Archive>
void serialize(Archive& archive, BuiltinSignature& signature, const unsigned int version) {
  detail::rejectNewerClassVersion<Archive, BuiltinSignature>(version);
  archive & signature.args;
  archive & signature.fcnimpl;
  archive & signature.hasImplementationHeader;
  archive & signature.isDefaultDefault;
  archive & signature.fwdDeclaration;
  archive & signature.location;
  archive & signature.mayCallKORVEN;
  archive & signature.mayHaveSideEffects;
  archive & signature.mayRaiseWarnings;
  archive & signature.mayThrowErrors;
  archive & signature.returnTypes;
}

template <class Archive>
void serialize(Archive& archive, BuiltinVariant& variant, const unsigned int version) {
  detail::rejectNewerClassVersion<Archive, BuiltinVariant>(version);
  // Going through base_object archives the base as a class of its own, with its own class version,
  // so the version test in the BuiltinSignature template runs as well.
  archive& boost::serialization::base_object<BuiltinSignature>(variant);
  archive & variant.isLegacyBuiltin;
  archive & variant.flags;
  archive & variant.isElementWise;
}

template <class Archive>
void serialize(Archive& archive, OzkIndexingFunctionInfo& info, const unsigned int version) {
  detail::rejectNewerClassVersion<Archive, OzkIndexingFunctionInfo>(version);
  archive& boost::serialization::base_object<BuiltinSignature>(info);
  archive & info.isNoexcept;
}

// Signatures have no default constructor; a loaded one starts from the empty location.
template <class Archive>
void load_construct_data(Archive& /*archive*/, BuiltinVariant* variant, const unsigned int /*version*/) {
  ::new (variant) BuiltinVariant(qv_libtooling::SourceLocation());
}

// Constructs the object in storage that Boost supplies. The empty location is a placeholder:
// serialize runs afterwards and overwrites it with the base's archived location.
template <class Archive>
void load_construct_data(Archive& /*archive*/, OzkIndexingFunctionInfo* info, const unsigned int /*version*/) {
  ::new (info) OzkIndexingFunctionInfo(qv_libtooling::SourceLocation());
}

template <class Archive>
void serialize(Archive& archive, BuiltinDominantType& type, const unsigned int version) {
  detail::rejectNewerClassVersion<Archive, BuiltinDominantType>(version);
  archive & type.guid;
  archive & type.complex;
  archive & type.full;
  archive & type.inheritable;
  archive & type.multiQVZSuitable;
  archive & type.nargin;
  archive & type.nargout;
  archive & type.requiredCapabilities;
  archive & type.shape;
  archive & type.variants;
  archive & type.typeName;
  archive & type.featureControl;
  archive & type.isb2pkgfcn;
  archive & type.visibilityInPackage;
  // The test follows the read directly, so an unknown scope is refused before signatureMatching
  // and the tags are read.
  detail::checkLoaded<Archive>(type.visibilityInPackage);
  archive & type.signatureMatching;
  detail::checkLoaded<Archive>(type.signatureMatching);
  archive & type.doxygenTags;
}

template <class Archive>
void serialize(Archive& archive, BuiltinInfo& info, const unsigned int version) {
  detail::rejectNewerClassVersion<Archive, BuiltinInfo>(version);
  archive & info.name;
  archive & info.toolboxLocation;
  archive & info.dominantTypes;
  archive & info.documented;
  archive & info.isNamespaceFunction;
}

template <class Archive>
void serialize(Archive& archive, KRegInfo& info, const unsigned int version) {
  detail::rejectNewerClassVersion<Archive, KRegInfo>(version);
  archive & info.name_;
  archive & info.scope_;
  detail::checkLoaded<Archive>(info.scope_);
  archive & info.feature_;
}

template <class Archive>
void serialize(Archive& archive, FuncData& function, const unsigned int version) {
  detail::rejectNewerClassVersion<Archive, FuncData>(version);
  archive & function.forwardDeclaration;
  archive & function.qualifiedName;
  archive & function.location;
}

template <class Archive>
void serialize(Archive& archive, BuiltinExtension& extension, const unsigned int version) {
  detail::rejectNewerClassVersion<Archive, BuiltinExtension>(version);
  archive & extension.function;
  archive & extension.precedence;
  archive & extension.target;
  archive & extension.canBeMethod;
}

template <class Archive>
void serialize(Archive& archive, BuiltinModuleData& moduleData, const unsigned int version) {
  detail::rejectNewerClassVersion<Archive, BuiltinModuleData>(version);
  archive & moduleData.initialize;
  archive & moduleData.terminate;
  archive & moduleData.callRcFile;
  archive & moduleData.extensions;
  archive & moduleData.multiQVZLibrary;
  archive & moduleData.packageName;
  archive & moduleData.initPerYORBByDefault;
  archive & moduleData.initMode;
  detail::checkLoaded<Archive>(moduleData.initMode);
}

// Handles the members that CppClassInfo and CppClassDownstreamInfo have in common. It is called
// directly and not through base_object, so these members carry no class version of their own; the
// version of the calling type covers them, and both types change layout together.
template <class Archive>
void serializeClassFields(Archive& archive, CppClassInfoBase& info) {
  archive & info.name;
  archive & info.location;
  archive & info.korvenClassName;
  archive & info.mangledName;
  archive & info.indexingFunctions;
  if constexpr (Archive::is_loading::value) {
    // The operation is the first half of an entry and is read inside Boost's container loading, so
    // it can be tested only after the whole container is in. An empty container passes.
    for (const auto& entry : info.indexingFunctions) {
      detail::checkLoaded<Archive>(entry.first);
    }
  }
}

// Adds nothing to the shared members, yet remains a separate template so that the version test
// names this type.
template <class Archive>
void serialize(Archive& archive, CppClassInfo& info, const unsigned int version) {
  detail::rejectNewerClassVersion<Archive, CppClassInfo>(version);
  serializeClassFields(archive, info);
}

template <class Archive>
void serialize(Archive& archive, CppClassDownstreamInfo& info, const unsigned int version) {
  detail::rejectNewerClassVersion<Archive, CppClassDownstreamInfo>(version);
  serializeClassFields(archive, info);
}

template <class Archive>
void serialize(Archive& archive, KORVENClassInfo& info, const unsigned int version) {
  detail::rejectNewerClassVersion<Archive, KORVENClassInfo>(version);
  archive & info.name;
  archive & info.location;
  archive & info.variants;
}

template <class Archive>
void serialize(Archive& archive, PerformanceData& data, const unsigned int version) {
  detail::rejectNewerClassVersion<Archive, PerformanceData>(version);
  archive & data.foundBuiltins;
  archive & data.duration;
}

template <class Archive>
void serialize(Archive& archive, Rewrite& rewrite, const unsigned int version) {
  detail::rejectNewerClassVersion<Archive, Rewrite>(version);
  archive & rewrite.text;
  archive & rewrite.begin;
  archive & rewrite.end;
}

// The root of a data file: this order is the top-level order of the archive. Each member must be
// read completely for the next one to start at the right byte, so an error in a nested template
// also shifts everything after it.
template <class Archive>
void serialize(Archive& archive, Records& records, const unsigned int version) {
  detail::rejectNewerClassVersion<Archive, Records>(version);
  archive & records.builtinInfos;
  archive & records.namespaceFunctions;
  archive & records.classRegistrations;
  archive & records.dynamicNamespaces;
  archive & records.moduleData;
  archive & records.parsedFiles;
  archive & records.additionalIncludes;
  archive & records.performanceData;
  archive & records.ozkObjects;
  archive & records.rewrites;
  archive & records.usedOzkObjectTypes;
  archive & records.ozkObjectsDownstream;
  archive & records.hasOzkIndexingFunctions;
}

}  // namespace fnatlas
