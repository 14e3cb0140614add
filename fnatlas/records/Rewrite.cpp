/*
 * Turns a Clang fix-it hint into a suggested edit and writes that edit as JSON. The constructor
 * leaves both locations empty when it finds no usable range, which isValid() then detects and
 * toJson() answers with null. Whether an edit removes, replaces or inserts is not stored but
 * derived from its text and locations.
 */
#include "fnatlas/records/Rewrite.h"

#include <ostream>
#include <tuple>

#include <clang/Basic/Diagnostic.h>
#include <clang/Basic/SourceManager.h>
#include <json/writer.h>

namespace fnatlas {

Rewrite::Rewrite(const clang::FixItHint& hint, const clang::SourceManager& sourceManager) {
  const clang::SourceRange removal = hint.RemoveRange.getAsRange();
  if (removal.getBegin().isInvalid() || removal.getEnd().isInvalid()) {
    return;
  }
  text = hint.CodeToInsert;
  const clang::SourceRange insertFrom = hint.InsertFromRange.getAsRange();
  // A removal range with two different ends wins; the insert-from range is looked at only when the
  // ends coincide.
  if (removal.getBegin() != removal.getEnd()) {
    begin = qv_libtooling::SourceLocation(removal.getBegin(), sourceManager);
    end = qv_libtooling::SourceLocation(removal.getEnd(), sourceManager);
    fileId = sourceManager.getFileID(removal.getBegin());
  } else if (insertFrom.getBegin().isValid() && insertFrom.getEnd().isValid()) {
    begin = qv_libtooling::SourceLocation(insertFrom.getBegin(), sourceManager);
    end = qv_libtooling::SourceLocation(insertFrom.getEnd(), sourceManager);
    fileId = sourceManager.getFileID(insertFrom.getBegin());
  }
}

bool Rewrite::isValid() const { return !begin.file.empty() && !end.file.empty(); }

Json::Value Rewrite::toJson() const {
  if (!isValid()) {
    return Json::Value(Json::nullValue);
  }
  Json::Value edit(Json::objectValue);
  edit["begin"] = begin.getJson();
  Json::Value json(Json::objectValue);
  // Empty text is tested first, so it means removal even where begin equals end. With text "x", a
  // range from 3:1 to 3:5 gives "replace", and 3:1 to 3:1 gives "insert" without an "end" member.
  if (text.empty()) {
    edit["end"] = end.getJson();
    json["remove"] = edit;
  } else if (begin != end) {
    edit["end"] = end.getJson();
    edit["text"] = text;
    json["replace"] = edit;
  } else {
    edit["text"] = text;
    json["insert"] = edit;
  }
  return json;
}

// fileId takes no part, so a set keeps only one of two edits that differ in nothing else.
bool operator<(const Rewrite& a, const Rewrite& b) {
  return std::tie(a.begin, a.end, a.text) < std::tie(b.begin, b.end, b.text);
}

std::ostream& operator<<(std::ostream& out, const Rewrite& rewrite) {
  return out << Json::writeString(Json::StreamWriterBuilder(), rewrite.toJson());
}

}  // namespace fnatlas
