#pragma once

#include <filesystem>
#include <functional>
#include <string>

namespace support::testing {

/// A writer under test: writes `content` as the whole of `target` and says whether it reported success.
using WriteFunction = std::function<bool(const std::filesystem::path& target, const std::string& content)>;

/// For a writer that formats what it is given (a document, a record): the bytes it writes for `content`.
using WrittenBytesFunction = std::function<std::string(const std::string& content)>;

/// What sets a writer apart from a plain whole-file writer.
struct WriterKind {
  /// The writer reads the target's current content before it rewrites it, so a FIFO there is refused (at once,
  /// without waiting for a peer) rather than written.
  bool readsBeforeWriting = false;
  /// The writer rewrites a file that must exist (a source it fixes, a registry it adds to): only the cases with a
  /// regular file behind the target are run, and the FIFO case for a writer that reads before writing.
  bool rewritesExistingFile = false;
  /// The writer creates a missing folder above the target.
  bool createsFolders = false;
  /// A folder at the target is where the writer puts a file of its own name (a copy): that case is left out.
  bool writesIntoFolders = false;
  /// The content the target holds before the write, for a writer whose output depends on it.
  std::string oldContent = "old content\n";
};

/// Runs `write` against every kind of target a writer meets (missing, a 0600 file, a 0444 file, another user's
/// file, a symbolic link, a chain of links, a link loop, a dangling link, a relative link used from another working
/// folder, /dev/null, a FIFO, a folder, a missing folder, a read-only folder, a read-only and a full file system, a
/// file-size limit) and checks with gtest that each succeeds or fails as it should, in bounded time, keeps the old
/// content, mode and owner, leaves links, devices and FIFOs in place and leaves no temporary file. Cases this
/// machine cannot set up (a read-only folder as root; another user's file, a tmpfs without root) are reported and
/// left out. A successful write must leave `writtenBytes(content)`, by default `content` itself. The size limit is
/// half the size of what a successful write leaves.
/// Call from inside a TEST.
void expectSafeWrites(const WriteFunction& write, const WrittenBytesFunction& writtenBytes = {}, WriterKind kind = {});

}  // namespace support::testing
