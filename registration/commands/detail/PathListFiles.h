#pragma once

#include <set>
#include <string>
#include <string_view>

#include "registration/commands/detail/FailureLog.h"
#include "qvfoundation_filesystem/basic_path.h"

namespace registration::commands::detail {

/// Every file below `root`, at any depth, whose extension is exactly `extension`, in native form.
///
/// An error while looking at one entry is logged by `logFailure` with `failureText` and the walk goes
/// on; failing to start or advance the walk throws.
std::set<fl::filesystem::upath> findFilesWithExtension(const fl::filesystem::upath& root, std::u16string_view extension,
                                                       std::u16string_view failureText, const LogLine& log);

/// True when the relative path `entry` names the root or something below it: it is not absolute and
/// no ".." element leads out of the root.
bool staysBelowRoot(const std::u16string& entry);

}  // namespace registration::commands::detail
