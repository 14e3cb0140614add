#pragma once

#include <fstream>
#include <string>

#include "qvfoundation_filesystem/basic_path.h"

/// File streams opened by UTF-16 path.
namespace fl::filesystem {
namespace detail {

/// Adds opening by UTF-16 path to one of the standard file streams.
template <class Stream, std::ios_base::openmode DefaultMode>
class path_stream : public Stream {
 public:
  path_stream() = default;
  explicit path_stream(const upath& path, std::ios_base::openmode mode = DefaultMode) { open(path, mode); }
  explicit path_stream(const std::u16string& path, std::ios_base::openmode mode = DefaultMode) { open(path, mode); }

  /// Opens the file at the path's native form; failure sets failbit as the standard stream does.
  void open(const upath& path, std::ios_base::openmode mode = DefaultMode) { open(path.string(), mode); }
  void open(const std::u16string& path, std::ios_base::openmode mode = DefaultMode) {
    Stream::open(make_native_access_form_i18n(path), mode);
  }
};

}  // namespace detail

/// Input file stream opened by UTF-16 path.
template <class Char>
using basic_ifstream = detail::path_stream<std::basic_ifstream<Char>, std::ios_base::in>;

/// Output file stream opened by UTF-16 path.
template <class Char>
using basic_ofstream = detail::path_stream<std::basic_ofstream<Char>, std::ios_base::out>;

/// Input and output file stream opened by UTF-16 path.
template <class Char>
using basic_fstream = detail::path_stream<std::basic_fstream<Char>, std::ios_base::in | std::ios_base::out>;

}  // namespace fl::filesystem
