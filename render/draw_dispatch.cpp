#include "render/draw_dispatch.h"

#include <string>
#include <vector>

#include "foundation/geometry.h"
#include "foundation/image_ref.h"
#include "model/model_globals.h"
#include "model/search_visibility.h"
#include "render/graph.h"
#include "render/render_globals.h"

namespace {

constexpr int kSpecialMarker = 100;  // nPenStyle of points that carry a marker
constexpr int kOwnColour = 10;       // nPenColor of solids with their own RGB
constexpr std::uint16_t kVertical = 0x20;
constexpr std::u16string_view kTempFolderMark = u"%temp%";

// Jw_cad keeps internal settings as texts whose start and end coincide (six
// of them in every drawing current releases save) and never shows them;
// GLAText3 skips those that are not image references.
bool IsSettingsText(const TEntJwwMoji& e) { return SamePoint(e.start_x, e.start_y, e.end_x, e.end_y); }

double PenWidth(const TEntJwwAttr& att) {
  return att.nPenWidth != 0 ? att.nPenWidth * 0.01 : GraAtt->GetAttrColwid(att.nPenColor);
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
int DrawEntry(const TJwData& jw, const TEntJwNo& n, bool dispmode, std::uint32_t dcol) {
  switch (n.EntType) {
    case kJwLine:
      if (const auto* e = At(jw.EntLine, n.EntNo); e && EntVisible(kJwLine, e->att)) {
        return GLDrawLine(dispmode, dcol, *e);
      }
      break;
    case kJwEnko:
      if (const auto* e = At(jw.EntEnko, n.EntNo); e && EntVisible(kJwEnko, e->att)) {
        return GLDrawEnko(dispmode, dcol, *e);
      }
      break;
    case kJwTen:
      if (const auto* e = At(jw.EntTen, n.EntNo); e && EntVisible(kJwTen, e->att)) return GLDrawTen(dispmode, dcol, *e);
      break;
    case kJwMoji:
      if (const auto* e = At(jw.EntMoji, n.EntNo); e && EntVisible(kJwMoji, e->att)) {
        return IsImageRef(e->str) ? GLDrawImage(jw, dispmode, dcol, *e) : GLDrawMoji(jw, dispmode, dcol, *e);
      }
      break;
    case kJwSolid:
      if (const auto* e = At(jw.EntSolid, n.EntNo); e && EntVisible(kJwSolid, e->att)) {
        return GLDrawSolid(dispmode, dcol, *e);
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

}  // namespace

void GLDrawALL(TJwData& jw) {
  if (!Gra || !GraAtt) {
    for (TEntJwNo& n : jw.EntNo) n.edf = -1;
    return;
  }
  const bool dispmode = GraAtt->GetDisplayMode();
  if (dispmode) Gra->GLSetDT();
  // Images lie under solids, solids under everything else.
  for (TEntJwNo& n : jw.EntNo) {
    if (IsImageEntry(jw, n)) n.edf = DrawEntry(jw, n, dispmode, 0);
  }
  for (TEntJwNo& n : jw.EntNo) {
    if (n.EntType == kJwSolid) n.edf = DrawEntry(jw, n, dispmode, 0);
  }
  for (TEntJwNo& n : jw.EntNo) {
    if (n.EntType != kJwSolid && !IsImageEntry(jw, n)) n.edf = DrawEntry(jw, n, dispmode, 0);
  }
}

void GLDraw1(const TJwData& jw, int id, std::uint32_t dcol) {
  if (!Gra || !GraAtt || id < 0 || id >= jw.EntNoN()) return;
  DrawEntry(jw, jw.EntNo[static_cast<std::size_t>(id)], GraAtt->GetDisplayMode(), dcol);
}

int GLDrawLine(bool dispmode, std::uint32_t dcol, const TEntJwwLine& e) {
  if (dispmode) Gra->GLSetDT();
  const int lay = EntLay(e.att);
  Gra->GLPenSet(lay, e.att.nPenColor, e.att.nPenStyle, PenWidth(e.att), dcol);
  if (dispmode) return Gra->GLLineDT(lay, e.att.nPenStyle, e.start_x, e.start_y, e.end_x, e.end_y);
  return Gra->GLLine(e.start_x, e.start_y, e.end_x, e.end_y);
}

int GLDrawEnko(bool dispmode, std::uint32_t dcol, const TEntJwwEnko& e) {
  if (dispmode) Gra->GLSetDT();
  const int lay = EntLay(e.att);
  Gra->GLPenSet(lay, e.att.nPenColor, e.att.nPenStyle, PenWidth(e.att), dcol);
  const bool full = e.bZenEnFlg != 0;
  if (dispmode) {
    return Gra->GLEllipseArcDT(lay, e.att.nPenStyle, e.start_x, e.start_y, e.dHankei, e.dHenpeiRitsu, e.radKatamukiKaku,
                               full ? 0 : e.radKaishiKaku, full ? kTwoPi : e.radEnkoKaku);
  }
  if (full) return Gra->GLEllipse(e.start_x, e.start_y, e.dHankei, e.dHenpeiRitsu, e.radKatamukiKaku);
  return Gra->GLEllipseArc(e.start_x, e.start_y, e.dHankei, e.dHenpeiRitsu, e.radKatamukiKaku, e.radKaishiKaku,
                           e.radEnkoKaku);
}

int GLDrawTen(bool /*dispmode*/, std::uint32_t dcol, const TEntJwwTen& e) {
  const bool marker = e.att.nPenStyle == kSpecialMarker;
  // Marker codes below 0 are stored as their 32-bit two's complement.
  const int pc = marker ? static_cast<std::int32_t>(e.nCode) : 0;
  return Gra->GLTenMarker(e.start_x, e.start_y, static_cast<int>(e.bKariten), pc, marker ? e.radKaitenKaku : 0,
                          marker ? e.dBairitsu : 1.0, EntLay(e.att), e.att.nPenColor, e.att.nPenWidth, dcol);
}

int GLDrawMoji(const TJwData& jw, bool /*dispmode*/, std::uint32_t dcol, const TEntJwwMoji& e) {
  const int g = e.att.nGLayer;
  JwGLayScale = g < static_cast<int>(jw.EntLgrp.size()) ? jw.EntLgrp[static_cast<std::size_t>(g)].adScale : 1.0;
  Gra->GLPenSet(EntLay(e.att), e.att.nPenColor, 1, 0, dcol);
  double h = e.dSizeY;
  double w = e.dSizeX;
  std::u16string font = e.strFontName;
  if ((e.att.sFlg & kVertical) != 0) {
    std::swap(h, w);
    font.insert(font.begin(), u'@');
  }
  return Gra->GLAText3(e.start_x, e.start_y, e.end_x, e.end_y, h, w, e.dKankaku, FontStyle(e.nMojiShu), font, e.str);
}

int GLDrawImage(const TJwData& jw, bool dispmode, std::uint32_t dcol, const TEntJwwMoji& e) {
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
  if (!dispmode) {
    Gra->GLPenSet(EntLay(e.att), e.att.nPenColor, 1, 0, dcol);
    return Gra->GLBoxA(x1, y1, x2, y2, ref.dan / 180 * kPi);
  }
  if (shortForm) return Gra->GLImage(x1, y1, x2, y2, 1, name);
  return Gra->GLImage2(x1, y1, x2, y2, ref.drx, ref.dry, ref.drr, ref.dan, name);
}

int GLDrawSolid(bool /*dispmode*/, std::uint32_t dcol, const TEntJwwSolid& e) {
  const int lay = EntLay(e.att);
  if (e.att.nPenColor == kOwnColour) {
    // A display-only group or layer shows the solid in grey, as it shows
    // every other element.
    const int gs = GraAtt->GetAttrGLayerState(e.att.nGLayer);
    const int s = gs == 2 ? GraAtt->GetAttrLayerState(lay) : gs;
    std::uint32_t colour;
    if (s == 0) {
      colour = GraAtt->GetBackColor();
    } else if (s == 1) {
      colour = GraAtt->GetGrayColor();
    } else {
      // 0x00BBGGRR in files.
      colour = 0xFF000000u | ((e.Color & 0xFFu) << 16) | (e.Color & 0xFF00u) | ((e.Color >> 16) & 0xFFu);
    }
    if (GraAtt->GetAll1ColorState()) {
      colour = GraAtt->GetAll1Color();
    } else if (dcol != 0) {
      colour = dcol;
    }
    Gra->GPenSet(colour, 0, 1);
  } else {
    Gra->GLPenSet(lay, e.att.nPenColor, 1, 0, dcol);
  }
  if (e.att.nPenStyle > 100) {
    return Gra->GLSolidArc(e.att.nPenStyle, e.start_x, e.start_y, e.end_x, e.end_y, e.DPoint2_x, e.DPoint2_y,
                           e.DPoint3_x, e.DPoint3_y);
  }
  if (SamePoint(e.end_x, e.end_y, e.DPoint2_x, e.DPoint2_y) && SamePoint(e.end_x, e.end_y, e.DPoint3_x, e.DPoint3_y)) {
    Gra->GLPenSet(PenWidth(e.att));
    return Gra->GLLine(e.start_x, e.start_y, e.end_x, e.end_y);
  }
  DrawPts.assign({{e.start_x, e.start_y}, {e.end_x, e.end_y}, {e.DPoint2_x, e.DPoint2_y}, {e.DPoint3_x, e.DPoint3_y}});
  Gra->GLRotTpd();
  const int r = Gra->GLSolid();
  DrawPts.clear();
  return r;
}
