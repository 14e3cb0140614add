#pragma once

#include "qvflcryptoopenssl/qvflcryptoopenssl_export.h"
#include "qvflcrypto/crypto.h"

/// The OpenSSL implementation of the product's crypto provider.
namespace foundation::crypto::openssl {

/// Crypto provider whose digests are computed by OpenSSL's EVP interface.
class QVFLCRYPTOOPENSSL_EXPORT CryptoProvider : public ICryptoProvider {
 public:
  std::unique_ptr<DigestEngine> createDigestEngine(DigestAlgorithm algorithm) override;
};

}  // namespace foundation::crypto::openssl
