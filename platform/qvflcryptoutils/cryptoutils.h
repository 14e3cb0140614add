#pragma once

#include "qvflcryptoutils/qvflcryptoutils_export.h"

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

/// Hexadecimal encoding and the error type of the product's crypto libraries.
namespace foundation::crypto::utils {

/// A failure of a crypto operation; `what()` names the operation and the reason.
class QVFLCRYPTOUTILS_EXPORT Exception : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

/// The bytes as lower-case hexadecimal text, two characters per byte.
QVFLCRYPTOUTILS_EXPORT std::u16string hexEncode(const std::vector<std::uint8_t>& bytes);

}  // namespace foundation::crypto::utils
