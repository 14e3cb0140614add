#pragma once

namespace foundation::log::testing {

/// Writes one record on a channel of a library that is linked with --as-needed and names this library only
/// through the logger's header.
void logFromAsNeededLibrary();

}  // namespace foundation::log::testing
