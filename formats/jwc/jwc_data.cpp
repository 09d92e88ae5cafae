/*
 * Holds the parts of a JWC drawing that do not touch the file: the default header and tables of a
 * new drawing, the paper table, the data unit, and the extents of the elements. DataDefaultSet
 * sets psize and drawWidth before it derives dataUnit from them through JwcDataUnit.
 * GetMinMaxZahyo starts the box from the first element found and widens it through
 * AddJwcElementExtents and the virtual points.
 */
#include "formats/jwc/jwc_data.h"

#include <algorithm>

#include "foundation/curves.h"
#include "formats/jwc/jwc_extents.h"

namespace {

struct PaperSize {
  int code;
  double width;
  double height;
};

// Paper sizes in millimetres: codes 0 to 4 are A0 to A4, 8 to 11 the long
// sheets 2A to 5A, 12 to 14 sheets of 10 m, 50 m and 100 m.
constexpr PaperSize kPapers[] = {
    {0, 1189, 841},     {1, 841, 594},        {2, 594, 420},        {3, 420, 297},
    {4, 297, 210},      {8, 1682, 1189},      {9, 2378, 1682},      {10, 3364, 2378},
    {11, 4756, 3364},   {12, 10000, 7073},    {13, 50000, 35366},   {14, 100000, 70732},
};

// A linear search that returns nullptr for codes missing from the table, e.g. 5 to 7 or above 14.
const PaperSize* FindPaper(int psize) {
  const auto it = std::find_if(std::begin(kPapers), std::end(kPapers),
                               [psize](const PaperSize& p) { return p.code == psize; });
  return it == std::end(kPapers) ? nullptr : it;
}

// Entry 0 is unused. Copying these 11 entries into the 12-slot EntMjtp leaves slot 11 zeroed.
constexpr TEntJwcMojiType kDefaultMojiTypes[11] = {
    {0, 0, 0, 0},     {1, 20, 20, 0},   {1, 25, 25, 0},   {2, 30, 30, 5},   {2, 40, 40, 5},    {3, 50, 50, 5},
    {3, 60, 60, 10},  {4, 70, 70, 10},  {4, 80, 80, 10},  {5, 90, 90, 10},  {5, 100, 100, 10},
};

}  // namespace

float JwcDataUnit(const TEntJwcHeader& h) {
  // A zero drawWidth is replaced so the division below cannot be by zero.
  const double drawWidth = h.drawWidth != 0 ? h.drawWidth : kJwcDefaultDrawWidth;
  const PaperSize* paper = FindPaper(h.psize);
  // psize 3 (420 mm wide) with drawWidth 210 gives 2 mm per unit. An unknown code divides
  // drawWidth by itself, giving 1.
  return static_cast<float>((paper != nullptr ? paper->width : drawWidth) / drawWidth);
}

void TJwcData::DataInit() {
  // Resets header, tables and element lists together, and clears ReadStoppedAt.
  Enthd = {};
  EntVten = {};
  EntMjtp = {};
  EntLgrp = {};
  EntLay = {};
  EntLine = {};
  EntArc = {};
  EntMoji = {};
  EntTen = {};
  MinWx = MinWy = MaxWx = MaxWy = 0;
  ReadStoppedAt.reset();
}

void TJwcData::DataFree() { DataInit(); }

// Only the header fields named here and the tables are set; element lists and other header fields
// keep their values.
void TJwcData::DataDefaultSet() {
  TEntJwcHeader& h = Enthd;
  h.jwID = u"jw_cad(c)data.......a.f.m...............";
  h.comment1.clear();
  h.comment2.clear();
  h.scaleF = true;
  h.curFno = 3;
  h.curMfno = 2;
  h.curMlcol = 2;
  h.curMpcol = 1;
  h.wLayScale = 1.0f;
  h.wLayNo = 0;
  h.psize = 0;
  h.lcol = 2;
  h.ltyp = 1;
  h.plotOrgX = h.plotOrgY = 0;
  h.lpitch1 = 5.0f;
  h.lpitch2 = 10.0f;
  h.drawtime = 0;
  h.penWidth = {1, 2, 3, 4, 5, 6};
  h.gridX = h.gridY = 5.0f;
  h.gridOrgX = h.gridOrgY = h.gridScale = 0;
  h.drawWidth = kJwcDefaultDrawWidth;
  h.flgPthin = 0;
  h.mvDist = 0.5f;
  h.mtDist = 0;
  h.arLen = 3.0f;
  h.arAng = 15.0f;
  h.locMR = 0;
  h.flgMconma = 1;
  h.flgMzeros = 0;
  h.typLside = 0;
  h.mvUnit = 0;
  h.mvKeta = 1;
  h.sOfsetXL = h.sOfsetXM = h.sOfsetXR = h.sOfsetYD = h.sOfsetYM = h.sOfsetYT = 0;
  h.s1len = h.sOrgXm = h.sOrgYm = 0;
  h.dlinDistB = 1000.0f;
  h.dlinDist = {100.0f, 200.0f, 300.0f, 400.0f, 500.0f};
  h.svScrnOX = h.svScrnOY = 0;
  h.svScrnScl = 1.0f;
  h.sBufAdr1 = h.sBufAdr2 = 0x40000;
  h.subZm0X = h.subZm0Y = 0;
  h.subZm1X = h.subZm1Y = 0;
  h.subZm2X = h.subZm2Y = 0;
  h.subZm3X = h.subZm3Y = 0;
  h.subZm4X = h.subZm4Y = 0;
  h.subZm0S = h.subZm1S = h.subZm2S = h.subZm3S = h.subZm4S = 1.0f;
  h.hiIdo = 36.0f;
  h.hiHi = -23.45f;
  h.hiTaka = 1.5f;
  h.flgHok = 0;
  h.flg25Dm = -1;
  // Runs last, after psize 0 and the default drawWidth are set, giving 1189 mm divided by that
  // width.
  h.dataUnit = JwcDataUnit(h);

  EntVten = {};
  EntMjtp = {};
  std::copy(std::begin(kDefaultMojiTypes), std::end(kDefaultMojiTypes), EntMjtp.begin());
  // The fourth field is g * 16, which equals the EntLay index of the group's layer 0, e.g. 48 for
  // group 3.
  for (int g = 0; g < 16; ++g) EntLgrp[g] = {1.0f, 1, 1, static_cast<std::uint8_t>(g * 16), {}};
  for (TEntJwcLayer& l : EntLay) l = {1, 1, {}};
}

void TJwcData::GetPaperSize(double& px, double& py) const {
  const PaperSize* paper = FindPaper(Enthd.psize);
  // An unknown code falls back to A0, 1189 by 841 mm.
  if (paper == nullptr) paper = FindPaper(0);
  px = paper->width;
  py = paper->height;
}

void TJwcData::GetMinMaxZahyo() {
  MinWx = MinWy = MaxWx = MaxWy = 0;
  // Clamping keeps a damaged count inside the EntVten array.
  const int vten = std::clamp(Enthd.vtenCount, 0, kJwcVtenMax);
  if (!EntLine.empty()) {
    // The box starts from the first element of the first non-empty list: lines, then arcs, texts
    // and points. A text whose two corners coincide starts nothing, and with no start the box
    // stays at 0, 0.
    MinMaxInit(MinWx, MinWy, MaxWx, MaxWy, EntLine[0].x1, EntLine[0].y1, 1);
  } else if (!EntArc.empty()) {
    MinMaxInit(MinWx, MinWy, MaxWx, MaxWy, EntArc[0].x, EntArc[0].y, 1);
  } else if (!EntMoji.empty()) {
    const TEntJwcMoji2& m = EntMoji[0];
    if (m.x1 != m.x2 || m.y1 != m.y2) MinMaxInit(MinWx, MinWy, MaxWx, MaxWy, m.x1, m.y1, 1);
  } else if (!EntTen.empty()) {
    MinMaxInit(MinWx, MinWy, MaxWx, MaxWy, EntTen[0].x, EntTen[0].y, 1);
  } else if (Enthd.vtenCount >= 1) {
    MinMaxInit(MinWx, MinWy, MaxWx, MaxWy, EntVten[0].x, EntVten[0].y, 1);
  }
  AddJwcElementExtents(*this, 1);
  // Virtual points 1 to vten are added to the box.
  for (int i = 1; i <= vten; ++i) MinMaxAdd(MinWx, MinWy, MaxWx, MaxWy, EntVten[i].x, EntVten[i].y, 1);
  WidenPointBox(MinWx, MinWy, MaxWx, MaxWy);
}
