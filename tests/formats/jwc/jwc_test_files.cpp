/*
 * Builds JWC and JWK files byte by byte for the reader tests. Numbers go out little-endian through
 * PutU16, PutI32 and PutSingle. The header is a run of 200-byte blocks made by TitleBlock and
 * ValueBlock, and the record builders make fixed-size records that BuildJwc and BuildJwk append
 * after the header in file order. Where a parts field is empty, the builders make that block from
 * the record counts and the pool size, so the header matches the records unless a test overrides
 * it.
 */
#include "tests/formats/jwc/jwc_test_files.h"

#include <bit>
#include <cstdio>

namespace jwctest {

ByteString Bytes(const std::string& s) { return ByteString(s.begin(), s.end()); }

void Append(ByteString& out, const ByteString& b) { out.insert(out.end(), b.begin(), b.end()); }

// Low byte first: 0x1234 is written as 34 12.
void PutU16(ByteString& out, std::uint16_t v) {
  out.push_back(static_cast<std::uint8_t>(v));
  out.push_back(static_cast<std::uint8_t>(v >> 8));
}

void PutI32(ByteString& out, std::int32_t v) {
  // Going through the unsigned form keeps the shifts well defined for negatives: -1 is written as
  // FF FF FF FF.
  const auto u = static_cast<std::uint32_t>(v);
  for (int i = 0; i < 32; i += 8) out.push_back(static_cast<std::uint8_t>(u >> i));
}

// The single's IEEE bit pattern, stored the same way as an integer.
void PutSingle(ByteString& out, float v) { PutI32(out, std::bit_cast<std::int32_t>(v)); }

namespace {

// Cuts or zero-pads a raw slot to exactly n bytes, so a long comment cannot spill into the next
// slot.
ByteString Slot(const ByteString& b, std::size_t n) {
  ByteString s = b;
  s.resize(n, 0);
  return s;
}

std::string Hex4(std::size_t v) {
  char buf[8];
  // At least four lowercase hex digits, as in 27 giving 001b, for the offset half of a
  // segment:offset address.
  std::snprintf(buf, sizeof buf, "%04zx", v);
  return buf;
}

}  // namespace

ByteString TitleBlock(const ByteString& jwID, const ByteString& comment1, const ByteString& comment2) {
  // The slots take 40 + 32 + 32 = 104 bytes, and the spaces and line feed bring the block to 200
  // bytes.
  ByteString b = Slot(jwID, 40);
  Append(b, Slot(comment1, 32));
  Append(b, Slot(comment2, 32));
  b.resize(199, 0x20);
  b.push_back(0x0A);
  return b;
}

ByteString ValueBlock(const std::string& text) {
  ByteString b = Bytes(text);
  b.push_back(0);
  // A text of 199 bytes or more is cut here and loses its zero byte, so block texts must stay
  // shorter.
  b.resize(199, 0x20);
  b.push_back(0x0A);
  return b;
}

ByteString LineRecord(float x1, float y1, float x2, float y2, std::uint8_t typ, std::uint8_t col, std::uint8_t lay,
                      std::uint8_t f1, std::uint8_t f2, std::uint8_t f3) {
  ByteString b;
  // 16 bytes of coordinates and 6 single bytes make 22 bytes per line.
  for (float v : {x1, y1, x2, y2}) PutSingle(b, v);
  b.insert(b.end(), {typ, col, lay, f1, f2, f3});
  return b;
}

ByteString ArcRecord(float x, float y, float r, std::uint16_t h, std::int32_t st, std::int32_t et, std::int32_t tt,
                     std::uint8_t typ, std::uint8_t col, std::uint8_t lay) {
  ByteString b;
  // Three singles, the flatness word, three angles and six bytes make 32 bytes per arc.
  for (float v : {x, y, r}) PutSingle(b, v);
  PutU16(b, h);
  for (std::int32_t v : {st, et, tt}) PutI32(b, v);
  b.insert(b.end(), {typ, col, lay, 0, 0, 0});
  return b;
}

ByteString TextRecord(float x1, float y1, float x2, float y2, std::uint16_t off, std::uint16_t seg, std::uint8_t no,
                      std::uint8_t lay, std::uint8_t f1, std::uint8_t f2) {
  ByteString b;
  // Four singles, the offset and segment words and four bytes make 24 bytes per text.
  for (float v : {x1, y1, x2, y2}) PutSingle(b, v);
  PutU16(b, off);
  PutU16(b, seg);
  b.insert(b.end(), {no, lay, f1, f2});
  return b;
}

ByteString PointRecord(float x, float y, std::uint8_t lay, std::uint8_t col) {
  ByteString b;
  PutSingle(b, x);
  PutSingle(b, y);
  // 8 coordinate bytes and 4 more make 12 bytes per point.
  b.insert(b.end(), {lay, col, 0, 0});
  return b;
}

std::string StandardBlock2(const JwcParts& p) {
  // The first five values are the line, arc, text, point and virtual point counts. The paper code
  // and drawing width are set among fixed values.
  return std::to_string(p.lines.size()) + "," + std::to_string(p.arcs.size()) + "," + std::to_string(p.texts.size()) +
         "," + std::to_string(p.points.size()) + "," + std::to_string(p.vtenCount) + ",3,2,1,1,50,0," +
         std::to_string(p.psize) + ",2,1,0,0,5,10,56,1,2,3,4,5,6,5,5,259,183.15,0," + std::to_string(p.drawWidth) +
         ",0";
}

ByteString BuildJwc(const JwcParts& p) {
  ByteString b = TitleBlock(Bytes(p.jwID), p.comment1, p.comment2);
  // The title and three value blocks take 800 bytes, so the fixed-position data below starts at
  // byte 800.
  Append(b, ValueBlock(p.block2.empty() ? StandardBlock2(p) : p.block2));
  Append(b, ValueBlock(p.block3));
  // The default block 4 gives the pool start 4000:0000 and the end 4000 plus the pool size, so a
  // 27-byte pool ends at 4000:001b.
  Append(b, ValueBlock(p.block4.empty()
                           ? "4000:0000,4000:" + Hex4(p.pool.size()) + ",0,0,1,0,0,1,0,0,1,0,0,1,0,0,1,36,-23.45,1.5,0,-1"
                           : p.block4));
  // Exactly 101 X and 101 Y singles are written whatever the vectors hold: extra entries are
  // dropped and missing ones are 0.
  for (std::size_t i = 0; i < 101; ++i) PutSingle(b, i < p.vtenX.size() ? p.vtenX[i] : 0.0f);
  for (std::size_t i = 0; i < 101; ++i) PutSingle(b, i < p.vtenY.size() ? p.vtenY[i] : 0.0f);
  // The text type table after these zero bytes holds pens k % 6 and, in the other columns, k * 10
  // + col, so type 3's width is 31.
  b.insert(b.end(), 101, 0);
  // Text types 0 to 10: pen, width, height, spacing columns.
  for (int col = 0; col < 4; ++col)
    for (int k = 0; k < 11; ++k) PutU16(b, static_cast<std::uint16_t>(col == 0 ? k % 6 : k * 10 + col));
  // Byte 22 of the signature picks the profile. An 'f', as in the default jwID, means the group
  // scales are singles; anything else means 16-bit words.
  const bool singles = p.jwID.size() > 22 && p.jwID[22] == 'f';
  for (std::size_t g = 0; g < 16; ++g) {
    const float s = g < p.groupScales.size() ? p.groupScales[g] : 1.0f;
    // In the word profile the cast truncates, so 2.5 is written as 2.
    if (singles) PutSingle(b, s);
    else PutU16(b, static_cast<std::uint16_t>(s));
  }
  // Flags: group search, layer search, group display, layer display, write layers.
  b.insert(b.end(), 16, 1);
  b.insert(b.end(), 256, 1);
  b.insert(b.end(), 16, 2);
  b.insert(b.end(), 256, 2);
  // Group g's write-layer byte is g * 16 + 1, so group 2 gets 0x21.
  for (int g = 0; g < 16; ++g) b.push_back(static_cast<std::uint8_t>(g * 16 + 1));
  // Lines, arcs and texts come first, then the string pool, and only then the points.
  for (const auto* list : {&p.lines, &p.arcs, &p.texts})
    for (const ByteString& r : *list) Append(b, r);
  Append(b, p.pool);
  for (const ByteString& r : p.points) Append(b, r);
  // 256 layer names of 8 bytes and 16 group names of 16 bytes close the file.
  for (std::size_t i = 0; i < 256; ++i) Append(b, Slot(i < p.layerNames.size() ? p.layerNames[i] : ByteString{}, 8));
  for (std::size_t i = 0; i < 16; ++i) Append(b, Slot(i < p.groupNames.size() ? p.groupNames[i] : ByteString{}, 16));
  return b;
}

// A figure has only the title and one value block, 400 bytes, before its records.
ByteString BuildJwk(const JwkParts& p) {
  ByteString b = TitleBlock(Bytes(p.jwID), p.comment1);
  Append(b, ValueBlock(p.block2.empty() ? std::to_string(p.lines.size()) + "," + std::to_string(p.arcs.size()) + "," +
                                              std::to_string(p.points.size()) + "," + std::to_string(p.texts.size()) +
                                              ",0,0,0.5," + std::to_string(p.pool.size()) + ",100"
                                        : p.block2));
  // A figure's order differs from a drawing's: its points come before its texts, and the pool
  // comes last.
  for (const auto* list : {&p.lines, &p.arcs, &p.points, &p.texts})
    for (const ByteString& r : *list) Append(b, r);
  Append(b, p.pool);
  return b;
}

}  // namespace jwctest
