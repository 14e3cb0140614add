/*
 * Declares the base class of a builtin function and the variant record it is built from. A
 * concrete subclass passes its capability ids, variant lists and default variant to the base
 * constructor and supplies the two pure virtual queries.
 */
#pragma once

#include <string>
#include <vector>

#include "builtin/IBuiltinModule.hpp"
#include "builtin/types/TypeTraits.hpp"

namespace CalderWyn::builtin {

class BuiltinVariant {
 public:
  enum class HasExceptions { NO, YES };
  enum class HasWarnings { NO, YES };
  enum class IsElementWise { NO, YES };
  std::vector<std::string> inputTypes;
  std::vector<std::string> outputTypes;
};

namespace fnatlas {
// A forward declaration serves the reference parameter below and avoids an include cycle, because
// the header defining this class needs BuiltinVariant from here.
class BuiltinVariantLists;
}  // namespace fnatlas

class BuiltinFcn {
 public:
  using VariantArray = std::vector<BuiltinVariant>;

  BuiltinFcn(const char* name, const std::vector<int>& capabilityChecks, const fnatlas::BuiltinVariantLists& variants,
             const BuiltinVariant& defaultImplementation, Kfh_KORVEN_fn* decorator);
  virtual ~BuiltinFcn();
  virtual types::SignatureTolerance getSignatureTolerance() const noexcept = 0;
  virtual const std::string& getGuid() const = 0;
};

}  // namespace CalderWyn::builtin
