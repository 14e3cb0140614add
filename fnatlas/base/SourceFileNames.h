#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace fnatlas {

/// The file name of an extra generated source: the name with every byte outside 0-9, A-Z, a-z replaced by '_',
/// then "_NN" per index (at least two digits), then ".cpp"; e.g. "MakeVariant", {3, 12} -> MakeVariant_03_12.cpp.
std::string makeSourceFileName(std::string name, const std::vector<std::uint64_t>& indices);

/// True when a builtin name lives in a script-language namespace (contains a '.').
bool isNamespaceFunctionName(const std::string& name);

}  // namespace fnatlas
