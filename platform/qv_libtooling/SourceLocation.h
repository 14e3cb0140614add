#pragma once

#include "qv_libtooling/qvqv_libtooling_export.h"

#include <cstdint>
#include <iosfwd>
#include <optional>
#include <string>

#include <boost/archive/archive_exception.hpp>
#include <boost/operators.hpp>
#include <boost/serialization/string.hpp>
#include <boost/serialization/throw_exception.hpp>
#include <json/value.h>

namespace clang {
class SourceLocation;
class SourceManager;
}  // namespace clang

namespace qv_libtooling {

/// A place in a source file: normalised file name, line and, when known, column.
class QVQV_LIBTOOLING_EXPORT SourceLocation : boost::less_than_comparable<SourceLocation>,
                                              boost::equality_comparable<SourceLocation> {
 public:
  /// The empty location: the normalised empty file name, line 0, no column.
  SourceLocation();
  /// A location with the given (normalised) file name, line and optional column.
  SourceLocation(std::string file, std::uint64_t line, std::optional<std::uint64_t> column = std::nullopt);
  /// The presumed location of `location` after macro expansion; an invalid location gives the empty one.
  SourceLocation(clang::SourceLocation location, const clang::SourceManager& sourceManager);

  /// Tidies a file name lexically without changing the file it names: "." components and repeated separators go,
  /// ".." stays ("./a//b/../c" -> "a/b/../c"); the empty name stays empty.
  static std::string fixFilename(std::string file);

  /// The location as a JSON object with "file", "line" and, when known, "column".
  Json::Value getJson() const;

  /// Archive form (class version 0): file, line, column flag, column; for any Boost archive. Loading refuses a
  /// higher class version with boost::archive::archive_exception.
  template <class Archive>
  void serialize(Archive& archive, unsigned int version);

  friend QVQV_LIBTOOLING_EXPORT bool operator<(const SourceLocation& a, const SourceLocation& b);
  friend QVQV_LIBTOOLING_EXPORT bool operator==(const SourceLocation& a, const SourceLocation& b);

  std::string file;
  std::uint64_t line = 0;
  std::optional<std::uint64_t> column;
};

template <class Archive>
void SourceLocation::serialize(Archive& archive, unsigned int version) {
  // A location of a newer layout is refused, not read as if it were this one.
  if (Archive::is_loading::value && version > 0) {
    boost::serialization::throw_exception(
        boost::archive::archive_exception(boost::archive::archive_exception::unsupported_class_version));
  }
  bool hasColumn = column.has_value();
  std::uint64_t columnValue = column.value_or(0);
  archive & file;
  archive & line;
  archive & hasColumn;
  archive & columnValue;
  if constexpr (Archive::is_loading::value) {
    column = hasColumn ? std::optional<std::uint64_t>(columnValue) : std::nullopt;
  }
}

/// Writes "file:line" or "file:line:column", without a line break.
QVQV_LIBTOOLING_EXPORT std::ostream& operator<<(std::ostream& out, const SourceLocation& location);

}  // namespace qv_libtooling
