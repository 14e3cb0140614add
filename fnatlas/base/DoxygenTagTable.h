#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace clang {
class ASTContext;
namespace comments {
class CommandTraits;
}
}  // namespace clang

namespace fnatlas {

/// One doxygen tag that fnatlas understands.
struct DoxygenTagInfo {
  std::string name;
  /// Word arguments Clang's comment parser attaches to the command (0, 1 or 2).
  int argumentCount;
  /// Each inner list is one alternative set of tags this tag requires; empty when it requires nothing.
  std::vector<std::vector<std::string>> parentAlternatives;
  /// 0: not a builtin-function tag, 1: only on the default four-argument implementation, 3: on every implementation.
  int placement;
};

/// The 26 known tags, in their fixed (observable) order.
std::span<const DoxygenTagInfo> doxygenTagTable();

/// Finds a table entry by name; null when the name is not a known tag.
const DoxygenTagInfo* findDoxygenTag(std::string_view name);

/// The message shown for a retired tag, or nothing when the name is not retired.
std::optional<std::string_view> retiredDoxygenTag(std::string_view name);

/// Registers every table tag (with its argument count) and the standard doxygen commands as block commands.
void registerDoxygenTags(clang::ASTContext& context);

/// Registers the standard doxygen commands that Clang does not know yet as block commands.
void registerStandardDoxygenCommands(clang::comments::CommandTraits& traits);

/// The table name nearest to a misspelt command name, or the empty text when none is near enough.
/// Costs one bounded edit-distance computation per table entry.
std::string suggestDoxygenTag(std::string_view misspelt);

}  // namespace fnatlas
