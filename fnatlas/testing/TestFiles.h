#pragma once

#include <string>

#include "support/testing/ScratchFolder.h"

namespace fnatlas::testing {

/// A fresh temporary folder, removed with its contents when the object goes.
using TemporaryFolder = ::support::testing::ScratchFolder;

/// The whole content of a file; empty when it cannot be read.
inline std::string readFile(const std::string& path) { return ::support::testing::readText(path); }

inline void writeFile(const std::string& path, const std::string& text) { ::support::testing::writeText(path, text); }

}  // namespace fnatlas::testing
