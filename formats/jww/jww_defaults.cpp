// Resetting a JWW document, its default drawing and the paper sizes.
#include <array>

#include "formats/jww/jww_data.h"
#include "foundation/numbers.h"

namespace {

// One row per pen, copied into EntCol in field order: colour, width, print colour, print width,
// print point radius.
struct PenDefault {
  std::int32_t color, width, prtColor, prtWidth;
  double prtRadius;
};
// Row c goes to pen c, so EntCol must hold at least ten entries when DataDefaultSet copies it.
constexpr std::array<PenDefault, 10> kPens = {{
    {0xFFFFFF, 1, 0xFFFFFF, 1, 0.1},
    {0xC0C000, 1, 0xFFFF00, 8, 0.2},
    {0x000000, 1, 0x000000, 17, 0.3},
    {0x00C000, 1, 0x00FF00, 25, 0.4},
    {0x00C0C0, 1, 0x00FFFF, 34, 0.5},
    {0xC000C0, 1, 0xFF00FF, 42, 0.5},
    {0xFF0000, 2, 0xFF0000, 51, 0.5},
    {0x808000, 3, 0x808000, 59, 0.5},
    {0x8000FF, 5, 0x0000FF, 68, 0.5},
    {0xC0C0C0, 1, 0x808080, 1, 0.1},
}};

// Brace-initialising an int32 from 0x99999999 would be a narrowing error; the cast keeps the same
// 32 bits as a signed value, which wraps modulo 2^32 from C++20 on.
constexpr std::int32_t Pattern(std::uint32_t bits) { return static_cast<std::int32_t>(bits); }

// The rows are copied into EntLtp1 in this order, so EntLtp1 must already hold at least eight
// entries.
constexpr std::array<TEntJwwLineTypeNo, 8> kLtp1 = {{
    {Pattern(0x99999999), 4, 1, 10},
    {Pattern(0xC3C3C3C3), 8, 1, 10},
    {Pattern(0xE7E7E7E7), 8, 1, 10},
    {Pattern(0xF99FF99F), 16, 1, 10},
    {Pattern(0xFFF99FFF), 32, 1, 10},
    {Pattern(0xF24FF24F), 16, 1, 10},
    {Pattern(0xFFF24FFF), 32, 1, 10},
    {Pattern(0x22222222), 4, 1, 10},
}};
constexpr std::array<TEntJwwRandomLineNo, 5> kLtp2 = {{
    {Pattern(0xCCB2B32A), 1, 3, 1, 5},
    {Pattern(0xCCB2B32A), 1, 4, 1, 10},
    {Pattern(0xCCB2B32A), 2, 5, 2, 15},
    {Pattern(0xCCB2B32A), 2, 6, 2, 20},
    {Pattern(0xCCB2B32A), 2, 7, 2, 25},
}};
constexpr std::array<TEntJwwLineTypeNo, 4> kLtp3 = {{
    {Pattern(0xFFF99FFF), 32, 2, 20},
    {Pattern(0xFFF24FFF), 32, 2, 20},
    {Pattern(0xFFFE7FFF), 32, 2, 20},
    {Pattern(0xFFFE7FFF), 32, 4, 40},
}};

struct ColorExDefault {
  const char16_t* name;
  std::int32_t color;
};
// Entries 0 to 16 take their names and colours from this table; higher indices get generated
// names.
constexpr std::array<ColorExDefault, 17> kColorsEx = {{
    {u"Color_0", 0x000000},    {u"black", 0x000000},      {u"red", 0x0000FF},       {u"green", 0x00FF00},
    {u"blue", 0xFF0000},       {u"yellow", 0x00FFFF},     {u"magenta", 0xFF00FF},   {u"cyan", 0xFFFF00},
    {u"white", 0xFFFFFF},      {u"deeppink", 0x8000C0},   {u"brown", 0x4080C0},     {u"orange", 0x0080FF},
    {u"lightgreen", 0x80C080}, {u"lightblue", 0xFF8000}, {u"lavender", 0xFF4080}, {u"lightgray", 0xC0C0C0},
    {u"darkgray", 0x808080},
}};

// pitches holds up to ten values, of which segments are used by the rows below; they land in
// aadUDLTypePitch starting at index 1.
struct LineTypeExDefault {
  const char16_t* name;
  std::uint32_t pattern;
  std::int32_t dots, pitch, prtPitch, segments;
  std::array<double, 10> pitches;
};
constexpr std::array<LineTypeExDefault, 17> kLineTypesEx = {{
    {u"Ltype_0", 0xFFFFFFFF, 32, 1, 10, 0, {}},
    {u"continuous", 0xFFFFFFFF, 32, 1, 10, 0, {}},
    {u"dashed", 0xFE3FFE3F, 16, 1, 15, 2, {6, 1.5}},
    {u"dashed spaced", 0xF00FF00F, 16, 1, 24, 2, {6, 6}},
    {u"long dashed dotted", 0xFFFBBFFF, 32, 1, 15, 4, {12, 1.5, 0.25, 1.5}},
    {u"long dashed double-dotted", 0xFFEEEFFF, 32, 1, 17, 6, {12, 1.5, 0.25, 1.5, 0.25, 1.5}},
    {u"long dashed triplicate-dotted", 0xFFBBBBFF, 32, 1, 19, 8, {12, 1.5, 0.25, 1.5, 0.25, 1.5, 0.25, 1.5}},
    {u"dotted", 0x10101010, 8, 1, 7, 2, {0.25, 1.5}},
    {u"chain", 0xFFFDBFFF, 32, 1, 19, 4, {12, 1.5, 3.5, 1.5}},
    {u"chain double dash", 0xFFF6DFFF, 32, 1, 24, 6, {12, 1.5, 3.5, 1.5, 3.5, 1.5}},
    {u"dashed dotted", 0xFFE083FF, 32, 1, 9, 4, {6, 1.5, 0.25, 1.5}},
    {u"double-dashed dotted", 0xFC7FF11F, 32, 1, 17, 6, {6, 1.5, 6, 1.5, 0.25, 1.5}},
    {u"dashed double-dotted", 0xFF8421FF, 32, 1, 11, 6, {6, 1.5, 0.25, 1.5, 0.25, 1.5}},
    {u"double-dashed double-dotted", 0xF8FF888F, 32, 1, 19, 8, {6, 1.5, 6, 1.5, 0.25, 1.5, 0.25, 1.5}},
    {u"dashed triplicate-dotted", 0xFE10843F, 32, 1, 13, 8, {6, 1.5, 0.25, 1.5, 0.25, 1.5, 0.25, 1.5}},
    {u"double-dashed triplicate-dotted", 0xF9FF249F, 32, 1, 20, 10,
     {6, 1.5, 6, 1.5, 0.25, 1.5, 0.25, 1.5, 0.25, 1.5}},
    {u"undefined", 0xFFFFFFFF, 32, 1, 10, 0, {}},
}};

// Shared with JWS figures through DefaultMojiTypes.
constexpr std::array<TEntJwwMojiType, 10> kMojiTypes = {{
    {2, 2, 0, 1},
    {2.5, 2.5, 0, 1},
    {3, 3, 0.5, 2},
    {4, 4, 0.5, 2},
    {5, 5, 0.5, 3},
    {6, 6, 1, 3},
    {7, 7, 1, 4},
    {8, 8, 1, 4},
    {9, 9, 1, 5},
    {10, 10, 1, 5},
}};

}  // namespace

// Returns a reference to a static table, valid for the whole program.
const std::array<TEntJwwMojiType, 10>& DefaultMojiTypes() { return kMojiTypes; }

TJwwData::TJwwData() { DataInit(); }

// Every table ends up empty, so code that indexes the tables must follow SizeTables or a read. A
// few header scale factors start at 1.0 instead of the zero that the header reset leaves.
void TJwwData::DataInit() {
  ClearDocument();
  EntLgrp.clear();
  EntLay.clear();
  EntCol.clear();
  EntLtp1.clear();
  EntLtp2.clear();
  EntLtp3.clear();
  EntColS.clear();
  EntLtpS.clear();
  EntMoj.clear();
  Enthd = TEntJwwHeader{};
  TEntJwwHeader& h = Enthd;
  h.dPrtBairitsu = 1.0;
  h.dMemoriHyoujiMin = 1.0;
  h.dMemoriX = 1.0;
  h.dMemoriY = 1.0;
  h.dBairitsu = 1.0;
  h.dHanniBairitsu = 1.0;
  // Zoom-jump slots are used from 1 to 8; slot 0 keeps its reset value, so these arrays need at
  // least nine entries.
  for (int k = 1; k <= 8; ++k) {
    h.dZoomJumpBairitsu[static_cast<std::size_t>(k)] = 1.0;
    h.nZoomJumpGLay[static_cast<std::size_t>(k)] = -1;
  }
  FileOutOpt = 0;
  def_init();
}

void TJwwData::DataFree() { DataInit(); }

// SizeTables comes first because DataInit left every table empty and everything below writes by
// index.
void TJwwData::DataDefaultSet() {
  SizeTables();
  TEntJwwHeader& h = Enthd;
  h.jwID = kJwwSignature;
  h.jwVer = 600;
  h.strMemo.clear();
  h.nZumen = 0;
  h.nWriteGLay = 0;
  h.lnSunpou1 = 2001112;
  h.lnSunpou2 = 5;
  h.lnSunpou3 = 50150030;
  h.lnSunpou4 = 10000000;
  h.lnSunpou5 = 4100;
  h.nMaxDrawWid = -300;
  h.bSenHaba100 = true;
  h.nMaxDrawWidBak = 100;
  h.DPPrtGenten_x = 0;
  h.DPPrtGenten_y = 0;
  h.dPrtBairitsu = 1.0;
  h.nPrtSet = 0;
  h.nMemoriMode = 0;
  h.dMemoriHyoujiMin = 15.0;
  h.dMemoriX = 5.0;
  h.dMemoriY = 5.0;
  h.DpMemoriKjTen_x = 0;
  h.DpMemoriKjTen_y = 0;
  h.dKageLevel = 1.5;
  h.dKageIdo = 36.0;
  h.nKage9_15JiFlg = 0;
  h.dKabeKageLevel = 0;
  h.dTenkuuZuLevel = 0;
  h.dTenkuuZuEnkoR = 100.0;
  h.nMMTani3D = 0;
  h.dBairitsu = 1.0;
  h.DPGenten_x = 0;
  h.DPGenten_y = 0;
  h.dHanniBairitsu = 1.0;
  h.DPHanniGenten_x = 0;
  h.DPHanniGenten_y = 0;
  for (std::size_t k = 1; k <= 8; ++k) {
    h.dZoomJumpBairitsu[k] = 1.0;
    h.DPZoomJumpGenten_x[k] = 0;
    h.DPZoomJumpGenten_y[k] = 0;
    h.nZoomJumpGLay[k] = -1;
  }
  h.dDm11 = h.dDm12 = h.dDm13 = 0;
  h.lnDm1 = 0;
  h.dDm21 = h.dDm22 = h.dMojiBG = 0;
  h.nMojiBG = 1;
  // Entry i is 50·(i + 1): 50, 100, 150 and so on.
  for (std::size_t i = 0; i < h.adFukusenSuuchi.size(); ++i) h.adFukusenSuuchi[i] = 50.0 * static_cast<double>(i + 1);
  h.dRyougawaFukusenTomeDe = 0;
  h.nDrawGamenTen = h.nDrawPrtTen = h.nBitMapFirstDraw = h.nGyakuDraw = h.nGyakuSearch = 0;
  h.nColorPrint = h.nLayJunPrint = h.nColJunPrint = 1;
  h.nPrtRenzoku = h.nPrtKyoutsuuGray = h.nPrtDispOnlyNonDraw = 0;
  h.nPrtDpi = 1;
  h.lnDrawTime = 0;
  h.nEyeInit = 0;
  h.dEye_H_Ichi_1 = h.dEye_H_Ichi_2 = h.dEye_H_Ichi_3 = -4500;
  h.dEye_Z_Ichi_1 = 2000.0;
  h.dEye_Y_Ichi_1 = h.dEye_Z_Ichi_2 = h.dEye_Y_Ichi_2 = 1000000.0;
  h.dEye_V_Ichi_3 = 35.2643896827547;
  h.dSenNagasaSnpou = h.dBoxSunpouX = h.dBoxSunpouY = h.dEnHankeiSnpou = 0;
  h.nSolidNinniColor = 10;
  h.SolidColor = 0xC0C0C0;
  h.dMojiSizeX = 3.0;
  h.dMojiSizeY = 3.0;
  h.dMojiKankaku = 0.5;
  h.nMojiColor = 2;
  h.nMojiShu = 3;
  h.dMojiSeiriGyouKan = h.dMojiSeiriSuu = 0;
  h.nMojiKijunZureOn = 0;
  h.adMojiKijunZureX0 = -1.0;
  h.adMojiKijunZureX1 = 0;
  h.adMojiKijunZureX2 = 0;
  h.adMojiKijunZureY0 = -1.0;
  h.adMojiKijunZureY1 = 0;
  h.adMojiKijunZureY2 = 1.0;

  // Group 0, and layer 0 of each group, get 3 in the first field, all others 2. Layer l of group g
  // sits at g·16 + l, so group 2 layer 5 is entry 37; EntLay must hold 16 layers per group.
  for (std::size_t g = 0; g < EntLgrp.size(); ++g) {
    EntLgrp[g] = {g == 0 ? 3 : 2, 0, 1.0, 0, {}};
    for (std::size_t l = 0; l < 16; ++l) EntLay[g * 16 + l] = {l == 0 ? 3 : 2, 0, {}};
  }
  for (std::size_t c = 0; c < kPens.size(); ++c) {
    const PenDefault& p = kPens[c];
    EntCol[c] = {p.color, p.width, p.prtColor, p.prtWidth, p.prtRadius};
  }
  std::copy(kLtp1.begin(), kLtp1.end(), EntLtp1.begin());
  std::copy(kLtp2.begin(), kLtp2.end(), EntLtp2.begin());
  std::copy(kLtp3.begin(), kLtp3.end(), EntLtp3.begin());
  std::copy(kMojiTypes.begin(), kMojiTypes.end(), EntMoj.begin());
  // Colours past the table are named by index, 20 giving "Color_20", with colour 0xC0C0C0. Entry 0
  // prints with 400; every other entry prints with its screen colour.
  for (std::size_t c = 0; c < EntColS.size(); ++c) {
    TEntJwwColorExNo& e = EntColS[c];
    if (c < kColorsEx.size()) {
      e.astrUDColorName = kColorsEx[c].name;
      e.aPenColor = kColorsEx[c].color;
    } else {
      e.astrUDColorName = u"Color_" + IntToText(static_cast<std::int32_t>(c));
      e.aPenColor = 0xC0C0C0;
    }
    e.aPrtPenColor = c == 0 ? 400 : e.aPenColor;
    e.anPenWidth = 18;
    e.anPrtPenWidth = 18;
    e.adPrtTenHankei = 0.18;
  }
  // Line types past the table are named by index, 20 giving "LType_20", with two pitches of 6.
  for (std::size_t i = 0; i < EntLtpS.size(); ++i) {
    TEntJwwLineTypeExNo& e = EntLtpS[i];
    e.aadUDLTypePitch.fill(0);
    if (i < kLineTypesEx.size()) {
      const LineTypeExDefault& d = kLineTypesEx[i];
      e = {Pattern(d.pattern), d.dots, d.pitch, d.prtPitch, d.name, d.segments, {}};
      // Shifted by one: pitches[0] goes to aadUDLTypePitch[1], so the array needs at least eleven
      // entries.
      for (std::size_t k = 0; k < d.pitches.size(); ++k) e.aadUDLTypePitch[k + 1] = d.pitches[k];
    } else {
      e = {Pattern(0xC3C3C3C3), 8, 1, 48, u"LType_" + IntToText(static_cast<std::int32_t>(i)), 2, {}};
      e.aadUDLTypePitch[1] = 6;
      e.aadUDLTypePitch[2] = 6;
    }
  }
}

// Values not listed here, among them 0 and 5 to 7, give 1189 by 841; for example nZumen 3 gives
// 420 by 297.
void TJwwData::GetPaperSize(double& px, double& py) const {
  switch (Enthd.nZumen) {
    case 1: px = 841; py = 594; break;
    case 2: px = 594; py = 420; break;
    case 3: px = 420; py = 297; break;
    case 4: px = 297; py = 210; break;
    case 8: px = 1682; py = 1189; break;
    case 9: px = 2378; py = 1682; break;
    case 10: px = 3364; py = 2378; break;
    case 11: px = 4756; py = 3364; break;
    case 12: px = 10000; py = 7073; break;
    case 13: px = 50000; py = 35366; break;
    case 14: px = 100000; py = 70732; break;
    default: px = 1189; py = 841; break;
  }
}

// Values outside 0 to 15 become 0, so 16 and -1 clear every option, while 15 keeps all four bits.
void TJwwData::SetFileOutOption(int n) { FileOutOpt = n >= 0 && n <= 15 ? n : 0; }

// Out-of-range indices, and any index while EntMoj is still empty after DataInit, return nullptr,
// so callers must check the result.
const TEntJwwMojiType* TJwwData::TextStyle(int i) const {
  return i >= 0 && i < static_cast<int>(EntMoj.size()) ? &EntMoj[static_cast<std::size_t>(i)] : nullptr;
}
