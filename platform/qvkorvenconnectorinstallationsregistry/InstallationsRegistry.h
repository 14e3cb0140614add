#pragma once

#include "qvkorvenconnectorinstallationsregistry/qvkorvenconnectorinstallationsregistry_export.h"

#include <string>

#include "qvfoundation_filesystem/basic_path.h"

/// The registry of the product's installations on this computer, kept for the service host.
namespace korvenconnector::installationsregistry {

/// Records the installation at `root` under `nameOverride` (empty: no name of its own), replacing an
/// earlier record of the same root.
///
/// The registry is the file named by the setting KORVEN_INSTALLATIONS_REGISTRY, one record per line
/// (root, a tab, the name, UTF-8); without the setting there is no registry and false is returned.
/// A registry file that cannot be written throws `std::runtime_error`.
QVKORVENCONNECTORINSTALLATIONSREGISTRY_EXPORT bool addKorvenRecord(const fl::filesystem::upath& root,
                                                                   const std::u16string& nameOverride);

}  // namespace korvenconnector::installationsregistry
