#pragma once

#include <string>
#include <vector>

#include "qvinstall_cppinstrset/InstrSet.h"
#include "qvinstall_cppinstrset_post_install/InstrSetPostInstallUtils.h"

namespace registration::commands::detail {

/// A list that an instruction set declares: its environment variables, search-path folders or class-path entries.
template <class Entry>
using InstrSetList = std::vector<Entry> (install::cppinstrset::InstrSet::*)() const;

/// Calls `visit(entry, setRoot)` on each entry of the list `list` of each set in `sets`, the sets in the map's order
/// of their roots and each list in its own order.
template <class Entry, class Visit>
void forEachInstrSetEntry(const install::cppinstrset::InstrSetPostInstallUtils::InstrSetMap& sets,
                          InstrSetList<Entry> list, Visit&& visit) {
  for (const auto& [setRoot, set] : sets) {
    for (const Entry& entry : ((*set).*list)()) {
      visit(entry, setRoot);
    }
  }
}

/// Appends to `paths` each path of the list `list` of each set in `sets`, in the order of `forEachInstrSetEntry`, with
/// its set's tokens expanded (`expandInstrSetTokens`), in UTF-16; when an expansion throws, the paths before it stay.
void appendExpandedInstrSetPaths(const install::cppinstrset::InstrSetPostInstallUtils::InstrSetMap& sets,
                                 InstrSetList<std::string> list, std::vector<std::u16string>& paths);

}  // namespace registration::commands::detail
