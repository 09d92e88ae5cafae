#include "render/draw_dispatch.h"

#include <algorithm>
#include <bit>
#include <string>
#include <vector>

#include "foundation/colors.h"
#include "foundation/geometry.h"
#include "foundation/image_ref.h"
#include "model/model_globals.h"
#include "model/search_visibility.h"
#include "render/draw_candidates.h"
#include "render/graph.h"
#include "render/attributes.h"

namespace {

constexpr std::u16string_view kTempFolderMark = u"%temp%";

// Jw_cad keeps internal settings as texts whose start and end coincide (six
// of them in every drawing current releases save) and never shows them;
// GLAText3 skips those that are not image references.
bool IsSettingsText(const TEntJwwMoji& e) { return SamePoint(e.start_x, e.start_y, e.end_x, e.end_y); }

// An element's own width (SXF, hundredths of a millimetre) is drawn one
// pixel wide on screen.
double PenWidth(const TgraAttribute& a, const TEntJwwAttr& att) {
  if (att.nPenWidth != 0) return a.ScreenLook ? 1 : att.nPenWidth * 0.01;
  return a.GetAttrColwid(att.nPenColor);
}

template <class T>
const T* At(const std::vector<T>& list, int i) {
  return i >= 0 && i < static_cast<int>(list.size()) ? &list[static_cast<std::size_t>(i)] : nullptr;
}

// Text style bits from the text kind number: bold for 20000.., italic for
// 10000.., both for 30000...
int FontStyle(std::uint32_t nMojiShu) {
  if (nMojiShu >= 30000) return 3;
  if (nMojiShu >= 20000) return 1;
  if (nMojiShu >= 10000) return 2;
  return 0;
}

// The draw result of one entry, or -1 when it is hidden; images go through
// GLDrawImage, other texts through GLDrawMoji.
int DrawEntry(const TJwData& jw, TGraph& g, const TEntJwNo& n, bool dispmode, std::uint32_t dcol) {
  const TgraAttribute& a = g.Attributes();
  switch (n.EntType) {
    case kJwLine:
      if (const auto* e = At(jw.EntLine, n.EntNo); e && EntVisible(a, kJwLine, e->att)) {
        return GLDrawLine(g, dispmode, dcol, *e);
      }
      break;
    case kJwEnko:
      if (const auto* e = At(jw.EntEnko, n.EntNo); e && EntVisible(a, kJwEnko, e->att)) {
        return GLDrawEnko(g, dispmode, dcol, *e);
      }
      break;
    case kJwTen:
      if (const auto* e = At(jw.EntTen, n.EntNo); e && EntVisible(a, kJwTen, e->att)) {
        return GLDrawTen(g, dispmode, dcol, *e);
      }
      break;
    case kJwMoji:
      if (const auto* e = At(jw.EntMoji, n.EntNo); e && EntVisible(a, kJwMoji, e->att)) {
        return IsImageRef(e->str) ? GLDrawImage(jw, g, dispmode, dcol, *e) : GLDrawMoji(jw, g, dispmode, dcol, *e);
      }
      break;
    case kJwSolid:
      if (const auto* e = At(jw.EntSolid, n.EntNo); e && EntVisible(a, kJwSolid, e->att)) {
        return GLDrawSolid(g, dispmode, dcol, *e);
      }
      break;
    default: break;
  }
  return -1;
}

bool IsImageEntry(const TJwData& jw, const TEntJwNo& n) {
  if (n.EntType != kJwMoji) return false;
  const TEntJwwMoji* e = At(jw.EntMoji, n.EntNo);
  return e != nullptr && IsImageRef(e->str);
}

// Calls f with every entry set in bits, in list order, while f returns
// true; false when f stopped it.
template <class F>
bool ForEachEntry(const TEntryBits& bits, F f) {
  for (std::size_t w = 0; w < bits.size(); ++w) {
    for (std::uint64_t m = bits[w]; m != 0; m &= m - 1) {
      if (!f(w * 64 + static_cast<std::size_t>(std::countr_zero(m)))) return false;
    }
  }
  return true;
}

// The entries set in visit in the order they are drawn: images lie under
// solids, solids under everything else.
std::vector<std::uint32_t> DrawOrder(const TJwData& jw, const TEntryBits& visit) {
  std::vector<std::uint32_t> images, solids, rest;
  ForEachEntry(visit, [&](std::size_t i) {
    const TEntJwNo& n = jw.EntNo[i];
    auto& list = n.EntType == kJwSolid ? solids : IsImageEntry(jw, n) ? images : rest;
    list.push_back(static_cast<std::uint32_t>(i));
    return true;
  });
  images.insert(images.end(), solids.begin(), solids.end());
  images.insert(images.end(), rest.begin(), rest.end());
  return images;
}

// In the show pass: whether entry n can draw only where g's canvas is
// covered; reach as DrawnReach. Images have no extent told in advance: they
// are drawn as they are.
bool Covered(const TJwData& jw, const TGraph& g, const TEntJwNo& n, double reach) {
  TIndexBox box;
  if (!EntryExtent(jw, n, box)) return false;
  double x0, y0, x1, y1;
  g.DeviceBox(box.minX - reach, box.minY - reach, box.maxX + reach, box.maxY + reach, x0, y0, x1, y1);
  return g.C->Covered(x0, y0, x1, y1);
}

// Whether count elements are many for the pixels g draws.
bool Dense(const TGraph& g, std::size_t count) {
  int first, last;
  const int rows = g.Band(first, last) ? last - first : g.View().DspHeight;
  const double pixels = static_cast<double>(std::max(g.View().DspWidth, 1)) * std::max(rows, 1);
  return static_cast<double>(count) >= g.ShowPassDensity() * pixels;
}

}  // namespace

void GLDrawALL(const TJwData& jw, TGraph& g, TDrawResults& edf) {
  edf.assign(jw.EntNo.size(), -1);
  const bool dispmode = g.Attributes().GetDisplayMode();
  if (dispmode) g.GLSetDT();
  TEntryBits visit;
  DrawCandidates(jw, g, visit);
  const std::vector<std::uint32_t> order = DrawOrder(jw, visit);
  const auto draw = [&](std::size_t i) {
    edf[i] = static_cast<std::int8_t>(DrawEntry(jw, g, jw.EntNo[i], dispmode, 0));
    // Each element is drawn on its own: what it draws does not depend on
    // which elements came before it, which differ between the bands of a
    // picture (and in the pass from the top down).
    g.C->Flush();
  };
  // A picture no longer wanted ends at the next check.
  constexpr std::size_t kStopCheck = 1024;
  std::size_t visited = 0;
  const auto stopped = [&] { return visited++ % kStopCheck == 0 && g.Stopped(); };
  // Where elements lie many deep, most are covered by later ones: a pass
  // from the top down finds those that show (and the draw result of every
  // one), and only those are drawn.
  TEntryBits shows;
  const bool showPass = Dense(g, order.size()) && g.C->BeginShowPass();
  if (showPass) {
    shows.assign(visit.size(), 0);
    TCanvas& canvas = *g.C;
    TMuteCanvas mute(&canvas);
    const double reach = DrawnReach(jw, g);
    for (auto i = order.rbegin(); i != order.rend(); ++i) {
      if (stopped()) break;
      // An element whose reach lies on covered pixels only is drawn for its
      // draw result alone.
      if (Covered(jw, g, jw.EntNo[*i], reach)) {
        g.C = &mute;
        draw(*i);
        g.C = &canvas;
        continue;
      }
      draw(*i);
      if (canvas.Shows()) shows[*i / 64] |= std::uint64_t{1} << (*i % 64);
    }
    canvas.EndShowPass();
    if (g.Stopped()) return;
  }
  for (const std::uint32_t i : order) {
    if (stopped()) return;
    if (showPass && (shows[i / 64] >> (i % 64) & 1) == 0) continue;
    draw(i);
  }
}

void GLDraw1(const TJwData& jw, TGraph& g, int id, std::uint32_t dcol) {
  if (id < 0 || id >= jw.EntNoN()) return;
  DrawEntry(jw, g, jw.EntNo[static_cast<std::size_t>(id)], g.Attributes().GetDisplayMode(), dcol);
}

void GLDrawALL(TJwData& jw) {
  TDrawResults edf;
  if (Gra && GraAtt) GLDrawALL(jw, *Gra, edf);
  edf.resize(jw.EntNo.size(), -1);
  for (std::size_t i = 0; i < jw.EntNo.size(); ++i) jw.EntNo[i].edf = edf[i];
}

void GLDraw1(const TJwData& jw, int id, std::uint32_t dcol) {
  if (Gra && GraAtt) GLDraw1(jw, *Gra, id, dcol);
}

int GLDrawLine(TGraph& g, bool dispmode, std::uint32_t dcol, const TEntJwwLine& e) {
  if (dispmode) g.GLSetDT();
  const int lay = EntLay(e.att);
  g.GLPenSet(lay, e.att.nPenColor, e.att.nPenStyle, PenWidth(g.Attributes(), e.att), dcol);
  if (dispmode) return g.GLLineDT(lay, e.att.nPenStyle, e.start_x, e.start_y, e.end_x, e.end_y);
  return g.GLLine(e.start_x, e.start_y, e.end_x, e.end_y);
}

int GLDrawEnko(TGraph& g, bool dispmode, std::uint32_t dcol, const TEntJwwEnko& e) {
  if (dispmode) g.GLSetDT();
  const int lay = EntLay(e.att);
  g.GLPenSet(lay, e.att.nPenColor, e.att.nPenStyle, PenWidth(g.Attributes(), e.att), dcol);
  const bool full = e.bZenEnFlg != 0;
  if (dispmode) {
    return g.GLEllipseArcDT(lay, e.att.nPenStyle, e.start_x, e.start_y, e.dHankei, e.dHenpeiRitsu, e.radKatamukiKaku,
                            full ? 0 : e.radKaishiKaku, full ? kTwoPi : e.radEnkoKaku);
  }
  if (full) return g.GLEllipse(e.start_x, e.start_y, e.dHankei, e.dHenpeiRitsu, e.radKatamukiKaku);
  return g.GLEllipseArc(e.start_x, e.start_y, e.dHankei, e.dHenpeiRitsu, e.radKatamukiKaku, e.radKaishiKaku,
                        e.radEnkoKaku);
}

int GLDrawTen(TGraph& g, bool /*dispmode*/, std::uint32_t dcol, const TEntJwwTen& e) {
  const bool marker = e.att.nPenStyle == kMarkerStyle;
  // Marker codes below 0 are stored as their 32-bit two's complement.
  const int pc = marker ? static_cast<std::int32_t>(e.nCode) : 0;
  return g.GLTenMarker(e.start_x, e.start_y, static_cast<int>(e.bKariten), pc, marker ? e.radKaitenKaku : 0,
                       marker ? e.dBairitsu : 1.0, EntLay(e.att), e.att.nPenColor, e.att.nPenWidth, dcol);
}

int GLDrawMoji(const TJwData& jw, TGraph& g, bool /*dispmode*/, std::uint32_t dcol, const TEntJwwMoji& e) {
  const int lg = e.att.nGLayer;
  g.JwGLayScale = lg < static_cast<int>(jw.EntLgrp.size()) ? jw.EntLgrp[static_cast<std::size_t>(lg)].adScale : 1.0;
  g.GLPenSet(EntLay(e.att), e.att.nPenColor, 1, 0, dcol);
  double h = e.dSizeY;
  double w = e.dSizeX;
  std::u16string font = e.strFontName;
  if ((e.att.sFlg & kVerticalText) != 0) {
    std::swap(h, w);
    font.insert(font.begin(), u'@');
  }
  return g.GLAText3(e.start_x, e.start_y, e.end_x, e.end_y, h, w, e.dKankaku, FontStyle(e.nMojiShu), font, e.str);
}

int GLDrawImage(const TJwData& jw, TGraph& g, bool dispmode, std::uint32_t dcol, const TEntJwwMoji& e) {
  if (IsSettingsText(e)) return -2;
  TImageRef ref;
  const bool shortForm = ParseImageRef(e.str, ref);
  if (ref.name.empty()) return -2;
  std::u16string name = ref.name;
  if (std::u16string_view(name).substr(0, kTempFolderMark.size()) == kTempFolderMark) {
    name = jw.BindImageFolder + name.substr(kTempFolderMark.size());
  }
  const double x1 = e.start_x, y1 = e.start_y;
  const double x2 = x1 + ref.width, y2 = y1 + ref.height;
  // The pen draws the outline, and the frame of a missing picture.
  g.GLPenSet(EntLay(e.att), e.att.nPenColor, 1, 0, dcol);
  if (!dispmode) return g.GLBoxA(x1, y1, x2, y2, ref.dan / 180 * kPi);
  if (shortForm) return g.GLImage(x1, y1, x2, y2, 1, name);
  return g.GLImage2(x1, y1, x2, y2, ref.drx, ref.dry, ref.drr, ref.dan, name);
}

int GLDrawSolid(TGraph& g, bool /*dispmode*/, std::uint32_t dcol, const TEntJwwSolid& e) {
  const int lay = EntLay(e.att);
  if (e.att.nPenColor == kOwnColor) {
    const TgraAttribute& a = g.Attributes();
    // A display-only group or layer shows the solid in grey, as it shows
    // every other element.
    const int gs = a.GetAttrGLayerState(e.att.nGLayer);
    const int s = gs == 2 ? a.GetAttrLayerState(lay) : gs;
    std::uint32_t colour;
    if (s == 0) {
      colour = a.GetBackColor();
    } else if (s == 1) {
      colour = a.GetGrayColor();
    } else {
      colour = ColorRefToArgb(e.Color);
    }
    if (a.GetAll1ColorState()) {
      colour = a.GetAll1Color();
    } else if (dcol != 0) {
      colour = dcol;
    }
    g.GPenSet(colour, 0, 1);
  } else {
    g.GLPenSet(lay, e.att.nPenColor, 1, 0, dcol);
  }
  if (IsArcSolid(e.att.nPenStyle)) {
    return g.GLSolidArc(e.att.nPenStyle, e.start_x, e.start_y, e.end_x, e.end_y, e.DPoint2_x, e.DPoint2_y, e.DPoint3_x,
                        e.DPoint3_y);
  }
  if (SamePoint(e.end_x, e.end_y, e.DPoint2_x, e.DPoint2_y) && SamePoint(e.end_x, e.end_y, e.DPoint3_x, e.DPoint3_y)) {
    g.GLPenSet(PenWidth(g.Attributes(), e.att));
    return g.GLLine(e.start_x, e.start_y, e.end_x, e.end_y);
  }
  g.DrawPts.assign(
      {{e.start_x, e.start_y}, {e.end_x, e.end_y}, {e.DPoint2_x, e.DPoint2_y}, {e.DPoint3_x, e.DPoint3_y}});
  g.GLRotTpd();
  const int r = g.GLSolid();
  g.DrawPts.clear();
  return r;
}
