#pragma once

#include <iosfwd>

namespace fnatlas {

/// Kinds of fatal error; the value is also the exit status of the process that reports it.
enum ErrorCode : int {
  UNKNOWN_ERROR = 1,
  DUPLICATED_TAG = 2,
  WRONG_TAG_USAGE = 3,
  TAG_CAN_ONLY_ON_DEFAULT = 4,
  UNRECOGNIZED_TAG = 5,
  DEPRECATED_TAG = 6,
  UNSUPPORTED_SIGNATURE_TYPE = 7,
  MISSING_EXTERNAL_LINKAGE = 8,
  MISSING_DEFAULT_IMPLEMENTATION = 9,
  DUPLICATE_DEFAULT_IMPLEMENTATION = 10,
  SYSTEM_IO_ERROR = 11,
  WRONG_PROG_COMMANDLINE = 12,
  INTERNAL_ERROR = 13,
  MACRO_PARSING_ERROR = 14,
  UNDER_DEVELOPMENT = 15,
  CANNOT_CALL_KORVEN = 16,
  MISSING_HEADER_FILE = 17,
  AMBIGUOUS_TEMPLATE_FUNCTION = 18,
  DUPLICATE_FEATURE = 19,
  DUPLICATE_OZKOBJECT_REG = 20,
  WRONG_CLASS_REGISTRATION = 21,
  BUILTIN_NONCONST = 23,
  PARENT_TAG_NOT_FOUND = 24,
  DIFFERENT_PARENT_TAG = 25,
  CHILD_TAG_NOT_FOUND = 26,
  CONST_BUILTIN_WITH_INVALID_ARG = 27,
  OZK_INDEXING_DUPLICATE_DEFAULT_OPERATION = 28,
};

/// Writes the code's name, or "ERROR: unrecognized errorcode" for a value without one; no line break.
std::ostream& operator<<(std::ostream& out, ErrorCode code);

}  // namespace fnatlas
