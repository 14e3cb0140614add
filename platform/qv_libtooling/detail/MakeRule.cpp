/*
 * Formats a single make rule with one dependency on each continued line; without dependencies it
 * is just "target:" and a line break.
 */
#include "qv_libtooling/detail/MakeRule.h"

namespace qv_libtooling::detail {

namespace {

std::string escapeForMake(const std::string& name) {
  std::string escaped;
  escaped.reserve(name.size());
  for (const char c : name) {
    if (c == '$') {
      // Make reads a single "$" as the start of a variable reference, so it is doubled.
      escaped += "$$";
    } else {
      if (c == ' ' || c == '#' || c == '\t') {
        escaped += '\\';
      }
      escaped += c;
    }
  }
  return escaped;
}

}  // namespace

std::string formatMakeRule(const std::string& target, const std::vector<std::string>& dependencies) {
  std::string rule = escapeForMake(target) + ":";
  for (const std::string& dependency : dependencies) {
    rule += " \\\n  " + escapeForMake(dependency);
  }
  rule += '\n';
  return rule;
}

}  // namespace qv_libtooling::detail
