#pragma once
// The value codec: variable values (text) to and from TLVs and whole request/reply payloads.
// A TLV is: id (1 byte), length (2 bytes, big-endian, counting these 3 bytes), value bytes.
// These operations return codes instead of raising: 0 or a length for success, else
//   -1005 bad variable id, -1006 bad command type, -1007 bad value type, -1013 bad packet.
// Text that the platform's number or date conversions cannot read raises KvError (code 0).
//
//   int EncodeValue(std::uint8_t id, MCFPValueType type, const std::string& text,
//                   std::vector<std::uint8_t>& dest);
//       // appends one TLV, returns its length (3 + value bytes) or -1007; -1013 when the value
//       // would not fit the 16-bit length
//   int DecodeValue(std::uint8_t id, MCFPValueType type, std::string& value,
//                   std::span<const std::uint8_t> payload);
//       // finds the first TLV with the id and sets value from it; 0, -1005 or -1013; never
//       // reads past the payload (a TLV running past its end is -1013)
//   int EncodePayload(const KvMCFPVarList& vars, std::uint8_t command,
//                     std::vector<std::uint8_t>& dest);
//       // appends the request payload for MCFPCommand::discover/set (writable variables, option
//       // labels turned into values) or get (readable ids, length 3); returns its length or a
//       // negative code; on failure or exception dest keeps its previous content
//   int DecodePayload(KvMCFPVarList& vars, std::uint8_t command,
//                     std::span<const std::uint8_t> payload);
//       // reply values into the readable variables (and group members), option values turned
//       // into labels; 0 or the first failure (discovery members that fail become empty)

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "mcfp/KvMCFPVarList.h"
#include "mcfp/MCFPTypes.h"

inline constexpr int kMCFPBadVariableId = -1005;
inline constexpr int kMCFPBadCommandType = -1006;
inline constexpr int kMCFPBadValueType = -1007;
inline constexpr int kMCFPBadPacket = -1013;

int EncodeValue(std::uint8_t id, MCFPValueType type, const std::string& text,
                std::vector<std::uint8_t>& dest);
int DecodeValue(std::uint8_t id, MCFPValueType type, std::string& value,
                std::span<const std::uint8_t> payload);
int EncodePayload(const KvMCFPVarList& vars, std::uint8_t command, std::vector<std::uint8_t>& dest);
int DecodePayload(KvMCFPVarList& vars, std::uint8_t command, std::span<const std::uint8_t> payload);
