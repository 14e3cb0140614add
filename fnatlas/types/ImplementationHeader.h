#pragma once

#include <string>

namespace clang {
class CXXRecordDecl;
class FunctionDecl;
}  // namespace clang

namespace fnatlas {

/// The header that generated code must include to reach the function's implementation: for a function template
/// the file of the template's definition, for a non-exported inline function the file of its definition; empty
/// when the function needs no header.
///
/// A definition that is missing, or that lies in a file no other file includes, is fatal error
/// MISSING_HEADER_FILE (17), reported at the function with the list of the declarations considered.
std::string getFunctionImplementationHeader(const clang::FunctionDecl* function);

/// The header that holds the definition of the class, or of its class template (for a specialization, the primary
/// template's); the same fatal error as getFunctionImplementationHeader when there is none.
std::string getClassImplementationHeader(const clang::CXXRecordDecl* record);

}  // namespace fnatlas
