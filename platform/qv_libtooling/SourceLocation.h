#pragma once

#include <cstdint>
#include <iosfwd>
#include <optional>
#include <string>

#include <boost/operators.hpp>
#include <json/value.h>

namespace clang {
class SourceLocation;
class SourceManager;
}  // namespace clang

namespace qv_libtooling {

/// A place in a source file: normalised file name, line and, when known, column.
class SourceLocation : boost::less_than_comparable<SourceLocation>,
                       boost::equality_comparable<SourceLocation> {
 public:
  /// The empty location: the normalised empty file name, line 0, no column.
  SourceLocation();
  /// A location with the given (normalised) file name, line and optional column.
  SourceLocation(std::string file, std::uint64_t line, std::optional<std::uint64_t> column = std::nullopt);
  /// The presumed location of `location` after macro expansion; an invalid location gives the empty one.
  SourceLocation(clang::SourceLocation location, const clang::SourceManager& sourceManager);

  /// Normalises a file name lexically ("a/./b/../c" -> "a/c"); the empty name stays empty.
  static std::string fixFilename(std::string file);

  /// The location as a JSON object with "file", "line" and, when known, "column".
  Json::Value getJson() const;

  /// Archive form (class version 0): file, line, column flag, column. Instantiated for Boost binary archives.
  template <class Archive>
  void serialize(Archive& archive, unsigned int version);

  friend bool operator<(const SourceLocation& a, const SourceLocation& b);
  friend bool operator==(const SourceLocation& a, const SourceLocation& b);

  std::string file;
  std::uint64_t line = 0;
  std::optional<std::uint64_t> column;
};

/// Writes "file:line" or "file:line:column", without a line break.
std::ostream& operator<<(std::ostream& out, const SourceLocation& location);

}  // namespace qv_libtooling
