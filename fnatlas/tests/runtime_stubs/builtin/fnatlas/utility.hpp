/*
 * Declares the builtin library path query and the helper that registers a function under a list of
 * namespaces.
 */
#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "builtin/IBuiltinModule.hpp"

namespace CalderWyn::builtin::fnatlas {

std::filesystem::path getBuiltinLibraryPath();

// An optional cannot hold a reference, so the wrapper expresses an optional package identifier
// without copying it.
void registerNamespaceFunctionHelper(
    const std::vector<std::string>& namespaces, const char* name, Kfh_KORVEN_fn* function,
    std::optional<std::reference_wrapper<CalderWyn::KorvenPackages::PackageIdentifier const>> const& pkgId,
    std::optional<yorb::SymbolScope> scopeInPkg);

}  // namespace CalderWyn::builtin::fnatlas
