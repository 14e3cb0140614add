#pragma once

namespace capabilities {
enum class Capability {};
}  // namespace capabilities
