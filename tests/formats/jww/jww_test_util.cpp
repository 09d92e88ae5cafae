/*
 * Helpers that serialize drawings and figures into memory with FileOutBytes and cut the trailing
 * counts off a default document to leave only its header. They also assemble hand-made byte input
 * for damaged-file cases. ByteBuilder builds every wider value from narrower ones, low half first,
 * so all of its output is little-endian. TempDir gives its folder as a string ending in a
 * separator, and WriteFile stores a byte vector at a path.
 */
#include "tests/formats/jww/jww_test_util.h"

#include <bit>
#include <string_view>

#include "foundation/paths.h"

Bytes JwwBytes(TJwwData& d, int ver) {
  Bytes out;
  d.FileOutBytes(ver, out);
  return out;
}

Bytes JwsBytes(TJwsData& d, int ver) {
  Bytes out;
  d.FileOutBytes(ver, out);
  return out;
}

Bytes DefaultJwwHeader(int ver) {
  TJwwData d;
  d.DataDefaultSet();
  Bytes b = JwwBytes(d, ver);
  // Two empty counts, and from 700 on the image count, follow the header.
  b.resize(b.size() - 4 - (ver >= 700 ? 4 : 0));
  return b;
}

Bytes DefaultJwsHeader(int ver) {
  TJwsData d;
  d.DataDefaultSet();
  Bytes b = JwsBytes(d, ver);
  // Unlike the drawing header, the figure's trim does not depend on the version.
  b.resize(b.size() - 4);
  return b;
}

ByteBuilder& ByteBuilder::U8(std::uint8_t v) {
  b_.push_back(v);
  return *this;
}
ByteBuilder& ByteBuilder::U16(std::uint16_t v) { return U8(static_cast<std::uint8_t>(v)).U8(static_cast<std::uint8_t>(v >> 8)); }
ByteBuilder& ByteBuilder::U32(std::uint32_t v) {
  return U16(static_cast<std::uint16_t>(v)).U16(static_cast<std::uint16_t>(v >> 16));
}
// Writes the bit pattern of the double, low 32 bits first, then high 32 bits.
ByteBuilder& ByteBuilder::F64(double v) {
  const auto u = std::bit_cast<std::uint64_t>(v);
  return U32(static_cast<std::uint32_t>(u)).U32(static_cast<std::uint32_t>(u >> 32));
}
ByteBuilder& ByteBuilder::Raw(std::string_view s) {
  b_.insert(b_.end(), s.begin(), s.end());
  return *this;
}
ByteBuilder& ByteBuilder::Append(const Bytes& b) {
  b_.insert(b_.end(), b.begin(), b.end());
  return *this;
}
ByteBuilder& ByteBuilder::NewClass(std::string_view name, std::uint16_t schema) {
  // A new-class tag is 0xFFFF, then the schema, then the name length as 16 bits, then the name
  // bytes.
  return U16(0xFFFF).U16(schema).U16(static_cast<std::uint16_t>(name.size())).Raw(name);
}
ByteBuilder& ByteBuilder::Attr(std::uint8_t style, std::uint16_t color, bool wide) {
  // 4 + 1 + 2 bytes, then 2 more when wide, then 6: 15 bytes in all, or 13 when narrow.
  U32(0).U8(style).U16(color);
  if (wide) U16(0);
  return U16(0).U16(0).U16(0);
}

std::u16string TempDir::Folder() const { return FromFsPath(path()) + u"/"; }

void WriteFile(const std::filesystem::path& p, const Bytes& b) {
  // The byte vector is viewed as chars so the text-based file writer can store it unchanged.
  testdata::WriteFileBytes(p, std::string_view(reinterpret_cast<const char*>(b.data()), b.size()));
}
