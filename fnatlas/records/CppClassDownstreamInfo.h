#pragma once

#include "fnatlas/records/CppClassInfoBase.h"

namespace fnatlas {

/// A class registered in another module, known here because indexing functions of this module attach to it.
class CppClassDownstreamInfo : public CppClassInfoBase,
                               boost::less_than_comparable<CppClassDownstreamInfo>,
                               boost::equivalent<CppClassDownstreamInfo>,
                               boost::equality_comparable<CppClassDownstreamInfo> {
 public:
  /// An empty record, the starting point of reading one from a data file.
  CppClassDownstreamInfo() = default;
  /// The class `name` as an indexing function at `location` names it ("kqUNKNOWN_CLASS" and
  /// "kqFAKE_MANGLED_NAME" stand for what this module cannot know).
  CppClassDownstreamInfo(std::string name, qv_libtooling::SourceLocation location, std::string korvenClassName,
                         std::string mangledName);

  /// `first` with the indexing functions of `second` joined in; names that differ end the run (INTERNAL_ERROR).
  static CppClassDownstreamInfo merge(CppClassDownstreamInfo first, const CppClassDownstreamInfo& second);
};

}  // namespace fnatlas
