#include "platform/Md5.h"

#include <windows.h>
// after <windows.h>, whose types it uses
#include <bcrypt.h>

#include "common/KvError.h"

namespace platform {
namespace {

// Opening the provider is the expensive part: once per process.
BCRYPT_ALG_HANDLE Md5Provider() {
  static const BCRYPT_ALG_HANDLE provider = [] {
    BCRYPT_ALG_HANDLE handle = nullptr;
    if (!BCRYPT_SUCCESS(::BCryptOpenAlgorithmProvider(&handle, BCRYPT_MD5_ALGORITHM, nullptr, 0)))
      return BCRYPT_ALG_HANDLE{nullptr};
    return handle;
  }();
  return provider;
}

}  // namespace

Md5Digest Md5(std::span<const std::uint8_t> data) {
  Md5Digest digest{};
  const BCRYPT_ALG_HANDLE provider = Md5Provider();
  // CNG takes the input as a non-const pointer but does not write to it.
  if (provider == nullptr ||
      !BCRYPT_SUCCESS(::BCryptHash(provider, nullptr, 0, const_cast<PUCHAR>(data.data()),
                                   static_cast<ULONG>(data.size()), digest.data(),
                                   static_cast<ULONG>(digest.size())))) {
    throw KvError("MD5 digest unavailable", 0);
  }
  return digest;
}

}  // namespace platform
