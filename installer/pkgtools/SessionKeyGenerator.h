#pragma once

#include <string>

#include "installer/pkgtools/pkgtools_export.h"

namespace install::pkgtools {

/// Hands out the installer session key: one random version-4 UUID per process, made on the first request.
class PKGTOOLS_EXPORT SessionKeyGenerator {
 public:
  /// The session key as 36 lower-case characters (8-4-4-4-12); made once per process, also under concurrent
  /// first calls. A failure to get random bytes (boost::uuids::entropy_error) passes on and the next call retries.
  static std::string getKey();

 private:
  static std::string m_key;
};

}  // namespace install::pkgtools
