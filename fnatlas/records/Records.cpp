#include "fnatlas/records/Records.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <stdexcept>

#include "fnatlas/records/detail/RecordsArchive.h"
#include "fnatlas/records/ReplacingFile.h"

namespace fnatlas {

void Records::writeToFile(const std::string& path) const {
  const std::runtime_error failure("Unable to create file: " + path);
  ReplacingFile file(path);
  if (!file.created()) {
    throw failure;
  }
  std::ofstream out(file.temporaryPath(), std::ios::binary | std::ios::out | std::ios::trunc);
  if (!out.is_open()) {
    throw failure;
  }
  try {
    detail::writeRecordsArchive(out, *this);
  } catch (const std::exception&) {
    throw failure;
  }
  out.close();
  if (out.fail() || !file.commit()) {
    throw failure;
  }
}

Records Records::readFromFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary | std::ios::in);
  if (!in.is_open()) {
    throw std::runtime_error("Unable to open file: " + path);
  }
  const std::runtime_error failure("Unable to parse file: " + path);
  std::string bytes;
  try {
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    if (in.bad()) {
      throw failure;
    }
    return detail::readRecordsArchive(bytes);
  } catch (const std::exception&) {
    throw failure;
  }
}

bool Records::hasFeatureControl() const {
  const bool builtinControlled = std::ranges::any_of(builtinInfos, [](const BuiltinInfo& builtin) {
    return std::ranges::any_of(builtin.getDominantTypes(),
                               [](const auto& entry) { return entry.second.featureControl.has_value(); });
  });
  return builtinControlled || std::ranges::any_of(namespaceFunctions, [](const KRegInfo& registration) {
           return !registration.getFeature().empty();
         });
}

}  // namespace fnatlas
