#pragma once

#include <string>

namespace qv_libtooling::detail {

/// The folder the process was started in, taken when the library is loaded: before a Clang tool changes into the
/// directory of a compile command. Empty when it could not be read.
const std::string& launchFolder();

/// `name`, relative to `base` unless absolute, as a name that reaches the same file from the launch folder: `name`
/// itself when `base` is the launch folder, relative to it when `base` lies below it, else absolute. Purely lexical,
/// so ".." after a symbolic link keeps its meaning.
std::string nameFromLaunchFolder(const std::string& base, const std::string& name);

}  // namespace qv_libtooling::detail
