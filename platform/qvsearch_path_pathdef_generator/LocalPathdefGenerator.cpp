/*
 * Keeps a product root's search path in a text file below that root. To create the file, the
 * subfolders of "toolbox" are listed as relative entries, turned into absolute identifiers under
 * the root and written one per line after a comment header; reading parses such a file back into
 * identifiers. The steps share only the root, so a caller chains them by passing results on.
 * Failed reads, listings and writes reported as error codes become vfs exceptions in one helper.
 */
#include "qvsearch_path_pathdef_generator/LocalPathdefGenerator.h"

#include <algorithm>
#include <filesystem>
#include <sstream>
#include <stdexcept>
#include <system_error>

#include "qvflstoragevfs/Exception.h"
#include "qvflstoragevfs/LocalResolution.h"
#include "support/BoundedFileRead.h"
#include "support/SafeFileWriter.h"

namespace CalderWyn::PathManagement {
namespace {

namespace stdfs = std::filesystem;
namespace vfs = foundation::storage::vfs;

constexpr const char* kPathdefHeader = "# The product's default search path, one folder per line.\n";
constexpr std::u16string_view kEntriesFolder = u"toolbox";

// The location is the one the caller asked about, so the exception names the file or folder in the
// caller's terms.
[[noreturn]] void fail(const std::error_code& error, const vfs::AbsoluteIRI& location) {
  throw vfs::Exception(vfs::vfsErrorCode(error), location);
}

void replaceFile(const stdfs::path& target, const std::string& text, const vfs::AbsoluteIRI& location) {
  std::error_code error;
  // A folder that already exists is no error here, so the same path serves first and later writes.
  // The file is attempted only once its folder is there.
  stdfs::create_directories(target.parent_path(), error);
  if (!error) {
    error = support::writeFileSafely(target, text);
  }
  if (error) {
    fail(error, location);
  }
}

}  // namespace

LocalPathdefGenerator::LocalPathdefGenerator(vfs::CanonicalAbsoluteIRI root) : m_root(std::move(root)) {}

vfs::File LocalPathdefGenerator::getPathdefFile() const {
  return vfs::File(vfs::CanonicalAbsoluteIRI(m_root.getAbsoluteIRI(), u"toolbox/local/pathdef.kv").getAbsoluteIRI(),
                   vfs::StorageSystemReference());
}

std::vector<std::unique_ptr<PathEntry>> LocalPathdefGenerator::getPathEntries() const {
  const vfs::AbsoluteIRI folder =
      vfs::CanonicalAbsoluteIRI(m_root.getAbsoluteIRI(), std::u16string(kEntriesFolder)).getAbsoluteIRI();
  // A root without "toolbox" has no entries; that is an ordinary answer and not a failure.
  if (vfs::localFileType(folder) != stdfs::file_type::directory) {
    return {};
  }
  std::vector<std::u16string> names;
  std::error_code error;
  // Both the constructor and increment report through `error` instead of throwing. A failed step
  // also ends the loop, so the check below is what tells an aborted listing from a complete one.
  for (stdfs::directory_iterator it(vfs::localPath(folder), error), end; !error && it != end; it.increment(error)) {
    // Links are followed, so a link to a folder counts as an entry; plain files are passed over.
    if (it->is_directory()) {
      names.push_back(fl::i18n::to_ustring(it->path().filename().string()));
    }
  }
  if (error) {
    fail(error, folder);
  }
  // Directory iteration has no defined order. Sorting by UTF-16 code unit makes the result
  // repeatable, with "Zeta" ahead of "alpha".
  std::sort(names.begin(), names.end());
  std::vector<std::unique_ptr<PathEntry>> entries;
  for (const std::u16string& name : names) {
    entries.push_back(std::make_unique<PathEntry>(std::u16string(kEntriesFolder) + u"/" + name));
  }
  return entries;
}

std::vector<vfs::AbsoluteIRI> LocalPathdefGenerator::readFoldersFromPathdef(const vfs::File& file,
                                                                            Diagnostics& diagnostics) const {
  const support::BoundedRead pathdef = support::readFileBounded(vfs::localPath(file.getLocation()));
  if (!pathdef.ok()) {
    fail(pathdef.error, file.getLocation());
  }
  std::vector<vfs::AbsoluteIRI> folders;
  std::istringstream in(pathdef.content);
  std::string line;
  while (std::getline(in, line)) {
    // getline leaves the '\r' of a CRLF file on the line. It has to go before the empty test, or a
    // blank CRLF line would be taken for a folder.
    if (!line.empty() && line.back() == '\r') {
      line.pop_back();
    }
    if (line.empty() || line.front() == '#') {
      continue;
    }
    try {
      folders.emplace_back(fl::i18n::to_ustring(line));
    } catch (const std::invalid_argument&) {
      // One bad line costs only itself: its text goes into the message and reading continues with
      // the next line.
      auto message = std::make_unique<resource_core::BaseMsgID>("KORVEN:virtualfilesystem", "invalidLocation", 1);
      message->set_argument(0, fl::i18n::to_ustring(line));
      diagnostics.push_back(std::move(message));
    }
  }
  return folders;
}

std::vector<vfs::AbsoluteIRI> LocalPathdefGenerator::getFoldersFromEntries(const std::unique_ptr<PathEntry>* first,
                                                                           std::size_t count, Diagnostics&) const {
  std::vector<vfs::AbsoluteIRI> folders;
  for (std::size_t i = 0; i < count; ++i) {
    // Null slots are dropped, so the result can be shorter than `count`. With a `count` of 0,
    // `first` is not touched and may be null.
    if (first[i]) {
      folders.push_back(
          vfs::CanonicalAbsoluteIRI(m_root.getAbsoluteIRI(), first[i]->getRelativeFolder()).getAbsoluteIRI());
    }
  }
  return folders;
}

void LocalPathdefGenerator::writePathdef(const std::vector<vfs::AbsoluteIRI>& folders, const vfs::File& file,
                                         bool) const {
  // The header starts with '#', which the reader skips, so it never comes back as a folder. An
  // empty list still produces a file, holding the header alone.
  std::string text = kPathdefHeader;
  for (const vfs::AbsoluteIRI& folder : folders) {
    text += fl::i18n::to_string(folder.toString()) + "\n";
  }
  replaceFile(vfs::localPath(file.getLocation()), text, file.getLocation());
}

void LocalPathdefGenerator::prepareFolders(const std::vector<vfs::AbsoluteIRI>&) const {}

}  // namespace CalderWyn::PathManagement
