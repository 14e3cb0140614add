#pragma once

#include <string>

namespace fnatlas {

/// The help-page link that ends the not-exported message, followed by a line break.
const std::string& helpPageUrl();

}  // namespace fnatlas
