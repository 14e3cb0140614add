#pragma once

#include <string>

namespace clang {
class CXXRecordDecl;
}  // namespace clang

namespace fnatlas {

/// The mangled name of the class's type-information object (Itanium: "_ZTI" + the mangled class type), under
/// which a registered class is published; the plain identifier when the ABI does not mangle the class.
std::string getMangledName(const clang::CXXRecordDecl* record);

}  // namespace fnatlas
