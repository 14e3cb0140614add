#pragma once

#include <cstddef>
#include <string>

namespace opc::zippackage::testing {

/// `size` bytes that deflate does not shrink, the same on every call.
std::string incompressibleBytes(std::size_t size);

}  // namespace opc::zippackage::testing
