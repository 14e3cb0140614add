/*
 * Turns a bundle's folder name into a path below the install root and has the service framework
 * install and start it. With the root /opt/korven and the folder "reg", the path is
 * /opt/korven/bin/tuxamd64/reg.
 */
#include "registration/commands/detail/MicroServiceBundle.h"

#include "qvcppmicroservices/cppmicroservices.h"
#include "qvfoundation_filesystem/basic_path.h"

namespace registration::commands::detail {

void installAndStartMicroServiceBundle(const registration::utility::Options& options,
                                       const std::u16string& bundleFolder) {
  const fl::filesystem::upath folder =
      fl::filesystem::upath(options.getMicroServiceInstallRoot()) / u"bin" / u"tuxamd64" / bundleFolder;
  foundation::cppmicroservices::installAndStart(folder);
}

}  // namespace registration::commands::detail
