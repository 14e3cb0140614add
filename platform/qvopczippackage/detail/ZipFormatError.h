#pragma once

#include <stdexcept>

namespace opc::zippackage::detail {

/// A zip file, or one of its items, that cannot be read as the zip format describes; `what()` says why.
class ZipFormatError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

}  // namespace opc::zippackage::detail
