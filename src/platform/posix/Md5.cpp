#include "platform/Md5.h"

#include <openssl/evp.h>

#include <memory>
#include "common/KvError.h"

namespace platform {
namespace {

// Looking the algorithm up by name on every call costs a fifth of an MCFP request's time.
const EVP_MD* Md5Algorithm() {
  static const EVP_MD* const algorithm = EVP_MD_fetch(nullptr, "MD5", nullptr);
  return algorithm;
}

}  // namespace

Md5Digest Md5(std::span<const std::uint8_t> data) {
  // One context per thread, initialised again for each digest: a new one per call costs more
  // allocations than the digest of a datagram costs work.
  thread_local const std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> context(
      EVP_MD_CTX_new(), &EVP_MD_CTX_free);
  Md5Digest digest{};
  unsigned length = 0;
  if (!context || !Md5Algorithm() ||
      EVP_DigestInit_ex(context.get(), Md5Algorithm(), nullptr) != 1 ||
      EVP_DigestUpdate(context.get(), data.data(), data.size()) != 1 ||
      EVP_DigestFinal_ex(context.get(), digest.data(), &length) != 1 || length != digest.size()) {
    throw KvError("MD5 digest unavailable", 0);
  }
  return digest;
}

}  // namespace platform
