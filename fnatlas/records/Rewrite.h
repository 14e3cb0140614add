#pragma once

#include <iosfwd>
#include <optional>
#include <string>

#include <boost/operators.hpp>
#include <clang/Basic/SourceLocation.h>
#include <json/value.h>

#include "qv_libtooling/SourceLocation.h"

namespace clang {
class FixItHint;
class SourceManager;
}  // namespace clang

namespace fnatlas {

/// One suggested source edit: replace, insert or remove text between two locations.
///
/// Ordered by begin, end, then text; Records keeps them greatest first, so edits apply from the end of a file.
class Rewrite : boost::partially_ordered<Rewrite>, boost::equivalent<Rewrite>, boost::equality_comparable<Rewrite> {
 public:
  /// An empty rewrite: both locations empty, no text; not valid.
  Rewrite() = default;
  /// The edit a Clang fix-it hint describes; not valid when the hint names no usable range.
  Rewrite(const clang::FixItHint& hint, const clang::SourceManager& sourceManager);

  /// True when both locations name a file.
  bool isValid() const;

  /// JSON null when not valid, else an object with one member "remove", "replace" or "insert".
  Json::Value toJson() const;

  friend bool operator<(const Rewrite& a, const Rewrite& b);

  /// First location of the edited range; for an insertion, where the text goes.
  qv_libtooling::SourceLocation begin;
  /// Last location of the edited range.
  qv_libtooling::SourceLocation end;
  /// The replacement or inserted text; empty for a removal.
  std::string text;
  /// The file of the edit in the scan that made it; meaningful only within that scan and not archived.
  std::optional<clang::FileID> fileId;
};

/// Writes the JSON form as Json::writeString with a default StreamWriterBuilder gives it.
std::ostream& operator<<(std::ostream& out, const Rewrite& rewrite);

}  // namespace fnatlas
