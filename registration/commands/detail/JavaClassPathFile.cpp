/*
 * Builds the class-path file through a MetadataFileWriter, testing each entry on disk as it goes
 * and committing once after the last.
 */
#include "registration/commands/detail/JavaClassPathFile.h"

#include <exception>

#include "qvfoundation_filesystem/operations.h"
#include "qvi18n/i18n.h"

namespace registration::commands::detail {

void writeJavaClassPathFile(const fl::filesystem::upath& root, const std::vector<std::u16string>& entries,
                            MetadataFileWriter::Start start, const LogLine& log, std::u16string_view failureText) {
  namespace fs = fl::filesystem;
  const fs::upath file = metadataFilePath(root, kJavaClassPathName);
  // A missing file has to fall back to Empty, because the writer's constructor throws when it is
  // asked to keep contents it cannot read. The same flag decides on the header, which a continued
  // file is not given again.
  const bool appending = start == MetadataFileWriter::Start::WithCurrentContents && fs::exists(file);
  MetadataFileWriter writer(
      file, appending ? MetadataFileWriter::Start::WithCurrentContents : MetadataFileWriter::Start::Empty);
  if (!appending) {
    writer.write(kMetadataFileHeader);
  }
  for (const std::u16string& entry : entries) {
    try {
      if (fs::exists(entry)) {
        writer.write(fl::i18n::ustring_to_utf8(entry) + "\n");
      }
    } catch (const std::exception& error) {
      logFailure(log, failureText, error);
    }
  }
  // Entries that failed above do not prevent the commit; the file then holds the remaining ones.
  writer.commit();
}

}  // namespace registration::commands::detail
