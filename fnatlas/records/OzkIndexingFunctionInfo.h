#pragma once

#include <iosfwd>
#include <string>

#include <json/value.h>

#include "fnatlas/records/BuiltinSignature.h"
#include "fnatlas/records/OzkIndexingOperation.h"

namespace fnatlas {

struct Options;

/// The signature of a free function that implements one indexing operation of a registered object class.
///
/// Ordered, like every signature, by its forward declaration alone.
class OzkIndexingFunctionInfo : public BuiltinSignature {
 public:
  /// An indexing function declared at `location`, not marked noexcept.
  explicit OzkIndexingFunctionInfo(qv_libtooling::SourceLocation location);

  /// "forwardDeclaration", "returnType", "args", "fullyQualifiedName", "file", "line" and the flags that are set.
  Json::Value toJson() const override;

  /// The implementation's function-pointer type, e.g. "void(*)(int,double) noexcept(true)".
  std::string getFunctionPointerType() const;

  /// Writes, outside the implementation namespace, the forward declaration and, for the operations that have
  /// one, the compile-time check of the default signature against `classTypeName`.
  void writeDefaultSignatureCheck(std::ostream& out, const Options& options, const std::string& classTypeName,
                                  ozkIndexing::OzkIndexingOperation operation) const;

  /// Writes the entry of the generated default-methods table (nothing for BraceAssignList).
  void writeWrapperReference(std::ostream& out, const std::string& classTypeName,
                             ozkIndexing::OzkIndexingOperation operation) const;

  /// The noexcept flag, carried and archived with the record.
  bool getNoexcept() const { return isNoexcept; }
  void setNoexcept(bool value) { isNoexcept = value; }

  bool isNoexcept = false;
};

}  // namespace fnatlas
