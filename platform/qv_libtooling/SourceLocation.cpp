/*
 * Converts Clang locations into plain file, line and column values that can be compared, printed
 * and turned into JSON. File names taken from Clang pass through the tidying function, so
 * different spellings such as "./a.cpp" and "a.cpp" compare equal.
 */
#include "qv_libtooling/SourceLocation.h"

#include <filesystem>
#include <ostream>
#include <string>
#include <tuple>

#include <clang/Basic/SourceLocation.h>
#include <clang/Basic/SourceManager.h>

namespace qv_libtooling {

SourceLocation::SourceLocation() : file(fixFilename({})) {}

// The name is stored as passed; tidying it is up to the caller.
SourceLocation::SourceLocation(std::string file, std::uint64_t line, std::optional<std::uint64_t> column)
    : file(std::move(file)), line(line), column(column) {}

SourceLocation::SourceLocation(clang::SourceLocation location, const clang::SourceManager& sourceManager)
    : SourceLocation() {
  if (location.isInvalid()) {
    return;
  }
  // A token from a macro is placed where the macro is used, and the presumed location then honours
  // #line directives.
  const clang::PresumedLoc presumed = sourceManager.getPresumedLoc(sourceManager.getExpansionLoc(location));
  if (presumed.isInvalid()) {
    return;
  }
  file = fixFilename(presumed.getFilename());
  line = presumed.getLine();
  // Clang reports column 0 for an unknown column, so the optional stays empty.
  if (presumed.getColumn() != 0) {
    column = presumed.getColumn();
  }
}

std::string SourceLocation::fixFilename(std::string file) {
  // Without this return an empty name would reach the fallback below and could come out as ".".
  if (file.empty()) {
    return file;
  }
  // Locations come in runs from one file; tidying a path costs far more than comparing it.
  thread_local std::string lastFile;
  thread_local std::string lastTidied;
  if (file != lastFile) {
    // Only "." components and repeated separators go: "dir/.." stays, since collapsing it across a symbolic link
    // would name a file that does not exist.
    std::filesystem::path tidied;
    for (const std::filesystem::path& part : std::filesystem::path(file)) {
      if (part != ".") {
        tidied /= part;
      }
    }
    // A name made only of "." components leaves nothing behind, and "." still names that folder.
    lastTidied = tidied.empty() ? std::string(".") : tidied.generic_string();
    lastFile = std::move(file);
  }
  return lastTidied;
}

Json::Value SourceLocation::getJson() const {
  Json::Value json(Json::objectValue);
  json["file"] = file;
  json["line"] = Json::UInt64(line);
  if (column) {
    json["column"] = Json::UInt64(*column);
  }
  return json;
}

bool operator<(const SourceLocation& a, const SourceLocation& b) {
  // An empty optional sorts before any value, so a.cpp:2 comes before a.cpp:2:1.
  return std::tie(a.file, a.line, a.column) < std::tie(b.file, b.line, b.column);
}

bool operator==(const SourceLocation& a, const SourceLocation& b) {
  return std::tie(a.file, a.line, a.column) == std::tie(b.file, b.line, b.column);
}

std::ostream& operator<<(std::ostream& out, const SourceLocation& location) {
  out << location.file << ':' << location.line;
  if (location.column) {
    out << ':' << *location.column;
  }
  return out;
}

}  // namespace qv_libtooling
