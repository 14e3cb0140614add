#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "fnatlas/tags/ParsedTag.h"

namespace clang {
class FunctionDecl;
}  // namespace clang

namespace fnatlas {

/// The value texts of every template parameter of a builtin template that takes part in its registration, and
/// an odometer over them that yields one combination of texts per variant.
struct TemplateArgumentCombinations {
  /// One list per taking-part parameter, in parameter order; each list is non-empty and holds each text once.
  std::vector<std::vector<std::string>> valueLists;
  /// One index into each list; all start at 0.
  std::vector<std::size_t> positions;

  /// The texts under the positions, in parameter order; empty when there are no lists.
  std::vector<std::string> current() const;

  /// Steps to the next combination, the first parameter varying fastest; false (positions back at 0) once the
  /// last combination has been passed. With no lists there is exactly one (empty) combination.
  bool advance();
};

/// The template-argument value lists of a builtin function template, from its parameter list, the parameters'
/// defaults and the "qvTParam" tags of its comment; no lists for a declaration that is not a template pattern.
///
/// A type-category value ("integral_types", "float_types", ..., "numeric"/"numerics") stands for its fixed list of
/// types. A parameter without value, and a tag naming no parameter, are fatal error WRONG_TAG_USAGE (3).
TemplateArgumentCombinations expandTemplateParameters(const clang::FunctionDecl* function,
                                                      const ParsedDoxygenComment& tags);

}  // namespace fnatlas
