#pragma once

#include "ident/userident/userident_export.h"

#include <string>

namespace userident {

/// A copy of the process-wide login token (empty until set), read under the shared lock.
USERIDENT_EXPORT std::string getLoginToken();

/// Replaces the process-wide login token under the exclusive lock.
USERIDENT_EXPORT void setLoginToken(const std::string& token);

/// The process-wide alternative token, for callers to assign before other threads read it; not locked.
USERIDENT_EXPORT std::string& getAlternativeToken();

/// A copy of the login token when it is not empty, otherwise of the alternative token.
USERIDENT_EXPORT std::string getToken();

}  // namespace userident
