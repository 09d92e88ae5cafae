// Little-endian appends to a byte string.
#pragma once

#include <bit>
#include <cstdint>

#include "foundation/sjis.h"

inline void JwcPutU8(ByteString& out, std::uint8_t v) { out.push_back(v); }
inline void JwcPutBytes(ByteString& out, const ByteString& bytes) { out.insert(out.end(), bytes.begin(), bytes.end()); }

// Low byte first: 0x1234 is written as 34 12.
inline void JwcPutU16(ByteString& out, std::uint16_t v) {
  out.push_back(static_cast<std::uint8_t>(v));
  out.push_back(static_cast<std::uint8_t>(v >> 8));
}

inline void JwcPutU32(ByteString& out, std::uint32_t v) {
  // v shifts right after each byte, so 0x12345678 is written as 78 56 34 12.
  for (int i = 0; i < 4; ++i, v >>= 8) out.push_back(static_cast<std::uint8_t>(v));
}

// The two's-complement bits are kept, so -1 is written as FF FF FF FF.
inline void JwcPutI32(ByteString& out, std::int32_t v) { JwcPutU32(out, static_cast<std::uint32_t>(v)); }
// The IEEE bits go out unchanged: 1.0f is written as 00 00 80 3F.
inline void JwcPutSingle(ByteString& out, float v) { JwcPutU32(out, std::bit_cast<std::uint32_t>(v)); }
