// Small JWC and JWK files built byte by byte, so that the reader tests do
// not depend on our own writers.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "foundation/sjis.h"

namespace jwctest {

ByteString Bytes(const std::string& s);
void Append(ByteString& out, const ByteString& b);
void PutU16(ByteString& out, std::uint16_t v);
void PutI32(ByteString& out, std::int32_t v);
void PutSingle(ByteString& out, float v);

// Header block 1: three raw slots of 40, 32 and 32 bytes, then padding.
ByteString TitleBlock(const ByteString& jwID, const ByteString& comment1 = {}, const ByteString& comment2 = {});
// A value block: the text, a zero byte, spaces to 199 bytes, a line feed.
ByteString ValueBlock(const std::string& text);

ByteString LineRecord(float x1, float y1, float x2, float y2, std::uint8_t typ = 1, std::uint8_t col = 2,
                      std::uint8_t lay = 0x12, std::uint8_t f1 = 0, std::uint8_t f2 = 0, std::uint8_t f3 = 0);
// Flatness x 10000, angles in degrees x 65536, as stored.
ByteString ArcRecord(float x, float y, float r, std::uint16_t h, std::int32_t st, std::int32_t et, std::int32_t tt,
                     std::uint8_t typ = 2, std::uint8_t col = 3, std::uint8_t lay = 0x34);
ByteString TextRecord(float x1, float y1, float x2, float y2, std::uint16_t off, std::uint16_t seg,
                      std::uint8_t no = 5, std::uint8_t lay = 0x56, std::uint8_t f1 = 0x20, std::uint8_t f2 = 0x01);
ByteString PointRecord(float x, float y, std::uint8_t lay = 0x78, std::uint8_t col = 4);

// The parts of a JWC file; BuildJwc lays them out in file order.
struct JwcParts {
  std::string jwID = "jw_cad(c)data.......a.f.m...............";
  ByteString comment1;
  ByteString comment2;
  std::string block2;  // empty: made by StandardBlock2 from the records
  std::string block3 = "0.5,0.0,3.0,15.0,1,1,0,0,0,2,0,0,0,0,0,0,0,0,0,1000,100,200,300,400,500,0,0,1";
  std::string block4;  // empty: pool at 4000:0000 with the pool's size
  std::int32_t psize = 3;
  std::int32_t drawWidth = 518;
  std::int32_t vtenCount = 0;
  std::vector<float> vtenX;  // virtual points 0.., the rest zero
  std::vector<float> vtenY;
  std::vector<float> groupScales;  // Singles or words by the profile; the rest 1
  std::vector<ByteString> lines;
  std::vector<ByteString> arcs;
  std::vector<ByteString> texts;
  ByteString pool;
  std::vector<ByteString> points;
  std::vector<ByteString> layerNames;  // raw 8-byte slots from layer 0
  std::vector<ByteString> groupNames;  // raw 16-byte slots from group 0
};

// The header's element counts, paper and drawing width, with the values of
// the other fields as Jw_cad writes them.
std::string StandardBlock2(const JwcParts& p);
ByteString BuildJwc(const JwcParts& p);

struct JwkParts {
  std::string jwID = "jw_cad(c)sym...........................";
  ByteString comment1;
  std::string block2;  // empty: the record counts, origin 0, scale 100, strSpace = pool size
  std::vector<ByteString> lines;
  std::vector<ByteString> arcs;
  std::vector<ByteString> points;
  std::vector<ByteString> texts;
  ByteString pool;
};

ByteString BuildJwk(const JwkParts& p);

}  // namespace jwctest
