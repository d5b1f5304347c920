/*
 * Declares the one-shot MD5 function and its 16-byte digest type.
 */
#pragma once

#include <array>
#include <cstdint>
#include <span>

namespace platform {

using Md5Digest = std::array<std::uint8_t, 16>;

Md5Digest Md5(std::span<const std::uint8_t> data);

}  // namespace platform
