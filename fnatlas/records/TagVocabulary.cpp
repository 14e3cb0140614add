/*
 * Holds the accepted words for dominant classes and boolean tags; lookups are exact and
 * case-sensitive, so "True" is not found.
 */
#include "fnatlas/records/TagVocabulary.h"

namespace fnatlas {

const std::set<std::string> DominantClassNames = {
    ":all:",  "cell",   "struct", "logical", "char",   "double", "single",          "int8",   "uint8",    "int16",
    "uint16", "int32",  "uint32", "int64",   "uint64", "function_handle", "opaque", "numerics", "numeric",
};

const std::set<std::string> BooleanTagValues = {"true", "false"};

}  // namespace fnatlas
