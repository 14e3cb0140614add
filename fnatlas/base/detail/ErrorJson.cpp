#include "fnatlas/base/detail/ErrorJson.h"

#include <cstdlib>
#include <sstream>

#include <json/value.h>
#include <json/writer.h>

#include "fnatlas/base/Options.h"
#include "fnatlas/base/OutputStreams.h"

namespace fnatlas::detail {

namespace {

// The record needs only the JSON document. Opening the generated sources or the make fragment again would
// truncate the module outputs the run has written so far, so the copy of the options names no output folder;
// it names no data file either, since -o would otherwise send the document nowhere.
OutputStreams& errorRecordStreams() {
  static OutputStreams streams = [] {
    Options jsonOnly = getGlobalOptions();
    jsonOnly.outputDirectory.clear();
    jsonOnly.dataFile.clear();
    OutputStreams opened;
    opened.open(jsonOnly);
    return opened;
  }();
  static const bool closeAtExit = [] {
    std::atexit([] { errorRecordStreams().close(); });
    return true;
  }();
  static_cast<void>(closeAtExit);
  return streams;
}

}  // namespace

void writeErrorJson(ErrorCode code, const std::string& tag,
                    const std::optional<qv_libtooling::SourceLocation>& location) {
  std::ostringstream codeName;
  codeName << code;
  Json::Value record(Json::objectValue);
  record["ecode"] = codeName.str();
  record["causing_tag"] = tag;
  if (location) {
    record["filename"] = location->file;
    record["line"] = Json::UInt64(location->line);
  }
  std::ostream& json = errorRecordStreams().jsonStream();
  json << Json::StyledWriter().write(record) << '\n' << std::flush;
}

}  // namespace fnatlas::detail
