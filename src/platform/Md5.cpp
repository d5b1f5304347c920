/*
 * Computes the MD5 digest of a byte span in one pass with OpenSSL's EVP calls; the unique_ptr
 * frees the context on every exit, the throw included.
 */
#include "platform/Md5.h"

#include <openssl/evp.h>

#include <memory>
#include "common/KvError.h"

namespace platform {

Md5Digest Md5(std::span<const std::uint8_t> data) {
  const std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> context(EVP_MD_CTX_new(),
                                                                        &EVP_MD_CTX_free);
  Md5Digest digest{};
  unsigned length = 0;
  // Any failing step, or a digest length other than 16, raises KvError with code 0.
  if (!context || EVP_DigestInit_ex(context.get(), EVP_md5(), nullptr) != 1 ||
      EVP_DigestUpdate(context.get(), data.data(), data.size()) != 1 ||
      EVP_DigestFinal_ex(context.get(), digest.data(), &length) != 1 || length != digest.size()) {
    throw KvError("MD5 digest unavailable", 0);
  }
  return digest;
}

}  // namespace platform
