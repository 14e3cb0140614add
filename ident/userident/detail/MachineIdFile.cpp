#include "userident/detail/MachineIdFile.h"

#include <boost/uuid/random_generator.hpp>
#include <boost/uuid/uuid_io.hpp>
#include <cstdio>
#include <exception>
#include <fstream>

#include "qvfoundation_filesystem/operations.h"
#include "qvfoundation_paths/CalderWynPath.h"
#include "qvi18n/i18n.h"

namespace userident::detail {
namespace {

std::string nativeText(const fl::filesystem::upath& path) { return fl::i18n::to_string(path.string()); }

std::string readFirstLine(const fl::filesystem::upath& file) {
  std::string line;
  if (!file.empty()) {
    std::ifstream in(nativeText(file));
    std::getline(in, line);
  }
  return line;
}

// Readers never see a half-written file: the id goes to a fresh file in the same folder first.
void writeMachineId(const fl::filesystem::upath& file, const std::string& id) {
  const std::u16string& fileText = file.string();
  const std::u16string folder = fileText.substr(0, fileText.size() - file.filename().size());
  const fl::filesystem::upath temporary(fl::filesystem::tmpnam(folder, u".usermachineid-", u".tmp"));
  {
    std::ofstream out(nativeText(temporary), std::ios::out | std::ios::trunc);
    out << id << '\n';
    out.close();
    if (!out) {
      std::remove(nativeText(temporary).c_str());
      return;
    }
  }
  if (std::rename(nativeText(temporary).c_str(), nativeText(file).c_str()) != 0) {
    std::remove(nativeText(temporary).c_str());
  }
}

}  // namespace

fl::filesystem::upath getMachineIdFilePath(bool createFolder) {
  const fl::filesystem::upath userFolder =
      foundation::paths::getCalderWynPath(foundation::paths::LocationHint::USER_FOLDER);
  if (userFolder.empty()) {
    return {};
  }
  const fl::filesystem::upath folder = userFolder / u"userident";
  if (createFolder) {
    try {
      if (!fl::filesystem::exists(folder)) {
        fl::filesystem::create_directory(folder);
      }
    } catch (const std::exception&) {
      // The id then lives in this process's memory only.
      return {};
    }
  }
  return folder / u"usermachineid";
}

std::string readOrCreateMachineId() {
  if (std::string line = readFirstLine(getMachineIdFilePath(false)); !line.empty()) {
    return line;
  }
  const std::string id = boost::uuids::to_string(boost::uuids::random_generator()());
  if (const fl::filesystem::upath file = getMachineIdFilePath(true); !file.empty()) {
    writeMachineId(file, id);
  }
  return id;
}

}  // namespace userident::detail
