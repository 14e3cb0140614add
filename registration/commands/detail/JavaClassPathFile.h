#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "registration/commands/detail/FailureLog.h"
#include "registration/commands/detail/MetadataFile.h"
#include "qvfoundation_filesystem/basic_path.h"

namespace registration::commands::detail {

/// Writes the class-path entries that exist on disk, one line each, to the `javaClassPath` file in `root`:
/// after its current contents when `start` is `WithCurrentContents` and the file exists, otherwise into a new
/// file that begins with the metadata header. An entry whose existence test fails is logged with `failureText`
/// and left out. Throws `std::runtime_error` when the file cannot be written, keeping the earlier file.
void writeJavaClassPathFile(const fl::filesystem::upath& root, const std::vector<std::u16string>& entries,
                            MetadataFileWriter::Start start, const LogLine& log, std::u16string_view failureText);

}  // namespace registration::commands::detail
