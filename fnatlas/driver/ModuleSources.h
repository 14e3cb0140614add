#pragma once

#include <map>
#include <optional>
#include <ostream>
#include <set>
#include <string>

#include <json/value.h>

#include "fnatlas/records/PackageScope.h"

namespace fnatlas {

class OutputStreams;
struct Options;
struct Records;

/// Implementation class name by builtin name, then by dominant class name (ordered, so the generated accessor
/// table is stable).
using ImplementationClassTable = std::map<std::string, std::map<std::string, std::string>>;

/// Writes the heads of microservice_impl.hpp/.cpp, their make-fragment lines, the class sources and the module
/// glue; returns the module-data object of the JSON document. Classes without -experimental=1 are fatal error 15.
Json::Value writeModuleSourceHeads(const Records& records, OutputStreams& streams, const Options& options,
                                   const std::set<std::string>& upstreamOzkObjects);

/// Writes every builtin's implementation classes (filling `table`) and the accessor table of createBuiltinFcn;
/// returns the "fcn_reg" array.
Json::Value writeFunctionRegistrations(const Records& records, OutputStreams& streams, const Options& options,
                                       ImplementationClassTable& table);

/// Writes the IBuiltinModuleImpl class, its init member and the closing texts; returns the "components" array of
/// the service manifest.
Json::Value writeModuleImplClass(const Records& records, OutputStreams& streams, const Options& options,
                                 const ImplementationClassTable& table);

/// Writes the registerNamespaceFunction call of one implementation class inside IBuiltinModuleImpl::init.
void writeNamespaceFunctionRegistration(std::ostream& out, const std::string& implementationClass, bool hasPackageName,
                                        const std::optional<PackageScope>& visibility);

/// The yorb::SymbolScope name of a package visibility: "PackagePublic", "PackagePrivate", "Global", else empty.
std::string symbolScopeName(const std::optional<PackageScope>& visibility);

}  // namespace fnatlas
