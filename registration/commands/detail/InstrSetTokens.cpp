/*
 * Expands the two placeholders of an instruction-set entry by plain text replacement. The root
 * goes in first, so a separator placeholder inside the root's own text would be replaced as well.
 */
#include "registration/commands/detail/InstrSetTokens.h"

#include <boost/algorithm/string/predicate.hpp>
#include <boost/algorithm/string/replace.hpp>
#include <filesystem>

namespace registration::commands::detail {
namespace {

constexpr const char* kRootPlaceholder = "$IS_ROOT_DIR";
constexpr const char* kSeparatorPlaceholder = "$IS_FILE_SEP";

}  // namespace

std::string expandInstrSetTokens(const std::string& entry, const std::u16string& instrSetRoot) {
  std::string result = entry;
  // The canonical root is made only when its placeholder occurs, so other entries cannot fail on
  // it. With the canonical root /opt/sets, "$IS_ROOT_DIR$IS_FILE_SEPlib" becomes
  // "/opt/sets$IS_FILE_SEPlib" here and "/opt/sets/lib" after the last replacement.
  if (boost::algorithm::contains(result, kRootPlaceholder)) {
    const std::filesystem::path canonical =
        std::filesystem::weakly_canonical(std::filesystem::absolute(std::filesystem::path(instrSetRoot)));
    boost::algorithm::replace_all(result, kRootPlaceholder, canonical.string());
  }
  boost::algorithm::replace_all(result, kSeparatorPlaceholder, "/");
  return result;
}

}  // namespace registration::commands::detail
