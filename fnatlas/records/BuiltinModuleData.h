#pragma once

#include <cstdint>
#include <iosfwd>
#include <map>
#include <optional>
#include <string>

#include <json/value.h>

#include "qv_libtooling/SourceLocation.h"

namespace fnatlas {

struct Options;

/// A function named by a module tag: its forward declaration, the name generated code calls, its location.
struct FuncData {
  std::string forwardDeclaration;
  std::string qualifiedName;
  qv_libtooling::SourceLocation location;

  /// Equal texts and locations of which neither orders before the other.
  friend bool operator==(const FuncData& a, const FuncData& b);
};

/// One dispatcher extension of a module.
struct BuiltinExtension {
  FuncData function;
  /// qvDispatcherExtensionPrecedence; empty when absent.
  std::string precedence;
  /// Carried through data files and merges; no tag sets it.
  std::string target;
  /// qvDispatcherExtensionCanBeMethod.
  bool canBeMethod = false;
};

/// When the module initialisation function runs.
enum class ModuleInitMode : std::int32_t {
  Auto = 0,
  PerQVZ = 1,
  PerYORB = 2,
};

/// The settings that apply to a whole module: initialisation and termination functions, rc file,
/// dispatcher extensions, multi-QVZ flag, package name and initialisation mode.
class BuiltinModuleData {
 public:
  /// Records the module initialisation function; another function at a different location is fatal error 2.
  void setInitialize(std::string forwardDeclaration, std::string qualifiedName, qv_libtooling::SourceLocation location);
  /// Records the module termination function; another function at a different location is fatal error 2.
  void setTerminate(std::string forwardDeclaration, std::string qualifiedName, qv_libtooling::SourceLocation location);

  void setCallRcFile(std::string path) { callRcFile = std::move(path); }
  void setMultiQVZLibrary(bool value) { multiQVZLibrary = value; }
  void setPackageName(std::string name) { packageName = std::move(name); }

  /// True when a non-empty package name is set.
  bool hasPackageName() const { return packageName && !packageName->empty(); }
  /// The package name; ask hasPackageName first.
  std::string getPackageName() const { return packageName.value_or(std::string()); }

  /// PerYORB: true, PerQVZ: false, Auto: whether a registration macro was recorded.
  bool isInitPerYORB() const;

  /// Adds the extension under `name`; the same name at another location is fatal error 2, at the same location
  /// the stored entry stays.
  void addExtension(const std::string& name, const BuiltinExtension& extension);

  /// The module data of `first` merged with `second`; conflicting settings are fatal error 2.
  static BuiltinModuleData merge(BuiltinModuleData first, BuiltinModuleData second);

  /// The base of the "qvbuiltins" object of the JSON document.
  Json::Value toJson(const Options& options) const;
  /// Writes the module glue of microservice_impl.cpp (initThisModule, IBuiltinModuleImpl::terminate and
  /// ::getExtensionConstructor); entered and left inside the implementation namespace.
  std::ostream& writeModuleImplementation(std::ostream& out, const Options& options, bool hasBuiltins) const;

  std::optional<FuncData> initialize;
  std::optional<FuncData> terminate;
  std::optional<std::string> callRcFile;
  /// By extension name; ordered, so the JSON array and the generated table are stable.
  std::map<std::string, BuiltinExtension> extensions;
  std::optional<bool> multiQVZLibrary;
  std::optional<std::string> packageName;
  /// Set whenever a registration macro is recorded.
  bool initPerYORBByDefault = false;
  ModuleInitMode initMode = ModuleInitMode::Auto;
};

/// Sets the module's initialisation mode from the qvModuleInitialize value "Auto", "PerQVZ" or "PerYORB"
/// (case-sensitive); any other value is fatal error 3 at `location`.
void parseModuleInitMode(BuiltinModuleData& moduleData, const std::string& value,
                         const qv_libtooling::SourceLocation& location);

}  // namespace fnatlas
