// Header and table records of JWW and JWS drawings.
#pragma once

#include <array>
#include <cstdint>
#include <string>

// A layer group's record; like every record in this file it is a plain value whose defaulted ==
// compares all fields, the name included, so two groups that differ only in name are unequal.
struct TEntJwwLayerGroup {
  std::int32_t anGLay = 0;  // state of the group
  std::int32_t anWriteLay = 0;
  double adScale = 0;  // scale denominator
  std::int32_t anGLayProtect = 0;
  std::u16string aStrGLayName;
  friend bool operator==(const TEntJwwLayerGroup&, const TEntJwwLayerGroup&) = default;
};

// A default-built layer has zero state, zero protection and an empty name.
struct TEntJwwLayer {
  std::int32_t aanLay = 0;
  std::int32_t aanLayProtect = 0;
  std::u16string aStrLayName;
  friend bool operator==(const TEntJwwLayer&, const TEntJwwLayer&) = default;
};

// Colours are 0x00BBGGRR.
struct TEntJwwColorNo {
  // Read per the note above, pure red is 0x000000FF and pure blue 0x00FF0000; the top byte stays
  // zero.
  std::int32_t aPenColor = 0;
  std::int32_t anPenWidth = 0;
  std::int32_t aPrtPenColor = 0;
  std::int32_t anPrtPenWidth = 0;
  // The only floating-point field of the record; the others are 32-bit integers.
  double adPrtTenHankei = 0;
  friend bool operator==(const TEntJwwColorNo&, const TEntJwwColorNo&) = default;
};

struct TEntJwwLineTypeNo {
  // Each of the 32 bits is one on or off step; held signed, so a pattern with its top bit set
  // reads as a negative number.
  std::int32_t alLType = 0;  // 32-bit on/off pattern
  std::int32_t anTokushuSenUintDot = 0;
  std::int32_t anTokushuSenPich = 0;
  std::int32_t anPrtTokushuSenPich = 0;
  friend bool operator==(const TEntJwwLineTypeNo&, const TEntJwwLineTypeNo&) = default;
};

struct TEntJwwRandomLineNo {
  std::int32_t alLType = 0;
  std::int32_t anRandSenWide = 0;
  std::int32_t anTokushuSenPich = 0;
  std::int32_t anPrtRandSenWide = 0;
  std::int32_t anPrtTokushuSenPich = 0;
  friend bool operator==(const TEntJwwRandomLineNo&, const TEntJwwRandomLineNo&) = default;
};

// Carries the fields of TEntJwwColorNo, with a name placed between the screen width and the print
// colour.
struct TEntJwwColorExNo {
  std::int32_t aPenColor = 0;
  std::int32_t anPenWidth = 0;
  std::u16string astrUDColorName;
  std::int32_t aPrtPenColor = 0;
  std::int32_t anPrtPenWidth = 0;
  double adPrtTenHankei = 0;
  friend bool operator==(const TEntJwwColorExNo&, const TEntJwwColorExNo&) = default;
};

// Carries the four fields of TEntJwwLineTypeNo, followed by a name, a segment count and a table of
// pitches.
struct TEntJwwLineTypeExNo {
  std::int32_t alLType = 0;
  std::int32_t anTokushuSenUintDot = 0;
  std::int32_t anTokushuSenPich = 0;
  std::int32_t anPrtTokushuSenPich = 0;
  std::u16string astrUDLTypeName;
  std::int32_t anUDLTypeSegment = 0;
  // Eleven slots let indexes 1..10 be used as they stand; slot 0 stays zero, yet == still compares
  // it, so a stray value there makes otherwise equal records differ.
  std::array<double, 11> aadUDLTypePitch{};  // indexes 1..10
  friend bool operator==(const TEntJwwLineTypeExNo&, const TEntJwwLineTypeExNo&) = default;
};

// DefaultMojiTypes keeps styles 1..10 in array slots 0..9, the same 0..9 range that the document's
// TextStyle(i) takes.
struct TEntJwwMojiType {
  double adMojiX = 0;  // width
  double adMojiY = 0;  // height
  double adMojiD = 0;  // gap
  std::int32_t anMojiCol = 0;
  friend bool operator==(const TEntJwwMojiType&, const TEntJwwMojiType&) = default;
};

// Text styles 1..10 of the default drawing.
const std::array<TEntJwwMojiType, 10>& DefaultMojiTypes();

// Fields in declaration order; the file order differs (see the header reader).
// Arrays indexed 1..8 keep index 0 unused.
struct TEntJwwHeader {
  std::u16string jwID;
  std::int32_t jwVer = 0;
  std::u16string strMemo;
  std::int32_t nZumen = 0;
  std::int32_t nWriteGLay = 0;
  std::int32_t lnSunpou1 = 0;
  std::int32_t lnSunpou2 = 0;
  std::int32_t lnSunpou3 = 0;
  std::int32_t lnSunpou4 = 0;
  std::int32_t lnSunpou5 = 0;
  std::int32_t nMaxDrawWid = 0;
  bool bSenHaba100 = false;
  std::int32_t nMaxDrawWidBak = 0;
  double DPPrtGenten_x = 0;
  double DPPrtGenten_y = 0;
  double dPrtBairitsu = 0;
  std::int32_t nPrtSet = 0;
  std::int32_t nMemoriMode = 0;
  double dMemoriHyoujiMin = 0;
  double dMemoriX = 0;
  double dMemoriY = 0;
  double DpMemoriKjTen_x = 0;
  double DpMemoriKjTen_y = 0;
  double dKageLevel = 0;
  double dKageIdo = 0;
  std::int32_t nKage9_15JiFlg = 0;
  double dKabeKageLevel = 0;
  double dTenkuuZuLevel = 0;
  double dTenkuuZuEnkoR = 0;
  std::int32_t nMMTani3D = 0;
  double dBairitsu = 0;
  double DPGenten_x = 0;
  double DPGenten_y = 0;
  double dHanniBairitsu = 0;
  double DPHanniGenten_x = 0;
  double DPHanniGenten_y = 0;
  // Nine slots so that the zoom entries 1..8 index directly; slot 0 is the unused one named above,
  // in all four arrays.
  std::array<double, 9> dZoomJumpBairitsu{};
  std::array<double, 9> DPZoomJumpGenten_x{};
  std::array<double, 9> DPZoomJumpGenten_y{};
  std::array<std::int32_t, 9> nZoomJumpGLay{};
  double dDm11 = 0;
  double dDm12 = 0;
  double dDm13 = 0;
  std::int32_t lnDm1 = 0;
  double dDm21 = 0;
  double dDm22 = 0;
  double dMojiBG = 0;
  std::int32_t nMojiBG = 0;
  // Ten slots, so the 1..8 rule above does not cover this array.
  std::array<double, 10> adFukusenSuuchi{};
  double dRyougawaFukusenTomeDe = 0;
  std::int32_t nDrawGamenTen = 0;
  std::int32_t nDrawPrtTen = 0;
  std::int32_t nBitMapFirstDraw = 0;
  std::int32_t nGyakuDraw = 0;
  std::int32_t nGyakuSearch = 0;
  std::int32_t nColorPrint = 0;
  std::int32_t nLayJunPrint = 0;
  std::int32_t nColJunPrint = 0;
  std::int32_t nPrtRenzoku = 0;
  std::int32_t nPrtKyoutsuuGray = 0;
  std::int32_t nPrtDispOnlyNonDraw = 0;
  std::int32_t nPrtDpi = 0;
  std::int32_t lnDrawTime = 0;  // seconds
  std::int32_t nEyeInit = 0;
  std::int32_t dEye_H_Ichi_1 = 0;
  std::int32_t dEye_H_Ichi_2 = 0;
  std::int32_t dEye_H_Ichi_3 = 0;
  double dEye_Z_Ichi_1 = 0;
  double dEye_Y_Ichi_1 = 0;
  double dEye_Z_Ichi_2 = 0;
  double dEye_Y_Ichi_2 = 0;
  double dEye_V_Ichi_3 = 0;
  double dSenNagasaSnpou = 0;
  double dBoxSunpouX = 0;
  double dBoxSunpouY = 0;
  double dEnHankeiSnpou = 0;
  std::int32_t nSolidNinniColor = 0;
  std::int32_t SolidColor = 0;
  double dMojiSizeX = 0;
  double dMojiSizeY = 0;
  double dMojiKankaku = 0;
  std::int32_t nMojiColor = 0;
  std::int32_t nMojiShu = 0;
  double dMojiSeiriGyouKan = 0;
  double dMojiSeiriSuu = 0;
  std::int32_t nMojiKijunZureOn = 0;
  double adMojiKijunZureX0 = 0;
  double adMojiKijunZureX1 = 0;
  double adMojiKijunZureX2 = 0;
  double adMojiKijunZureY0 = 0;
  double adMojiKijunZureY1 = 0;
  double adMojiKijunZureY2 = 0;
  // These two are the fields that TEntJwwListCounts points at, so a reader or builder changes the
  // header through those pointers rather than by copying it.
  std::int32_t n1 = 0;  // elements announced by the main list (or added)
  std::int32_t n2 = 0;  // block definitions announced (or added)
  friend bool operator==(const TEntJwwHeader&, const TEntJwwHeader&) = default;
};

// Far shorter than TEntJwwHeader, but it ends with the same n1 and n2 pair. Both headers can
// therefore hand their two counters to TEntJwwListCounts in the same way.
struct TEntJwsHeader {
  std::u16string jwID;
  std::int32_t jwVer = 0;
  double BasePoint_x = 0;
  double BasePoint_y = 0;
  std::int32_t dmy01 = 0;
  std::int32_t dmy02 = 0;
  std::int32_t dmy03 = 0;
  std::int32_t dmy04 = 0;
  std::int32_t dmy05 = 0;
  std::int32_t dmy06 = 0;
  double dmy11 = 0;
  double dmy12 = 0;
  double dmy13 = 0;
  double dmy14 = 0;
  double dmy15 = 0;
  double dmy16 = 0;
  // The extents are stored as two corners, so the width is Mx2 minus Mx1: corners (10, 5) and
  // (110, 55) give a width of 100 and a height of 50.
  double Mx1 = 0;  // stored extents: lower left
  double My1 = 0;
  double Mx2 = 0;  // upper right
  double My2 = 0;
  std::int32_t n1 = 0;
  std::int32_t n2 = 0;
  friend bool operator==(const TEntJwsHeader&, const TEntJwsHeader&) = default;
};
