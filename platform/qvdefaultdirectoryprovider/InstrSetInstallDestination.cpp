/*
 * Builds the path of the instruction-set folder from the installation folder and creates it on
 * request.
 */
#include "qvdefaultdirectoryprovider/InstrSetInstallDestination.h"

#include <filesystem>
#include <utility>

#include "qvfoundation_filesystem/basic_path.h"

namespace install::platformutil {

InstrSetInstallDestination::InstrSetInstallDestination(std::u16string destinationFolder)
    : m_destinationFolder(std::move(destinationFolder)) {}

InstrSetInstallDestination::~InstrSetInstallDestination() = default;

void InstrSetInstallDestination::prepare() {
  // Missing parents are created too, and an existing folder is accepted. `getRoot` is virtual, so
  // an override also changes what is created here.
  std::filesystem::create_directories(fl::filesystem::detail::make_native_access_form_i18n(getRoot()));
}

std::u16string InstrSetInstallDestination::getRoot() const { return m_destinationFolder + u"/toolbox/local/instrset"; }

}  // namespace install::platformutil
