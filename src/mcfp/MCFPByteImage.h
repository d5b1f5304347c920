#pragma once
// Raw byte images of values in host order (least significant byte first), with which a binder
// places whole values or slices of them on controls. These raise KvError:
//   -1007 bad value type, -1018 image too short for the type, -1019 slice beyond the image.
//
//   std::vector<std::uint8_t> ValueToBytes(const std::string& text, MCFPValueType type);
//       // numbers read leniently (leading number, none gives 0); bool: 1 only for "true";
//       // ipaddress: one byte per dotted component; hex types: OctetStr::from_hex_string;
//       // datetime raises the date conversion error for unreadable text
//   std::string BytesToValue(std::span<const std::uint8_t> image, MCFPValueType type);
//   std::vector<std::uint8_t> SliceBytes(std::span<const std::uint8_t> image, int start,
//                                        MCFPValueType type);
//       // fixed types: their width from start; string types: start to the end (empty when
//       // start lies beyond the image)

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "mcfp/MCFPTypes.h"

std::vector<std::uint8_t> ValueToBytes(const std::string& text, MCFPValueType type);
std::string BytesToValue(std::span<const std::uint8_t> image, MCFPValueType type);
std::vector<std::uint8_t> SliceBytes(std::span<const std::uint8_t> image, int start,
                                     MCFPValueType type);
