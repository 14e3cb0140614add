#pragma once

#include "qvfoundation_filesystem/qvfoundation_filesystem_export.h"

#include <cstdint>
#include <filesystem>
#include <stdexcept>
#include <string>

#include "qvfoundation_filesystem/basic_path.h"

/// File-system operations on UTF-16 paths. Failures throw `FsysExceptionBase` (or `AccessDenied`
/// when permission was refused); a path given as UTF-16 text is used as written.
namespace fl::filesystem {

/// Base of the file-system failures; `what()` names the operation, the path and the reason.
class QVFOUNDATION_FILESYSTEM_EXPORT FsysExceptionBase : public std::exception {
 public:
  explicit FsysExceptionBase(std::string message) : m_message(std::move(message)) {}
  const char* what() const noexcept override { return m_message.c_str(); }

 private:
  std::string m_message;
};

/// A file-system operation refused for lack of permission.
class QVFOUNDATION_FILESYSTEM_EXPORT AccessDenied : public FsysExceptionBase {
 public:
  using FsysExceptionBase::FsysExceptionBase;
};

/// Type and permission bits of a file, in the layout of POSIX `st_mode`.
class QVFOUNDATION_FILESYSTEM_EXPORT file_status {
 public:
  static constexpr std::uint32_t file_type_mask = 0170000;
  static constexpr std::uint32_t file_type_auto = 0;  // "decide from the target" (symbolic links)
  static constexpr std::uint32_t file_not_found = 0;
  static constexpr std::uint32_t regular_file = 0100000;
  static constexpr std::uint32_t directory_file = 0040000;
  static constexpr std::uint32_t symlink_file = 0120000;
  static constexpr std::uint32_t owner_read = 0400;
  static constexpr std::uint32_t owner_write = 0200;
  static constexpr std::uint32_t owner_exec = 0100;

  file_status() = default;
  file_status(std::uint32_t type, std::uint32_t permissions) : m_type(type), m_permissions(permissions) {}

  /// The file-type bits (compare after masking with `file_type_mask`).
  std::uint32_t type() const noexcept { return m_type; }
  /// The permission bits.
  std::uint32_t permissions() const noexcept { return m_permissions; }

 private:
  std::uint32_t m_type = file_not_found;
  std::uint32_t m_permissions = 0;
};

/// True when anything, a dangling symbolic link included, exists at the path.
QVFOUNDATION_FILESYSTEM_EXPORT bool exists(const upath& path);
QVFOUNDATION_FILESYSTEM_EXPORT bool exists(const std::u16string& path);

/// Type and permissions of what the path names, following links; `file_not_found` when nothing is there.
QVFOUNDATION_FILESYSTEM_EXPORT file_status status(const upath& path);

/// Creates one folder; false when a folder already exists there.
QVFOUNDATION_FILESYSTEM_EXPORT bool create_directory(const upath& path);
QVFOUNDATION_FILESYSTEM_EXPORT bool create_directory(const std::u16string& path);

/// Creates a folder and its missing parents; false when the folder already existed.
QVFOUNDATION_FILESYSTEM_EXPORT bool create_directories(const upath& path);
QVFOUNDATION_FILESYSTEM_EXPORT bool create_directories(const std::u16string& path);

/// Removes a file or a folder tree (links are removed, not followed); returns the number removed.
QVFOUNDATION_FILESYSTEM_EXPORT std::uintmax_t remove_all(const upath& path);
QVFOUNDATION_FILESYSTEM_EXPORT std::uintmax_t remove_all(const std::u16string& path);

/// Removes one file, link or empty folder; false when nothing was there.
QVFOUNDATION_FILESYSTEM_EXPORT bool remove(const upath& path);

/// `path` relative to `base`, both made absolute with their existing parts resolved (".." where
/// `path` lies outside `base`); "." when they name the same folder.
QVFOUNDATION_FILESYSTEM_EXPORT upath relative(const upath& path, const upath& base);

/// Copies a file or (with `copy_options::recursive`) a folder tree.
QVFOUNDATION_FILESYSTEM_EXPORT void copy(const upath& from, const upath& to, std::filesystem::copy_options options);
QVFOUNDATION_FILESYSTEM_EXPORT void copy(const std::u16string& from, const std::u16string& to,
                                         std::filesystem::copy_options options);

/// Creates `link` pointing to `to` exactly as given; `type` is `file_status::file_type_auto` or
/// `directory_file` (both make the same link on this platform).
QVFOUNDATION_FILESYSTEM_EXPORT void create_symlink(const upath& to, const upath& link, std::uint32_t type);

/// Removes the symbolic link at the path; throws when the path is not a symbolic link.
QVFOUNDATION_FILESYSTEM_EXPORT void remove_symlink(const upath& path);

}  // namespace fl::filesystem
