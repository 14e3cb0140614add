#pragma once

#include <string>

namespace fnatlas::detail {

/// "The expected arguments are: \n" followed by the values joined with ", ".
template <class Values>
std::string listExpectedArguments(const Values& values) {
  std::string text = "The expected arguments are: \n";
  bool first = true;
  for (const std::string& value : values) {
    if (!first) {
      text += ", ";
    }
    text += value;
    first = false;
  }
  return text;
}

}  // namespace fnatlas::detail
