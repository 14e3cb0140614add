/*
 * Holds the two tables that translate enum values to manifest texts and back, so writer and reader
 * share one spelling.
 */
#include "installer/file_manifest/FileManifestTextTables.h"

namespace install::file_manifest {
namespace {

// A bimap insert refuses a pair whose value or text is already present, so a duplicate row would
// be dropped silently.
template <class Enum>
boost::bimap<Enum, std::string> makeTable(std::initializer_list<std::pair<Enum, const char*>> entries) {
  boost::bimap<Enum, std::string> table;
  for (const auto& [value, text] : entries) {
    table.insert({value, text});
  }
  return table;
}

// These texts are stored in manifests: changing one makes files written earlier unreadable.
const boost::bimap<Status, std::string> g_statusTexts = makeTable<Status>(
    {{Status::Release, "Release"}, {Status::Prerelease, "Prerelease"}, {Status::Development, "Development"}});

const boost::bimap<Suffix, std::string> g_suffixTexts = makeTable<Suffix>({{Suffix::a, "a"}, {Suffix::b, "b"}});

}  // namespace

const boost::bimap<Status, std::string>& statusTexts() { return g_statusTexts; }

const boost::bimap<Suffix, std::string>& suffixTexts() { return g_suffixTexts; }

}  // namespace install::file_manifest
