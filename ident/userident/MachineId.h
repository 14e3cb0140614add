#pragma once

#include "ident/userident/userident_export.h"

#include <string>

namespace userident {

/// The machine identifier of this user on this machine: the first line of `<per-user folder>/userident/
/// usermachineid`, or a new random version-4 UUID (36 lower-case characters) written there when the file is
/// missing or empty. Computed once per process; safe from any thread. Throws `std::runtime_error` only when
/// the system's entropy source fails, and then the next call tries again.
USERIDENT_EXPORT const std::string& getUserMachineId();

}  // namespace userident
