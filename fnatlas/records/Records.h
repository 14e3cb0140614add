#pragma once

#include <functional>
#include <map>
#include <set>
#include <string>

#include "fnatlas/records/BuiltinInfo.h"
#include "fnatlas/records/BuiltinModuleData.h"
#include "fnatlas/records/CppClassDownstreamInfo.h"
#include "fnatlas/records/KORVENClassInfo.h"
#include "fnatlas/records/KRegInfo.h"
#include "fnatlas/records/PerformanceData.h"
#include "fnatlas/records/Rewrite.h"

namespace fnatlas {

class OutputStreams;
struct Options;

/// Everything one scan of a source file, or one module, has found; the unit a data file carries between runs.
///
/// Members are listed in the order of the data file.
struct Records {
  std::set<BuiltinInfo> builtinInfos;
  /// Namespace functions from registration macros ("namespace_functions").
  std::set<KRegInfo> namespaceFunctions;
  /// Classes from registration macros ("cls_reg").
  std::set<KRegInfo> classRegistrations;
  /// Namespaces with content known only at run time ("dynamic_namespaces").
  std::set<std::string> dynamicNamespaces;
  BuiltinModuleData moduleData;
  /// The scanned source files.
  std::set<std::string> parsedFiles;
  /// Headers the generated sources include for object classes taken by intrusive pointer.
  std::set<std::string> additionalIncludes;
  /// Scan statistics by source file.
  std::map<std::string, PerformanceData> performanceData;
  /// Registered object classes by script-language class name ("ozk_objects").
  std::map<std::string, KORVENClassInfo> ozkObjects;
  /// Suggested source edits, latest first ("rewrites").
  std::set<Rewrite, std::greater<Rewrite>> rewrites;
  /// Mangled names of the object classes that builtin parameters take by intrusive pointer.
  std::set<std::string> usedOzkObjectTypes;
  /// Classes of other modules that indexing functions of this module attach to, by C++ class name.
  std::map<std::string, CppClassDownstreamInfo> ozkObjectsDownstream;
  /// An indexing function is attached to a class.
  bool hasOzkIndexingFunctions = false;
  /// A builtin uses feature control; not archived.
  bool usesFeatureControl = false;

  /// Writes the data file at `path` through the safe writer; a file whose bytes would not change is left untouched.
  /// Throws std::runtime_error "Unable to create file: <path>" when that fails; the old file is then kept.
  void writeToFile(const std::string& path) const;

  /// Reads a data file. Throws std::runtime_error "Unable to open file: <path>" when it cannot be opened and
  /// "Unable to parse file: <path>" when it is a folder, cannot be read to its end, exceeds the read bound or is
  /// not a complete data file of this program (also one of a newer layout). Control characters of the path are
  /// shown escaped.
  static Records readFromFile(const std::string& path);

  /// Whether a builtin variant or a namespace function is under feature control. The flag above is not archived,
  /// so a link run derives it from this.
  bool hasFeatureControl() const;

  /// The checks that need the whole module (dominant classes, default implementations, multi-QVZ tags,
  /// package visibility); the first violation ends the run.
  void checkModule() const;
  /// Writes the module's generated sources, make-fragment lines and JSON document.
  void writeModuleOutput(OutputStreams& streams, const Options& options) const;
};

}  // namespace fnatlas
