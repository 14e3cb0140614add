/*
 * Supports tests that compare JSON documents, expect a fatal error or need the experimental flag.
 * Fatal errors are observed from outside, by running the body through runInChild().
 */
#include "fnatlas/testing/RecordTestSupport.h"

#include <json/reader.h>
#include <json/writer.h>

#include "fnatlas/base/Options.h"
#include "fnatlas/testing/ChildProcess.h"

namespace fnatlas::testing {

Json::Value parseJson(std::string_view text) {
  Json::Value value;
  std::string errors;
  const std::unique_ptr<Json::CharReader> reader(Json::CharReaderBuilder().newCharReader());
  EXPECT_TRUE(reader->parse(text.data(), text.data() + text.size(), &value, &errors)) << errors << "\n" << text;
  return value;
}

void expectJson(const Json::Value& actual, std::string_view expected) {
  // Compared as compact text: JsonCpp's operator== tells signed from unsigned integers, a document does not.
  Json::StreamWriterBuilder compact;
  compact["indentation"] = "";
  // Signed 1 and unsigned 1 both print as 1, and JsonCpp writes object members sorted by name, so
  // their order does not count.
  EXPECT_EQ(Json::writeString(compact, actual), Json::writeString(compact, parseJson(expected)));
}

void expectFatal(const std::function<void()>& body, ErrorCode code, const std::string& expectedStandardError) {
  const ChildResult result = runInChild(body);
  EXPECT_EQ(result.exitCode, static_cast<int>(code));
  EXPECT_EQ(result.standardError, expectedStandardError);
}

ExperimentalScope::ExperimentalScope(bool enabled) { setExperimentalEnabled(enabled); }

// Resets the options as a whole, so when scopes are nested the end of the inner one also drops the
// outer one's setting.
ExperimentalScope::~ExperimentalScope() { resetGlobalOptionsForTesting(); }

}  // namespace fnatlas::testing
