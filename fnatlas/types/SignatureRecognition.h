#pragma once

namespace clang {
class FunctionDecl;
}  // namespace clang

namespace fnatlas {

/// True for the legacy entry-point shape void(int, kqArray**, int, kqArray**): a count, an output array of array
/// handles (or of matrix::unique_kqarray_ptr), a count and an input array of array handles; qualifiers and
/// typedefs of the expected types play no part.
bool isDefault4ArgSignature(const clang::FunctionDecl* function);

/// True for a dispatcher extension: Klm_file*(Kdispatcher*, const fl::uchar*).
bool isDispatcherExtensionSignature(const clang::FunctionDecl* function);

}  // namespace fnatlas
