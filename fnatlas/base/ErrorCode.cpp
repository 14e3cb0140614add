/*
 * Prints error codes by name from an array whose positions are the enum values, so a new code
 * needs its name at exactly that index.
 */
#include "fnatlas/base/ErrorCode.h"

#include <array>
#include <ostream>
#include <string_view>

namespace fnatlas {

namespace {

// Indexed by value; value 22 has no name.
constexpr std::array<std::string_view, 29> kErrorCodeNames = {
    "",
    "UNKNOWN_ERROR",
    "DUPLICATED_TAG",
    "WRONG_TAG_USAGE",
    "TAG_CAN_ONLY_ON_DEFAULT",
    "UNRECOGNIZED_TAG",
    "DEPRECATED_TAG",
    "UNSUPPORTED_SIGNATURE_TYPE",
    "MISSING_EXTERNAL_LINKAGE",
    "MISSING_DEFAULT_IMPLEMENTATION",
    "DUPLICATE_DEFAULT_IMPLEMENTATION",
    "SYSTEM_IO_ERROR",
    "WRONG_PROG_COMMANDLINE",
    "INTERNAL_ERROR",
    "MACRO_PARSING_ERROR",
    "UNDER_DEVELOPMENT",
    "CANNOT_CALL_KORVEN",
    "MISSING_HEADER_FILE",
    "AMBIGUOUS_TEMPLATE_FUNCTION",
    "DUPLICATE_FEATURE",
    "DUPLICATE_OZKOBJECT_REG",
    "WRONG_CLASS_REGISTRATION",
    "",
    "BUILTIN_NONCONST",
    "PARENT_TAG_NOT_FOUND",
    "DIFFERENT_PARENT_TAG",
    "CHILD_TAG_NOT_FOUND",
    "CONST_BUILTIN_WITH_INVALID_ARG",
    "OZK_INDEXING_DUPLICATE_DEFAULT_OPERATION",
};

}  // namespace

std::ostream& operator<<(std::ostream& out, ErrorCode code) {
  const int value = static_cast<int>(code);
  // The range is checked before the array is read. Values 0 and 22 lie inside it but have empty
  // names, so they get the same fallback text as -1 or 29. Such values can arrive because any int
  // may be cast to the enum.
  if (value < 0 || static_cast<std::size_t>(value) >= kErrorCodeNames.size() || kErrorCodeNames[value].empty()) {
    return out << "ERROR: unrecognized errorcode";
  }
  return out << kErrorCodeNames[value];
}

}  // namespace fnatlas
