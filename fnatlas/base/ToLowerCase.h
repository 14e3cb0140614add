#pragma once

#include <string>

namespace fnatlas {

/// The text with each ASCII capital letter replaced by its small letter; other bytes are kept.
std::string toLowerCase(std::string text);

}  // namespace fnatlas
