#include "ident/userident/MachineId.h"

#include "ident/userident/detail/MachineIdFile.h"

namespace userident {

const std::string& getUserMachineId() {
  // A throwing initialiser leaves the static uninitialised, so the next call tries again.
  static const std::string machineId = detail::readOrCreateMachineId();
  return machineId;
}

}  // namespace userident
