/*
 * Supplies fixed sets of accepted tag words: the class names as a reference to one shared static
 * set, the boolean words as a fresh copy.
 */
#include "fnatlas/tags/TagVocabulary.h"

namespace fnatlas {

const std::set<std::string>& DominantClassNames() {
  static const std::set<std::string> names = {
      ":all:",  "cell",  "struct", "logical", "char",   "double",          "single", "int8",     "uint8",   "int16",
      "uint16", "int32", "uint32", "int64",   "uint64", "function_handle", "opaque", "numerics", "numeric",
  };
  return names;
}

std::set<std::string> BooleanTagValues() { return {"true", "false"}; }

}  // namespace fnatlas
