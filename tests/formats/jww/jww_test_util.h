// Helpers of the JWW and JWS tests: bytes of documents, a byte builder for
// damaged input, and a temporary folder.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "formats/jww/jws_data.h"
#include "formats/jww/jww_data.h"
#include "tests/support/test_data.h"

using Bytes = std::vector<std::uint8_t>;

Bytes JwwBytes(TJwwData& d, int ver);
Bytes JwsBytes(TJwsData& d, int ver);

// The header of the default drawing written at version ver, without the
// element lists that follow it.
Bytes DefaultJwwHeader(int ver);
// The header of a default figure.
Bytes DefaultJwsHeader(int ver);

// Little-endian bytes built field by field.
class ByteBuilder {
 public:
  ByteBuilder& U8(std::uint8_t v);
  ByteBuilder& U16(std::uint16_t v);
  ByteBuilder& U32(std::uint32_t v);
  ByteBuilder& F64(double v);
  ByteBuilder& Raw(std::string_view s);
  ByteBuilder& Append(const Bytes& b);
  // Archive tags.
  ByteBuilder& NewClass(std::string_view name, std::uint16_t schema = 600);
  ByteBuilder& ClassRef(std::uint32_t index) { return U16(static_cast<std::uint16_t>(index + 0x8000)); }
  // Attribute block (15 bytes, or 13 when narrow).
  ByteBuilder& Attr(std::uint8_t style, std::uint16_t color, bool wide = true);
  const Bytes& bytes() const { return b_; }

 private:
  Bytes b_;
};

// A temporary folder that also names itself as BindImageFolder wants it.
class TempDir : public testdata::TempFolder {
 public:
  // With trailing separator.
  std::u16string Folder() const;
};

void WriteFile(const std::filesystem::path& p, const Bytes& b);
