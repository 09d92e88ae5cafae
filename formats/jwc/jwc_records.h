// Element, table and header records of the DOS-era formats. JWC drawings and
// JWK figures share the element records; the tables exist only in JWC. The
// layer byte of every record holds the layer group in its high nibble and
// the layer in its low nibble.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

struct TEntJwcLine {
  float x1 = 0;
  float y1 = 0;
  float x2 = 0;
  float y2 = 0;
  std::uint8_t typ = 0;
  std::uint8_t col = 0;
  std::uint8_t lay = 0;
  std::uint8_t flg1 = 0;
  std::uint8_t flg2 = 0;
  std::uint8_t flg3 = 0;
};

// Circle, arc or elliptic arc; angles in degrees.
struct TEntJwcArc2 {
  float x = 0;
  float y = 0;
  float r = 0;   // major semi-axis
  float h = 0;   // minor/major ratio
  float st = 0;  // start angle
  float et = 0;  // end angle
  float tt = 0;  // tilt of the major axis
  std::uint8_t typ = 0;
  std::uint8_t col = 0;
  std::uint8_t lay = 0;
  std::uint8_t flg1 = 0;
  std::uint8_t flg2 = 0;
  std::uint8_t flg3 = 0;
};

struct TEntJwcMoji2 {
  float x1 = 0;
  float y1 = 0;
  float x2 = 0;
  float y2 = 0;
  std::int32_t p = 0;    // address of the string in the file's string pool
  std::uint8_t no = 0;   // text kind 1 to 10
  std::uint8_t lay = 0;
  std::uint8_t flg1 = 0;  // 0x20: vertical text
  std::uint8_t flg2 = 0;
  std::u16string s;
};

struct TEntJwcTen {
  float x = 0;
  float y = 0;
  std::uint8_t lay = 0;
  std::uint8_t col = 0;
  std::uint8_t flg1 = 0;
  std::uint8_t flg2 = 0;
};

struct TEntJwcVten {
  float x = 0;
  float y = 0;
  std::uint8_t lay = 0;
};

// Sizes in tenths of a millimetre.
struct TEntJwcMojiType {
  std::uint16_t penNo = 0;
  std::uint16_t width = 0;
  std::uint16_t height = 0;
  std::uint16_t dist = 0;
};

struct TEntJwcLayerGroup {
  float scale = 0;
  std::uint8_t srchF = 0;  // editable
  std::uint8_t dispF = 0;  // displayed
  std::uint8_t w_lay = 0;  // write layer: group * 16 + layer
  std::u16string name;
};

struct TEntJwcLayer {
  std::uint8_t srchF = 0;
  std::uint8_t dispF = 0;
  std::u16string name;
};

// A JWC file stores text types 0 to 10, and the names in fixed fields.
constexpr std::size_t kJwcStoredTextTypes = 11;
constexpr std::size_t kJwcLayerNameSize = 8;
constexpr std::size_t kJwcGroupNameSize = 16;

// The drawing width the DOS program writes; a drawing width of 0 in a file
// stands for it.
constexpr std::int32_t kJwcDefaultDrawWidth = 518;

// JWC header. The initial values are those of an emptied document.
struct TEntJwcHeader {
  std::u16string jwID;
  std::u16string comment1;
  std::u16string comment2;
  // Layer-group scales are Singles in the file when character 23 of jwID is
  // "f", 16-bit integers otherwise.
  bool scaleF = true;
  std::int32_t lineCount = 0;
  std::int32_t arcCount = 0;
  std::int32_t mojiCount = 0;
  std::int32_t tenCount = 0;
  std::int32_t vtenCount = 0;
  std::int32_t curFno = 1;
  std::int32_t curMfno = 1;
  std::int32_t curMlcol = 1;
  std::int32_t curMpcol = 1;
  float wLayScale = 1.0f;
  std::int32_t wLayNo = 0;
  std::int32_t psize = 3;
  std::int32_t lcol = 2;
  std::int32_t ltyp = 1;
  float plotOrgX = 0;
  float plotOrgY = 0;
  float lpitch1 = 5.0f;
  float lpitch2 = 10.0f;
  std::int32_t drawtime = 0;
  std::array<std::int32_t, 6> penWidth{};
  float gridX = 5.0f;
  float gridY = 5.0f;
  float gridOrgX = 0;
  float gridOrgY = 0;
  float gridScale = 0;
  std::int32_t drawWidth = kJwcDefaultDrawWidth;
  std::int32_t flgPthin = 0;
  float mvDist = 0;
  float mtDist = 0;
  float arLen = 3.0f;
  float arAng = 15.0f;
  std::int32_t locMR = 0;
  std::int32_t flgMconma = 0;
  std::int32_t flgMzeros = 0;
  std::int32_t typLside = 0;
  std::int32_t mvUnit = 0;
  std::int32_t mvKeta = 1;
  float sOfsetXL = 0;
  float sOfsetXM = 0;
  float sOfsetXR = 0;
  float sOfsetYD = 0;
  float sOfsetYM = 0;
  float sOfsetYT = 0;
  std::int32_t s1len = 0;
  std::int32_t sOrgXm = 0;
  std::int32_t sOrgYm = 0;
  float dlinDistB = 100.0f;
  std::array<float, 5> dlinDist{100.0f, 100.0f, 100.0f, 100.0f, 100.0f};
  float svScrnOX = 0;
  float svScrnOY = 0;
  float svScrnScl = 1.0f;
  // String-pool addresses (segment * 16 + offset).
  std::int32_t sBufAdr1 = 0x60000;
  std::int32_t sBufAdr2 = 0x60000;
  float subZm0X = 0, subZm0Y = 0, subZm0S = 0;
  float subZm1X = 0, subZm1Y = 0, subZm1S = 0;
  float subZm2X = 0, subZm2Y = 0, subZm2S = 0;
  float subZm3X = 0, subZm3Y = 0, subZm3S = 0;
  float subZm4X = 0, subZm4Y = 0, subZm4S = 0;
  float hiIdo = 0;
  float hiHi = 0;
  float hiTaka = 0;
  std::int32_t flgHok = 0;
  std::int32_t flg25Dm = 0;
  // Millimetres per file unit: paper width / drawWidth.
  float dataUnit = 1.0f;
};

// JWK header. The initial values are those of an emptied document.
struct TEntJwkHeader {
  std::u16string jwID;
  std::u16string comment1;
  std::u16string comment2;
  std::int32_t lineCount = 0;
  std::int32_t arcCount = 0;
  std::int32_t tenCount = 0;
  std::int32_t mojiCount = 0;
  float org_x = 0;
  float org_y = 0;
  float dispScale = 1.0f;
  std::int32_t strSpace = 0;  // size of the string pool in bytes
  float scale = 1.0f;
};
