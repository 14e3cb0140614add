/*
 * Maps a digest algorithm to an OpenSSL EVP_MD and wraps it in an engine that hashes the whole
 * input with one EVP_Digest call.
 */
#include "qvflcryptoopenssl/CryptoProvider.h"

#include <openssl/evp.h>

#include "qvflcryptoutils/cryptoutils.h"

namespace foundation::crypto::openssl {
namespace {

class EvpDigestEngine : public DigestEngine {
 public:
  explicit EvpDigestEngine(const EVP_MD* md) : m_md(md) {}

  std::vector<std::uint8_t> computeDigest(const std::vector<std::uint8_t>& data) override {
    // Starts at the largest size EVP can write and is cut to the reported length afterwards, 20
    // bytes for SHA-1.
    std::vector<std::uint8_t> digest(EVP_MAX_MD_SIZE);
    unsigned int length = 0;
    if (EVP_Digest(data.data(), data.size(), digest.data(), &length, m_md, nullptr) != 1) {
      throw utils::Exception("EVP_Digest failed");
    }
    digest.resize(length);
    return digest;
  }

 private:
  const EVP_MD* m_md;
};

}  // namespace

std::unique_ptr<DigestEngine> CryptoProvider::createDigestEngine(DigestAlgorithm algorithm) {
  switch (algorithm) {
    case DigestAlgorithm::SHA1:
      return std::make_unique<EvpDigestEngine>(EVP_sha1());
  }
  // Reached only when no case matches, such as an enumerator added without a case.
  throw utils::Exception("unsupported digest algorithm");
}

}  // namespace foundation::crypto::openssl
