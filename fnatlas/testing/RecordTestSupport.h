#pragma once

#include <functional>
#include <string>
#include <string_view>

#include <gtest/gtest.h>
#include <json/value.h>

#include "fnatlas/base/ErrorCode.h"

namespace fnatlas::testing {

/// The JSON document in `text`; a parse failure fails the current test.
Json::Value parseJson(std::string_view text);

/// Expects `actual` to equal the document `expected` (members in any order, numbers by value).
void expectJson(const Json::Value& actual, std::string_view expected);

/// Expects `body`, run in a child process, to end with `code` after printing exactly `expectedStandardError`.
void expectFatal(const std::function<void()>& body, ErrorCode code, const std::string& expectedStandardError);

/// Sets the experimental flag for the lifetime of the object and restores the default options afterwards.
class ExperimentalScope {
 public:
  explicit ExperimentalScope(bool enabled);
  ~ExperimentalScope();
  ExperimentalScope(const ExperimentalScope&) = delete;
  ExperimentalScope& operator=(const ExperimentalScope&) = delete;
};

}  // namespace fnatlas::testing
