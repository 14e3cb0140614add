/*
 * Rebuilds the metadata file that lists the environment variables of third-party instruction sets.
 * Both directions of the command take the same route: collect every variable under the support
 * package root into one text, then replace the file with it, or remove the file when there is
 * nothing to list. Problems while collecting or writing are logged inside those steps and not
 * passed on.
 */
#include "registration/commands/Add3PEnvVarToMetadataFile.h"

#include <string_view>

#include "registration/commands/detail/FailureLog.h"
#include "registration/commands/detail/InstrSetEntries.h"
#include "registration/commands/detail/InstrSetTokens.h"
#include "registration/commands/detail/InstrSetUtils.h"
#include "registration/commands/detail/MetadataFile.h"
#include "qvfoundation_filesystem/operations.h"
#include "qvi18n/i18n.h"
#include "qvinstall_cpputil/cpputil.h"
#include "support/EscapeControlCharacters.h"

namespace registration::commands {
namespace {

// A name or value with a line break or the field separator would end its entry early and start a forged one.
bool fitsOneEntryLine(std::string_view field) { return field.find_first_of("\r\n|") == std::string_view::npos; }

}  // namespace

Add3PEnvVarToMetadataFile::Add3PEnvVarToMetadataFile(const registration::utility::Options& options)
    : m_options(options) {}

Add3PEnvVarToMetadataFile::~Add3PEnvVarToMetadataFile() = default;

void Add3PEnvVarToMetadataFile::execute() const { run(); }

// Undo rebuilds as well, because the file is derived from the instruction sets found at that
// moment: entries of sets no longer there drop out and the others stay.
void Add3PEnvVarToMetadataFile::undo() const { run(); }

void Add3PEnvVarToMetadataFile::run() const {
  // Catches what the two inner try blocks do not cover, such as a failing removal of the old file.
  detail::runLoggingFailure([this] { add3PEnvVarsEntriesToMetadataFile(); }, detail::logTo(*this),
                            u"Unable to add environment variable entries to metadata file");
}

void Add3PEnvVarToMetadataFile::add3PEnvVarsEntriesToMetadataFile() const {
  const std::u16string root = m_options.getSupportPackageRoot();
  std::string text = getAllEnvVariablesFromInstrSetMap(root);
  writeEnvVarEntriesToFile(root, std::move(text));
}

void Add3PEnvVarToMetadataFile::log_message(const std::u16string& message) const {
  install::cpputil::logger::append_message(message);
}

void Add3PEnvVarToMetadataFile::writeEnvVarEntriesToFile(const std::u16string& root, std::string text) const {
  const fl::filesystem::upath file =
      detail::metadataFilePath(fl::filesystem::upath(root), detail::kEnvVariableListName);
  // No entries means no file, rather than one with only a header; a leftover from an earlier run
  // is deleted.
  if (text.empty()) {
    if (fl::filesystem::exists(file)) {
      fl::filesystem::remove(file);
    }
    return;
  }
  log_message(u"Adding 3P environment variable entries to metadata file");
  try {
    detail::MetadataFileWriter writer(file, detail::MetadataFileWriter::Start::Empty);
    writer.write(detail::kMetadataFileHeader);
    writer.write(text);
    // Each entry already ends in a line break, so this adds an empty line after the last one.
    writer.write("\n");
    // Comes after all the writes, so an exception from any of them skips it.
    writer.commit();
  } catch (const std::exception& error) {
    detail::logFailure(detail::logTo(*this), u"Error writing to 3P environment variable to envVariableList", error);
    // Returns here so that the success message below is not logged after a failure.
    return;
  }
  log_message(u"Successfully added 3P environment variable entries to metadata file");
}

std::string Add3PEnvVarToMetadataFile::getAllEnvVariablesFromInstrSetMap(const std::u16string& root) const {
  std::string text;
  try {
    const auto utils = getInstrSetPostInstallUtilsInstance();
    detail::forEachInstrSetEntry(
        utils->getInstrSetRootToComponentMap(root), &install::cppinstrset::InstrSet::get_envVariables,
        [this, &text](const install::cppinstrset::InstrSetEnvVariable& variable, const std::u16string& setRoot) {
          // Tokens are expanded before the check, since the set's root folder inserted here could
          // itself contain a line break or "|".
          const std::string value = detail::expandInstrSetTokens(variable.value, setRoot);
          if (!fitsOneEntryLine(variable.name) || !fitsOneEntryLine(value)) {
            log_message(u"Skipping environment variable entry with a line break or \"|\" in its name or value: " +
                        fl::i18n::utf8_to_ustring(support::escapeControlCharacters(variable.name)));
            // Leaves only the callback: this variable is skipped and the next one is still
            // visited.
            return;
          }
          // A variable FOO with value /opt/x and its flag set becomes the line "FOO|/opt/x|true".
          text += variable.name + "|" + value + "|" + (variable.flag ? "true" : "false") + "\n";
        });
  } catch (const std::exception& error) {
    // Entries gathered before the exception remain in `text` and are returned.
    detail::logFailure(detail::logTo(*this), u"Error getting all environment variables for 3P from instruction sets",
                       error);
  }
  return text;
}

std::unique_ptr<install::cppinstrset::InstrSetPostInstallUtils>
Add3PEnvVarToMetadataFile::getInstrSetPostInstallUtilsInstance() const {
  return detail::makeInstrSetPostInstallUtils();
}

}  // namespace registration::commands
