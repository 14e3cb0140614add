#pragma once

#include "qvflcrypto/qvflcrypto_export.h"

#include <cstdint>
#include <memory>
#include <vector>

/// The product's crypto engine: digests computed by an exchangeable crypto provider.
namespace foundation::crypto {

/// The digest algorithms an engine can offer.
enum class DigestAlgorithm { SHA1 };

/// Computes one kind of digest over byte sequences.
class QVFLCRYPTO_EXPORT DigestEngine {
 public:
  virtual ~DigestEngine() = default;
  /// The digest of `data`; throws `foundation::crypto::utils::Exception` on failure.
  virtual std::vector<std::uint8_t> computeDigest(const std::vector<std::uint8_t>& data) = 0;
};

/// Supplies the implementations behind a `CryptoEngine`.
class QVFLCRYPTO_EXPORT ICryptoProvider {
 public:
  virtual ~ICryptoProvider() = default;
  /// A new digest engine for `algorithm`; throws `foundation::crypto::utils::Exception` when unsupported.
  virtual std::unique_ptr<DigestEngine> createDigestEngine(DigestAlgorithm algorithm) = 0;
};

/// Entry point of the crypto operations, backed by one provider.
class QVFLCRYPTO_EXPORT CryptoEngine {
 public:
  /// An engine over `provider`; throws `foundation::crypto::utils::Exception` when it is null.
  explicit CryptoEngine(std::shared_ptr<ICryptoProvider> provider);

  /// A new SHA-1 digest engine.
  std::unique_ptr<DigestEngine> createSHA1DigestEngine();

 private:
  std::shared_ptr<ICryptoProvider> m_provider;
};

}  // namespace foundation::crypto
