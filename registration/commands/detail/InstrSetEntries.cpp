/*
 * Collects one declared path list from a map of instruction sets into a single vector. Each path
 * is expanded with the root of its own set and converted from UTF-8 before it is appended.
 */
#include "registration/commands/detail/InstrSetEntries.h"

#include "registration/commands/detail/InstrSetTokens.h"
#include "qvi18n/i18n.h"

namespace registration::commands::detail {

void appendExpandedInstrSetPaths(const install::cppinstrset::InstrSetPostInstallUtils::InstrSetMap& sets,
                                 InstrSetList<std::string> list, std::vector<std::u16string>& paths) {
  forEachInstrSetEntry(sets, list, [&paths](const std::string& path, const std::u16string& setRoot) {
    paths.push_back(fl::i18n::utf8_to_ustring(expandInstrSetTokens(path, setRoot)));
  });
}

}  // namespace registration::commands::detail
