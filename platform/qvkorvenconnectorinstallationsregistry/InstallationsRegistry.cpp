/*
 * Keeps a text file of installations keyed by root path. Adding a record reads the whole file into
 * a map, sets one entry and writes the whole map back, so the read has to succeed before anything
 * is written. The file's path is taken from the environment on each call.
 */
#include "qvkorvenconnectorinstallationsregistry/InstallationsRegistry.h"

#include <cstdlib>
#include <map>
#include <sstream>
#include <stdexcept>

#include "qvi18n/i18n.h"
#include "support/BoundedFileRead.h"
#include "support/EscapeControlCharacters.h"
#include "support/SafeFileWriter.h"

namespace korvenconnector::installationsregistry {
namespace {

constexpr const char* kRegistrySetting = "KORVEN_INSTALLATIONS_REGISTRY";

// The records of the registry file; none when it does not exist yet. A registry that exists but cannot be read
// is an error, so that rewriting it never drops the records of other installations.
std::map<std::string, std::string> readRecords(const std::string& file) {
  std::map<std::string, std::string> records;
  const support::BoundedRead registry = support::readFileBounded(file);
  if (!registry.ok()) {
    // A missing file is the normal first use: the empty map leads to a new file with a single
    // record.
    if (registry.error == std::errc::no_such_file_or_directory) {
      return records;
    }
    throw std::runtime_error("Cannot read the installations registry " + support::escapeControlCharacters(file) + ": " +
                             registry.error.message());
  }
  std::istringstream in(registry.content);
  std::string line;
  while (std::getline(in, line)) {
    // The first tab ends the root, so later tabs stay part of the name. A line without a tab is no
    // record and is skipped. If a root occurs twice, the last line wins.
    const std::size_t tab = line.find('\t');
    if (tab != std::string::npos) {
      records[line.substr(0, tab)] = line.substr(tab + 1);
    }
  }
  return records;
}

}  // namespace

bool addKorvenRecord(const fl::filesystem::upath& root, const std::u16string& nameOverride) {
  const char* file = std::getenv(kRegistrySetting);
  // An empty setting counts as an unset one.
  if (file == nullptr || *file == '\0') {
    return false;
  }
  std::map<std::string, std::string> records = readRecords(file);
  records[fl::i18n::ustring_to_utf8(root.string())] = fl::i18n::ustring_to_utf8(nameOverride);

  std::string text;
  // The map iterates in order of the root's bytes, so the file comes out sorted by root and not in
  // the order of adding.
  for (const auto& [recordRoot, name] : records) {
    text += recordRoot + '\t' + name + '\n';
  }
  if (const std::error_code error = support::writeFileSafely(file, text)) {
    throw std::runtime_error("Cannot write the installations registry " + support::escapeControlCharacters(file) +
                             ": " + error.message());
  }
  return true;
}

}  // namespace korvenconnector::installationsregistry
