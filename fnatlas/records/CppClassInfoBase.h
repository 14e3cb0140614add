#pragma once

#include <cstdint>
#include <iosfwd>
#include <map>
#include <set>
#include <string>
#include <string_view>

#include <boost/operators.hpp>
#include <json/value.h>

#include "fnatlas/records/OzkIndexingFunctionInfo.h"
#include "fnatlas/records/OzkIndexingOperation.h"
#include "qv_libtooling/SourceLocation.h"

namespace fnatlas {

class OutputStreams;
struct Options;

/// The indexing functions of a class, by the operation they implement, each set ordered by forward declaration.
using IndexingFunctions = std::map<ozkIndexing::OzkIndexingOperation, std::set<OzkIndexingFunctionInfo>>;

/// A C++ class registered as a script-language object: C++ class name, location, script-language class name,
/// mangled type name and the indexing functions attached to it.
///
/// Ordered by name, then location; the other fields take no part, so the indexing functions of a record may
/// change while it is held in a set.
class CppClassInfoBase : boost::less_than_comparable<CppClassInfoBase>,
                         boost::equivalent<CppClassInfoBase>,
                         boost::equality_comparable<CppClassInfoBase> {
 public:
  virtual ~CppClassInfoBase() = 0;

  const std::string& getName() const { return name; }
  const qv_libtooling::SourceLocation& getLocation() const { return location; }
  const std::string& getKorvenClassName() const { return korvenClassName; }
  const std::string& getMangledName() const { return mangledName; }
  const IndexingFunctions& getIndexingFunctions() const { return indexingFunctions; }

  /// Adds a copy of `info` under `operation`; a function with the same forward declaration there is kept instead.
  void addIndexingFunction(ozkIndexing::OzkIndexingOperation operation, const OzkIndexingFunctionInfo& info);

  /// Debug dump: "name" and "location" with experimental features on, "indexingOperations" when there are any.
  Json::Value toJson() const;

  /// Writes the class's generated source (to CppClassInfo_NN.cpp with -ocdir, else to the implementation
  /// stream) and its header pieces; `variantId` is the position among its script-language class's variants.
  void writeClassSource(OutputStreams& streams, const Options& options, std::uint64_t variantId) const;
  /// Declares initializeCppClass for the class in the header and writes its call into the implementation.
  void writeInitializeCppClass(OutputStreams& streams) const;
  /// Writes the registration of the default indexing methods inside initializeCppClass.
  void writeDefaultMethodsRegistration(std::ostream& out) const;
  /// Writes the script-language class name and the type traits of the class's intrusive pointers (header);
  /// nothing for a class of another module.
  virtual void writeTypeTraits(OutputStreams& streams, const std::string& typeName, std::uint64_t variantId,
                               const std::string& korvenName, const std::string& implNamespace) const;
  /// Writes the variant-id set-up of initializeCppClass; nothing for a class of another module.
  virtual void writeVariantSetup(std::ostream& out, std::uint64_t variantId) const;
  /// Writes the object registration call of initializeCppClass; nothing for a class of another module.
  virtual void writeRegisterHelperCall(std::ostream& out) const;

  friend bool operator<(const CppClassInfoBase& a, const CppClassInfoBase& b);

  /// Archive form of both record classes: name, location, script-language class name, mangled name,
  /// indexing functions (not as a separate base object).
  template <class Archive>
  friend void serializeClassFields(Archive& archive, CppClassInfoBase& info);

 protected:
  CppClassInfoBase() = default;
  CppClassInfoBase(std::string name, qv_libtooling::SourceLocation location, std::string korvenClassName,
                   std::string mangledName);
  CppClassInfoBase(const CppClassInfoBase&) = default;
  CppClassInfoBase(CppClassInfoBase&&) = default;
  CppClassInfoBase& operator=(const CppClassInfoBase&) = default;
  CppClassInfoBase& operator=(CppClassInfoBase&&) = default;

  /// Joins the indexing functions of `second` into `first` (which keeps its own on a tie); records of
  /// different names are an internal error, reported with `recordKind` naming the record class.
  static void mergeInto(CppClassInfoBase& first, const CppClassInfoBase& second, std::string_view recordKind);

 private:
  std::string name;
  qv_libtooling::SourceLocation location;
  std::string korvenClassName;
  std::string mangledName;
  IndexingFunctions indexingFunctions;
};

}  // namespace fnatlas
