#pragma once

#include <optional>
#include <string>
#include <vector>

#include <boost/operators.hpp>
#include <json/value.h>

#include "qv_libtooling/SourceLocation.h"

namespace fnatlas {

/// Polymorphic base of one callable signature of a builtin implementation: types, implementation name,
/// forward declaration and what the checks found out about it.
///
/// Ordered by its forward declaration only; the comparison operators all follow from operator<.
class BuiltinSignature : boost::less_than_comparable<BuiltinSignature>,
                         boost::equivalent<BuiltinSignature>,
                         boost::equality_comparable<BuiltinSignature> {
 public:
  /// A signature declared at `location`; side effects and throwing are assumed until cleared.
  explicit BuiltinSignature(qv_libtooling::SourceLocation location);
  BuiltinSignature(const BuiltinSignature&) = default;
  BuiltinSignature(BuiltinSignature&&) = default;
  BuiltinSignature& operator=(const BuiltinSignature&) = default;
  BuiltinSignature& operator=(BuiltinSignature&&) = default;
  virtual ~BuiltinSignature();

  /// The record's JSON dump.
  virtual Json::Value toJson() const = 0;

  /// Replaces the parameter types (the optional is engaged even for an empty list).
  void setArgs(std::vector<std::string> types);
  /// Replaces the result types (the optional is engaged even for an empty list).
  void setReturnTypes(std::vector<std::string> types);
  /// Replaces the implementation function name.
  void setFcnImpl(std::string name);
  /// Replaces the forward declaration text.
  void setFwdDeclaration(std::string text);
  /// Replaces whether the implementation may call back into the product.
  void setMayCallKORVEN(bool value);
  /// Replaces whether the implementation may have side effects.
  void setMayHaveSideEffects(bool value);
  /// Replaces whether the implementation may raise warnings.
  void setMayRaiseWarnings(bool value);
  /// Replaces whether the implementation may throw.
  void setMayThrowErrors(bool value);

  /// "void" when there are no result types, else the first one.
  std::string getReturnType() const;

  /// Orders by `fwdDeclaration`: absent before present, then by text.
  friend bool operator<(const BuiltinSignature& a, const BuiltinSignature& b);

  std::optional<std::vector<std::string>> args;
  std::optional<std::string> fcnimpl;
  qv_libtooling::SourceLocation location;
  std::optional<bool> mayCallKORVEN;
  std::optional<bool> mayHaveSideEffects = true;
  std::optional<bool> mayRaiseWarnings;
  std::optional<bool> mayThrowErrors = true;
  std::optional<std::vector<std::string>> returnTypes;
  std::optional<std::string> fwdDeclaration;
  /// The implementation is defined in a header the generated sources include.
  bool hasImplementationHeader = false;
  /// The variant is the generated default-default implementation.
  bool isDefaultDefault = false;
};

}  // namespace fnatlas
