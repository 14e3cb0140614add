#include "fnatlas/tags/UndocumentedBuiltinNames.h"

#include <array>
#include <string_view>
#include <unordered_set>

namespace fnatlas {
namespace {

// Existing builtins of the product that are undocumented by default. The list is product data that ships
// with the tool; this build carries none.
constexpr std::array<std::string_view, 0> kUndocumentedBuiltinNames{};

const std::unordered_set<std::string_view>& undocumentedBuiltinNames() {
  static const std::unordered_set<std::string_view> names(kUndocumentedBuiltinNames.begin(),
                                                          kUndocumentedBuiltinNames.end());
  return names;
}

}  // namespace

bool isUndocumentedByDefault(const std::string& builtinName) {
  return (!builtinName.empty() && builtinName.front() == '_') || builtinName.find(".internal.") != std::string::npos ||
         undocumentedBuiltinNames().contains(builtinName);
}

}  // namespace fnatlas
