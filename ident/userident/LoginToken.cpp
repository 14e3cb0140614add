/*
 * Holds the process-wide tokens; getToken tests a copy taken under the lock, so a concurrent
 * setLoginToken cannot change its answer midway.
 */
#include "ident/userident/LoginToken.h"

#include <mutex>
#include <shared_mutex>

namespace userident {
namespace {

std::shared_mutex gLoginTokenLock;
std::string gLoginToken;
std::string gAlternativeToken;

}  // namespace

std::string getLoginToken() {
  std::shared_lock lock(gLoginTokenLock);
  return gLoginToken;
}

void setLoginToken(const std::string& token) {
  // Allocated before locking; the swapped-out text is freed after unlocking.
  std::string copy = token;
  std::unique_lock lock(gLoginTokenLock);
  gLoginToken.swap(copy);
}

std::string& getAlternativeToken() { return gAlternativeToken; }

std::string getToken() {
  std::string token = getLoginToken();
  return token.empty() ? gAlternativeToken : token;
}

}  // namespace userident
