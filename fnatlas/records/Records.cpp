/*
 * Stores a scan's records in a data file and loads them back, turning failures into a
 * std::runtime_error that names the path with its control characters escaped. The archive
 * functions own the byte format; the code here only decides when a file counts as written or
 * readable. A separate query works out from the records alone whether feature control is in use.
 */
#include "fnatlas/records/Records.h"

#include <algorithm>
#include <ostream>
#include <stdexcept>

#include "fnatlas/records/detail/RecordsArchive.h"
#include "support/BoundedFileRead.h"
#include "support/EscapeControlCharacters.h"
#include "support/SafeFileBuf.h"

namespace fnatlas {

void Records::writeToFile(const std::string& path) const {
  // The data file is the scan rule's target: its time stamp moves on every run, as a compiler's object file's does
  // (a data file whose bytes did not change is only touched).
  support::SafeFileBuf file(path, support::WhenUnchanged::Touch);
  bool written = file.ok();
  if (written) {
    try {
      std::ostream out(&file);
      detail::writeRecordsArchive(out, *this);
      // Buffered bytes may fail only when flushed, so the stream state is read after the flush and
      // before commit().
      written = out.flush().good();
    } catch (const std::exception&) {
      written = false;
    }
  }
  // After a failed write the short circuit skips commit(), so a partly written archive is not
  // published.
  if (!written || !file.commit()) {
    throw std::runtime_error("Unable to create file: " + support::escapeControlCharacters(path));
  }
}

Records Records::readFromFile(const std::string& path) {
  const support::BoundedRead file =
      support::readFileBounded(path, support::kDefaultReadBound, support::AcceptedFiles::AnyReadable);
  const std::string shownPath = support::escapeControlCharacters(path);
  if (file.failure == support::ReadFailure::CannotOpen) {
    throw std::runtime_error("Unable to open file: " + shownPath);
  }
  // Built once so that a failed read and a damaged archive give the same message.
  const std::runtime_error failure("Unable to parse file: " + shownPath);
  if (!file.ok()) {
    throw failure;
  }
  try {
    return detail::readRecordsArchive(file.content);
  } catch (const std::exception&) {
    throw failure;
  }
}

bool Records::hasFeatureControl() const {
  const bool builtinControlled = std::ranges::any_of(builtinInfos, [](const BuiltinInfo& builtin) {
    return std::ranges::any_of(builtin.getDominantTypes(),
                               [](const auto& entry) { return entry.second.featureControl.has_value(); });
  });
  // A namespace function counts only with a non-empty feature name, while for a builtin one
  // dominant type with the optional set is enough.
  return builtinControlled || std::ranges::any_of(namespaceFunctions, [](const KRegInfo& registration) {
           return !registration.getFeature().empty();
         });
}

}  // namespace fnatlas
