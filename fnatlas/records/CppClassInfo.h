#pragma once

#include "fnatlas/records/CppClassInfoBase.h"

namespace fnatlas {

/// A C++ class registered in the module being built, one object variant of its script-language class.
class CppClassInfo : public CppClassInfoBase,
                     boost::less_than_comparable<CppClassInfo>,
                     boost::equivalent<CppClassInfo>,
                     boost::equality_comparable<CppClassInfo> {
 public:
  /// An empty record, the starting point of reading one from a data file.
  CppClassInfo() = default;
  /// The class `name` declared at `location`, registered as `korvenClassName`, without indexing functions.
  CppClassInfo(std::string name, qv_libtooling::SourceLocation location, std::string korvenClassName,
               std::string mangledName);

  /// `first` with the indexing functions of `second` joined in; names that differ end the run (INTERNAL_ERROR).
  static CppClassInfo merge(CppClassInfo first, const CppClassInfo& second);
};

}  // namespace fnatlas
