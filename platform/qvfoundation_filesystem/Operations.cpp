/*
 * Carries out file-system operations by turning UTF-16 paths into normalised UTF-8 ones, calling
 * std::filesystem and converting its errors into this library's exceptions. Outside copying, the
 * functions use the error_code overloads and hand the code to fail() with the caller's path;
 * copying instead lets filesystem_error travel up through the recursion and converts it once, in
 * copy(). File contents go through SafeFileWriter, while folders, links and special files are left
 * to the standard calls.
 */
#include "qvfoundation_filesystem/operations.h"

#include "qvi18n/i18n.h"
#include "support/BoundedFileRead.h"
#include "support/EscapeControlCharacters.h"
#include "support/SafeFileWriter.h"

namespace fl::filesystem {
namespace {

namespace stdfs = std::filesystem;

// Normalising drops a trailing slash, so "/d/link/" becomes "/d/link" and calls that do not follow
// links act on the link itself.
stdfs::path native(const std::u16string& text) { return stdfs::path(detail::make_native_access_form_i18n(text)); }

[[noreturn]] void fail(const char* operation, const std::u16string& path, const std::error_code& error) {
  std::string message = std::string(operation) + " failed for \"" +
                        support::escapeControlCharacters(fl::i18n::ustring_to_utf8(path)) + "\": " + error.message();
  // Comparing with std::errc matches by meaning across error categories; EACCES and EPERM both end
  // up as AccessDenied.
  if (error == std::errc::permission_denied || error == std::errc::operation_not_permitted) {
    throw AccessDenied(std::move(message));
  }
  throw FsysExceptionBase(std::move(message));
}

[[noreturn]] void fail(const char* operation, const stdfs::filesystem_error& error) {
  // Reports the path the failing call named first, which inside a tree may be a nested entry
  // rather than the root given to copy().
  fail(operation, fl::i18n::utf8_to_ustring(error.path1().string()), error.code());
}

bool has(stdfs::copy_options options, stdfs::copy_options option) {
  return (options & option) != stdfs::copy_options::none;
}

// The bytes of `from` become the content of `to` through the safe writer: a link at `to` is followed, an existing
// file keeps its mode, and a failure leaves it as it was. A new file gets the mode of `from`, as a plain copy gives it.
void copyFileContents(const stdfs::path& from, const stdfs::path& to, stdfs::copy_options options) {
  std::error_code error;
  const stdfs::file_status target = stdfs::status(to, error);
  const bool existed = stdfs::exists(target);
  if (existed) {
    // Checked before the options, so copying a file onto itself, or onto a link to it, fails even
    // with skip_existing.
    if (stdfs::equivalent(from, to, error)) {
      throw stdfs::filesystem_error("copy", from, to, std::make_error_code(std::errc::file_exists));
    }
    // update_existing skips on equal times too: a source from 10:00 replaces a target from 09:00
    // but not one from 10:00.
    if (has(options, stdfs::copy_options::skip_existing) ||
        (has(options, stdfs::copy_options::update_existing) &&
         stdfs::last_write_time(from) <= stdfs::last_write_time(to))) {
      return;
    }
    if (!has(options, stdfs::copy_options::overwrite_existing) && !has(options, stdfs::copy_options::update_existing)) {
      throw stdfs::filesystem_error("copy", from, to, std::make_error_code(std::errc::file_exists));
    }
  }
  support::SafeFileWriter writer(to);
  // A source that turned into a FIFO or device since its kind was checked is refused at once, never waited on.
  const support::BoundedRead read =
      support::readFileInPieces(from, [&writer](std::string_view piece) { return writer.write(piece); });
  // Thrown before commit(), so a source that fails halfway does not replace the target.
  if (!read.ok()) {
    throw stdfs::filesystem_error("copy", from, to, read.error);
  }
  if (!writer.commit()) {
    throw stdfs::filesystem_error("copy", from, to, writer.error());
  }
  // Needs `existed` from before the write, since after commit() the target is there either way.
  if (!existed && stdfs::is_regular_file(to)) {
    stdfs::permissions(to, stdfs::status(from).permissions());
  }
}

// The rules of std::filesystem::copy, with every file's content written through the safe writer.
void copyEntry(const stdfs::path& from, const stdfs::path& to, stdfs::copy_options options, bool topLevel) {
  // With either option a link must be seen as a link; following it would copy the target's content
  // instead.
  const bool linksAsLinks =
      has(options, stdfs::copy_options::copy_symlinks) || has(options, stdfs::copy_options::skip_symlinks);
  const stdfs::file_status source = linksAsLinks ? stdfs::symlink_status(from) : stdfs::status(from);
  const bool writesContents = !has(options, stdfs::copy_options::directories_only) &&
                              !has(options, stdfs::copy_options::create_symlinks) &&
                              !has(options, stdfs::copy_options::create_hard_links);
  if (stdfs::is_regular_file(source) && writesContents) {
    std::error_code error;
    // A file copied to an existing folder lands inside it: "a.txt" to "/d" writes "/d/a.txt".
    copyFileContents(from, stdfs::is_directory(to, error) ? to / from.filename() : to, options);
  } else if (stdfs::is_directory(source) &&
             (has(options, stdfs::copy_options::recursive) || (topLevel && options == stdfs::copy_options::none))) {
    // Made before its contents, with the attributes of `from`; a folder already there is kept, so
    // trees merge.
    stdfs::create_directory(to, from);
    for (const stdfs::directory_entry& entry : stdfs::directory_iterator(from)) {
      // Without recursive, only non-folders are copied: a folder with "a.txt" and "sub" yields
      // "a.txt" alone, with no empty "sub".
      if (has(options, stdfs::copy_options::recursive) || !entry.is_directory()) {
        copyEntry(entry.path(), to / entry.path().filename(), options, false);
      }
    }
  } else {
    // Links, special files and the options that write no file content keep the standard behaviour.
    stdfs::copy(from, to, options & ~stdfs::copy_options::recursive);
  }
}

}  // namespace

bool exists(const std::u16string& path) {
  std::error_code error;
  const stdfs::file_status found = stdfs::symlink_status(native(path), error);
  // A missing parent or a file used as a folder, as in "/a.txt/b", means "not there" rather than
  // failure.
  if (error && error != std::errc::no_such_file_or_directory && error != std::errc::not_a_directory) {
    fail("exists", path, error);
  }
  return stdfs::exists(found);
}
bool exists(const upath& path) { return exists(path.string()); }

file_status status(const upath& path) {
  std::error_code error;
  const stdfs::file_status found = stdfs::status(native(path.string()), error);
  if (error && error != std::errc::no_such_file_or_directory && error != std::errc::not_a_directory) {
    fail("status", path.string(), error);
  }
  std::uint32_t type = file_status::file_not_found;
  switch (found.type()) {
    case stdfs::file_type::regular:
      type = file_status::regular_file;
      break;
    case stdfs::file_type::directory:
      type = file_status::directory_file;
      break;
    case stdfs::file_type::symlink:
      type = file_status::symlink_file;
      break;
    case stdfs::file_type::block:
      type = 0060000;
      break;
    case stdfs::file_type::character:
      type = 0020000;
      break;
    case stdfs::file_type::fifo:
      type = 0010000;
      break;
    case stdfs::file_type::socket:
      type = 0140000;
      break;
    default:
      break;
  }
  // A missing file carries perms::unknown, 0xFFFF, which masked with 07777 would read as every bit
  // set; hence the explicit zero.
  const auto permissions =
      found.type() == stdfs::file_type::not_found ? 0u : static_cast<std::uint32_t>(found.permissions()) & 07777u;
  return file_status(type, permissions);
}

bool create_directory(const std::u16string& path) {
  std::error_code error;
  const bool created = stdfs::create_directory(native(path), error);
  if (error) {
    fail("create_directory", path, error);
  }
  return created;
}
bool create_directory(const upath& path) { return create_directory(path.string()); }

bool create_directories(const std::u16string& path) {
  std::error_code error;
  const bool created = stdfs::create_directories(native(path), error);
  if (error) {
    fail("create_directories", path, error);
  }
  return created;
}
bool create_directories(const upath& path) { return create_directories(path.string()); }

std::uintmax_t remove_all(const std::u16string& path) {
  std::error_code error;
  const std::uintmax_t removed = stdfs::remove_all(native(path), error);
  // Must precede the return: on failure the count is the largest uintmax_t. A missing path is no
  // error and gives 0.
  if (error) {
    fail("remove_all", path, error);
  }
  return removed;
}
std::uintmax_t remove_all(const upath& path) { return remove_all(path.string()); }

bool remove(const upath& path) {
  std::error_code error;
  const bool removed = stdfs::remove(native(path.string()), error);
  if (error) {
    fail("remove", path.string(), error);
  }
  return removed;
}

upath relative(const upath& path, const upath& base) {
  std::error_code error;
  // With no links involved, "/a/b" against "/a/c" gives "../b". A failure is reported with `path`
  // only.
  const stdfs::path result = stdfs::relative(native(path.string()), native(base.string()), error);
  if (error) {
    fail("relative", path.string(), error);
  }
  return upath(fl::i18n::utf8_to_ustring(result.string()));
}

void copy(const std::u16string& from, const std::u16string& to, stdfs::copy_options options) {
  try {
    // Starts at the top level, the one place where options of none still copies a folder's files.
    // Entries finished before a failure stay in place.
    copyEntry(native(from), native(to), options, true);
  } catch (const stdfs::filesystem_error& error) {
    fail("copy", error);
  }
}
void copy(const upath& from, const upath& to, stdfs::copy_options options) {
  copy(from.string(), to.string(), options);
}

void create_symlink(const upath& to, const upath& link, std::uint32_t type) {
  std::error_code error;
  // The target is stored exactly as given, so it is not normalised.
  const stdfs::path target(fl::i18n::ustring_to_utf8(to.string()));
  if ((type & file_status::file_type_mask) == file_status::directory_file) {
    stdfs::create_directory_symlink(target, native(link.string()), error);
  } else {
    stdfs::create_symlink(target, native(link.string()), error);
  }
  if (error) {
    fail("create_symlink", link.string(), error);
  }
}

void remove_symlink(const upath& path) {
  std::error_code error;
  // symlink_status looks at the link itself, so a dangling link is still found and can be removed;
  // a missing path throws instead of returning quietly.
  const stdfs::file_status found = stdfs::symlink_status(native(path.string()), error);
  if (error) {
    fail("remove_symlink", path.string(), error);
  }
  if (found.type() != stdfs::file_type::symlink) {
    fail("remove_symlink", path.string(), std::make_error_code(std::errc::invalid_argument));
  }
  stdfs::remove(native(path.string()), error);
  if (error) {
    fail("remove_symlink", path.string(), error);
  }
}

}  // namespace fl::filesystem
