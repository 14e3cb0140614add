#pragma once

namespace yorb {

/// True when each QVZ instance initialises the module itself; otherwise the process initialises it once.
bool isPerQVZ();

}  // namespace yorb
