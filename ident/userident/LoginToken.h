#pragma once

#include <string>

namespace userident {

/// A copy of the process-wide login token (empty until set), read under the shared lock.
std::string getLoginToken();

/// Replaces the process-wide login token under the exclusive lock.
void setLoginToken(const std::string& token);

/// The process-wide alternative token, for callers to assign before other threads read it; not locked.
std::string& getAlternativeToken();

/// A copy of the login token when it is not empty, otherwise of the alternative token.
std::string getToken();

}  // namespace userident
