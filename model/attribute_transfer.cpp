// The file's pens, line types and layer states into GraAtt.
#include <algorithm>
#include <array>
#include <cmath>

#include "formats/jww/jww_data.h"
#include "foundation/colors.h"
#include "model/jw_data.h"
#include "model/model_globals.h"
#include "render/attributes.h"

namespace {

// Millimetres per width step or pattern dot of printers of 1/1000 inch
// resolution classes: the integer parts of 85.1666... and 42.8333...
// micrometres.
constexpr double kDot085 = 85.0 / 1000;
constexpr double kDot042 = 42.0 / 1000;

struct PenColumn {
  std::int32_t color;
  std::int32_t width;
};
PenColumn Column(std::int32_t screenColor, std::int32_t screenWidth, std::int32_t prtColor, std::int32_t prtWidth) {
  return JwwColorMode == 1 ? PenColumn{screenColor, screenWidth} : PenColumn{prtColor, prtWidth};
}

bool PrinterDots(const TEntJwwHeader& h) { return h.jwVer > 420 && h.nPrtDpi > 0; }

double WidthUnit(const TEntJwwHeader& h) {
  const int m = h.nMaxDrawWid;
  if (m >= -100 && m <= -1) return -1.0 / m;
  if (m < -100) return 0.01;
  if (PrinterDots(h)) return h.nPrtDpi == 1 ? kDot085 : kDot042;
  return JwwDpiFlag != 0 ? kDot085 : kDot042;
}

double DotUnit(const TEntJwwHeader& h) {
  if (h.nMaxDrawWid < 0) return LtypeDotPitch;
  if (PrinterDots(h)) return h.nPrtDpi == 1 ? kDot085 : kDot042;
  return JwwDpiFlag != 0 ? kDot085 : LtypeDotPitch;
}

// Read from bit 31 down, every run of equal bits is one pattern value:
// a dash for set bits, a gap for clear bits, run length * unit long.
void SetBitPattern(TgraAttribute& g, int n, std::int32_t bits, double unit, double amp) {
  const auto word = static_cast<std::uint32_t>(bits);
  std::array<double, TjwvLtype::kMaxSeg> pat{};
  int seg = 0;
  int run = 0;
  bool current = (word >> 31) != 0;
  const auto close = [&] { pat[static_cast<std::size_t>(seg++)] = (current ? 1 : -1) * run * unit; };
  // Each run is closed by the first bit that differs from it. (Comparing a
  // bit with the next lower one instead is miscompiled by g++ 12 at -O1 and
  // above.)
  for (int bit = 31; bit >= 0; --bit) {
    const bool on = ((word >> bit) & 1u) != 0;
    if (on != current) {
      close();
      current = on;
      run = 0;
    }
    ++run;
  }
  close();
  g.SetAttrTypseg_(n, seg);
  g.SetAttrTypamp_(n, amp);
  g.SetAttrTyppat_(n, pat);
  g.SetAttrTypPit_(n);
}

// Line types 31 to 62: dash and gap lengths in millimetres, alternating,
// each times unit.
void SetMillimetrePattern(TgraAttribute& g, int n, const TEntJwwLineTypeExNo& t, double unit) {
  const int seg = std::clamp(t.anUDLTypeSegment, 0, 10);
  std::array<double, TjwvLtype::kMaxSeg> pat{};
  for (int k = 0; k < seg; ++k) {
    const double len = t.aadUDLTypePitch[static_cast<std::size_t>(k + 1)] * unit;
    pat[static_cast<std::size_t>(k)] = k % 2 == 0 ? len : -len;
  }
  g.SetAttrTypseg_(n, seg);
  g.SetAttrTypamp_(n, 0);
  g.SetAttrTyppat_(n, pat);
  g.SetAttrTypPit_(n);
}

// Jw_cad's screen pen widths in pixels for pens 1 to 9; the extended
// colours draw 1 pixel.
constexpr double kScreenPenPixels[9] = {1, 1, 1, 1, 1, 2, 3, 5, 1};
// The screen draws the patterns of line types 31 to 62, given in paper
// millimetres, at this many pixels per millimetre at every zoom (measured:
// 6 mm dashes of type 33 are 8 pixels).
constexpr double kScreenPixelsPerPatternMm = 4.0 / 3.0;
// The grey of display-only layers on screen.
constexpr std::uint32_t kScreenGray = 0xFFC0C0C0u;

bool ResetColors(bool reset) {
  if (!reset || !GraAtt) return false;
  GraAtt->SetBackColor(GraAtt->GetBackColorNo());
  GraAtt->SetDefaultColor();
  GraAtt->SetDefaultWidth();
  GraAtt->SetDefaultTenR();
  return true;
}

void ResetLtypes(bool reset) {
  if (reset && GraAtt) GraAtt->SetDefaultLtype();
}

// The screen look from the printer's tables: the same colours and line
// types, widths in pixels.
void ScreenLookOf(const TgraAttribute& printer, TgraAttribute& screen) {
  screen.jwvCol = printer.jwvCol;
  screen.jwvTyp = printer.jwvTyp;
  screen.LtypePixels = false;
  screen.SetBackColor(printer.GetBackColorNo());
  for (int i = 0; i < screen.jwvColN(); ++i) screen.jwvCol[i].width = i < 9 ? kScreenPenPixels[i] : 1;
  screen.ScreenLook = true;
  screen.SetGrayColor(kScreenGray);
}

int LayerState(int st) { return st == 0 ? 0 : st == 1 ? 1 : 2; }

}  // namespace

void TJwData::JwwFileColorSet(const TJwwData& doc) {
  if (!GraAtt || doc.EntCol.size() < 10) return;
  ScreenColorSet(doc);
  TgraAttribute& g = *GraAtt;
  const double u = WidthUnit(doc.Enthd);
  for (int n = 1; n <= 8; ++n) {
    const TEntJwwColorNo& c = doc.EntCol[static_cast<std::size_t>(n)];
    const PenColumn p = Column(c.aPenColor, c.anPenWidth, c.aPrtPenColor, c.anPrtPenWidth);
    g.SetAttrCol(n, ColorRefToArgb(static_cast<std::uint32_t>(p.color)), p.width * u, c.adPrtTenHankei);
  }
  for (std::size_t i = 1; i < doc.EntColS.size() && i <= 256; ++i) {
    const TEntJwwColorExNo& c = doc.EntColS[i];
    const PenColumn p = Column(c.aPenColor, c.anPenWidth, c.aPrtPenColor, c.anPrtPenWidth);
    g.SetAttrCol(100 + static_cast<int>(i), ColorRefToArgb(static_cast<std::uint32_t>(p.color)), p.width * 0.01,
                 c.adPrtTenHankei);
  }
  // A background pen that is nearly black or nearly white decides the background.
  const TEntJwwColorNo& bg = doc.EntCol[0];
  const auto word = static_cast<std::uint32_t>(JwwColorMode == 1 ? bg.aPenColor : bg.aPrtPenColor);
  const std::uint32_t r = word & 0xFF;
  const std::uint32_t gr = (word >> 8) & 0xFF;
  const std::uint32_t b = (word >> 16) & 0xFF;
  if (r <= 20 && gr <= 20 && b <= 20) {
    BackColorNo = 1;
    g.SetBackColor(1);
  } else if (r >= 235 && gr >= 235 && b >= 235) {
    BackColorNo = 0;
    g.SetBackColor(0);
  }
}

void TJwData::JwwFileLtypeSet(const TJwwData& doc) {
  if (!GraAtt || doc.EntLtp1.size() < 8 || doc.EntLtp2.size() < 5 || doc.EntLtp3.size() < 4) return;
  ScreenLtypeSet(doc);
  TgraAttribute& g = *GraAtt;
  const double v = DotUnit(doc.Enthd);
  const bool screen = JwwLtypeMode == 1;
  g.SetAttrTypseg_(0, 0);
  g.SetAttrTypamp_(0, 0);
  g.SetAttrTypPit_(0);
  for (int i = 0; i < 8; ++i) {
    const TEntJwwLineTypeNo& t = doc.EntLtp1[static_cast<std::size_t>(i)];
    SetBitPattern(g, 1 + i, t.alLType, (screen ? t.anTokushuSenPich : t.anPrtTokushuSenPich) * v, 0);
  }
  for (int i = 0; i < 5; ++i) {
    const TEntJwwRandomLineNo& t = doc.EntLtp2[static_cast<std::size_t>(i)];
    SetBitPattern(g, 9 + i, t.alLType, (screen ? t.anTokushuSenPich : t.anPrtTokushuSenPich) * v,
                  (screen ? t.anRandSenWide : t.anPrtRandSenWide) * v);
  }
  for (int i = 0; i < 4; ++i) {
    const TEntJwwLineTypeNo& t = doc.EntLtp3[static_cast<std::size_t>(i)];
    SetBitPattern(g, 14 + i, t.alLType, (screen ? t.anTokushuSenPich : t.anPrtTokushuSenPich) * v, 0);
  }
  for (std::size_t i = 1; i < doc.EntLtpS.size() && i <= 32; ++i) {
    SetMillimetrePattern(g, 17 + static_cast<int>(i), doc.EntLtpS[i], 1.0);
  }
}

void TJwData::JwsFileColorSet() {
  if (ResetColors(JwsColorReset)) ScreenLookOf(*GraAtt, ScreenAtt);
}
void TJwData::JwsFileLtypeSet() {
  ResetLtypes(JwsLtypeReset);
  if (GraAtt) ScreenAtt.jwvTyp = GraAtt->jwvTyp;
}
void TJwData::JwcFileColorSet() {
  if (ResetColors(JwcColorReset)) ScreenLookOf(*GraAtt, ScreenAtt);
}
void TJwData::JwcFileLtypeSet() {
  ResetLtypes(JwcLtypeReset);
  if (GraAtt) ScreenAtt.jwvTyp = GraAtt->jwvTyp;
}

void TJwData::ResetScreenLook() {
  if (GraAtt) ScreenLookOf(*GraAtt, ScreenAtt);
}

// The screen columns: colours as Jw_cad shows them, widths in pixels.
void TJwData::ScreenColorSet(const TJwwData& doc) {
  TgraAttribute& g = ScreenAtt;
  for (int n = 1; n <= 8; ++n) {
    const TEntJwwColorNo& c = doc.EntCol[static_cast<std::size_t>(n)];
    g.SetAttrCol(n, ColorRefToArgb(static_cast<std::uint32_t>(c.aPenColor)), std::max(1, c.anPenWidth),
                 c.adPrtTenHankei);
  }
  for (std::size_t i = 1; i < doc.EntColS.size() && i <= 256; ++i) {
    const TEntJwwColorExNo& c = doc.EntColS[i];
    g.SetAttrCol(100 + static_cast<int>(i), ColorRefToArgb(static_cast<std::uint32_t>(c.aPenColor)), 1.0,
                 c.adPrtTenHankei);
  }
  const auto word = static_cast<std::uint32_t>(doc.EntCol[0].aPenColor);
  const std::uint32_t r = word & 0xFF, gr = (word >> 8) & 0xFF, b = (word >> 16) & 0xFF;
  if (r <= 20 && gr <= 20 && b <= 20) {
    g.SetBackColor(1);
  } else if (r >= 235 && gr >= 235 && b >= 235) {
    g.SetBackColor(0);
  }
}

// The screen pitches, in pixels.
void TJwData::ScreenLtypeSet(const TJwwData& doc) {
  TgraAttribute& g = ScreenAtt;
  g.LtypePixels = true;
  g.SetAttrTypseg_(0, 0);
  g.SetAttrTypamp_(0, 0);
  g.SetAttrTypPit_(0);
  for (int i = 0; i < 8; ++i) {
    const TEntJwwLineTypeNo& t = doc.EntLtp1[static_cast<std::size_t>(i)];
    SetBitPattern(g, 1 + i, t.alLType, t.anTokushuSenPich, 0);
  }
  for (int i = 0; i < 5; ++i) {
    const TEntJwwRandomLineNo& t = doc.EntLtp2[static_cast<std::size_t>(i)];
    SetBitPattern(g, 9 + i, t.alLType, t.anTokushuSenPich, t.anRandSenWide);
  }
  for (int i = 0; i < 4; ++i) {
    const TEntJwwLineTypeNo& t = doc.EntLtp3[static_cast<std::size_t>(i)];
    SetBitPattern(g, 14 + i, t.alLType, t.anTokushuSenPich, 0);
  }
  for (std::size_t i = 1; i < doc.EntLtpS.size() && i <= 32; ++i) {
    SetMillimetrePattern(g, 17 + static_cast<int>(i), doc.EntLtpS[i], kScreenPixelsPerPatternMm);
  }
}

void TJwData::SetGAttLayer() {
  if (!GraAtt) return;
  TgraAttribute& g = *GraAtt;
  g.SetDefaultLayer();
  for (std::size_t i = 0; i < EntLgrp.size() && i < 16; ++i) {
    const TEntJwwLayerGroup& e = EntLgrp[i];
    const int write = e.anWriteLay >= 0 && e.anWriteLay <= 15 ? e.anWriteLay : 0;
    if (e.anGLay == 3) g.jwvCLay = static_cast<int>(i) * 16 + write;
    // A scale of 0 (damaged) would be an infinite factor; the setter's 1 stands in.
    const double factor = e.adScale > 0 ? 1 / e.adScale : 0;
    g.SetAttrGLayer(static_cast<int>(i), LayerState(e.anGLay), e.anWriteLay, factor, e.aStrGLayName);
  }
  for (std::size_t i = 0; i < EntLay.size() && i < 256; ++i) {
    g.SetAttrLayer(static_cast<int>(i), LayerState(EntLay[i].aanLay), EntLay[i].aStrLayName);
  }
  g.BackupLayer();
  g.jwvLayFlg = false;
}

// Every element has exactly one entity-list entry, so walking the five lists
// counts the same as walking the entity list, in memory order.
void TJwData::SetGAttLayerCount() {
  if (!GraAtt) return;
  TgraAttribute& g = *GraAtt;
  for (auto& l : g.jwvLay) l.num = 0;
  const auto count = [&g](const auto& list) {
    for (const auto& e : list) g.SetAttrLayerCount(e.att.nGLayer * 16 + e.att.nLayer);
  };
  count(EntLine);
  count(EntEnko);
  count(EntTen);
  count(EntMoji);
  count(EntSolid);
}
