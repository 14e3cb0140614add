/*
 * Checks for a provider once, at construction, so that later digest requests can be forwarded to
 * it without a null test.
 */
#include "qvflcrypto/crypto.h"
#include "qvflcryptoutils/cryptoutils.h"

namespace foundation::crypto {

CryptoEngine::CryptoEngine(std::shared_ptr<ICryptoProvider> provider) : m_provider(std::move(provider)) {
  if (!m_provider) {
    throw utils::Exception("CryptoEngine: no crypto provider");
  }
}

std::unique_ptr<DigestEngine> CryptoEngine::createSHA1DigestEngine() {
  return m_provider->createDigestEngine(DigestAlgorithm::SHA1);
}

}  // namespace foundation::crypto
