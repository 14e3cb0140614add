/*
 * Defines the virtual destructors of the exception and the service interface out of line, in one
 * translation unit.
 */
#include "qvdesktopservicesetup/DesktopServiceSetupUtility.h"

namespace install::desktopservicesetup {

DesktopServiceSetupConnectionFailureException::~DesktopServiceSetupConnectionFailureException() = default;
DesktopServiceSetupUtility::~DesktopServiceSetupUtility() = default;

}  // namespace install::desktopservicesetup
