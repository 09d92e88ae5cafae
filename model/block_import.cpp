// Block instances into the model: every element of a placed definition is
// carried through the placement of its block-tree node.
#include <cmath>
#include <new>
#include <utility>

#include "formats/jww/jww_doc_base.h"
#include "foundation/image_ref.h"
#include "foundation/numbers.h"
#include "foundation/sjis.h"
#include "model/import_plan.h"
#include "model/jw_data.h"
#include "model/sunpo_text.h"

namespace {

// Format flag of a dimension text: the value follows the dimension line.
constexpr std::uint16_t kSunpoRecompute = 0x0002;

TEntJwwLine PlacedLine(TEntJwwLine e, const TBlkPlacement& p) {
  AffinePt(e.start_x, e.start_y, e.end_x, e.end_y, 1.0, p);
  return e;
}

TEntJwwTen PlacedTen(TEntJwwTen e, const TBlkPlacement& p) {
  const TTenShape t = AffineTen({e.start_x, e.start_y, e.radKaitenKaku, e.dBairitsu, e.nCode}, e.att.nPenStyle, 1.0, p);
  e.start_x = t.x;
  e.start_y = t.y;
  e.radKaitenKaku = t.angle;
  e.dBairitsu = t.scale;
  e.nCode = t.code;
  return e;
}

// Vertical text keeps its width and height exchanged while it is placed.
bool IsVertical(const TEntJwwMoji& e) { return (e.att.sFlg & kVerticalText) != 0; }

TMojiShape ShapeOf(const TEntJwwMoji& e) {
  const bool v = IsVertical(e);
  return {e.start_x,  e.start_y, e.end_x, e.end_y, v ? e.dSizeY : e.dSizeX, v ? e.dSizeX : e.dSizeY,
          e.dKankaku, e.nMojiShu};
}

// The text record with the placed shape; start and end are the placed base
// line, the angle its direction.
TEntJwwMoji PlacedMoji(const TEntJwwMoji& e, const TMojiShape& s) {
  TEntJwwMoji r;
  r.att = e.att;
  r.start_x = s.x1;
  r.start_y = s.y1;
  r.end_x = s.x2;
  r.end_y = s.y2;
  r.nMojiShu = s.kind;
  r.dSizeX = IsVertical(e) ? s.sizeY : s.sizeX;
  r.dSizeY = IsVertical(e) ? s.sizeX : s.sizeY;
  r.dKankaku = s.spacing;
  r.degKakudo = RadToDeg(GetAngle(s.x2 - s.x1, s.y2 - s.y1));
  r.strFontName = e.strFontName;
  return r;
}

// An image reference keeps its file and placement values; its size follows
// the placement's scale along x and its angle the turn of the base line.
// The text's end then marks the width of the new reference text.
void PlaceImageRef(const TEntJwwMoji& e, const TBlkPlacement& p, TEntJwwMoji& r) {
  TImageRef ref;
  ParseImageRef(e.str, ref);
  const TVec o = AffineMap(p, 0, 0);
  const TVec wx = AffineMap(p, ref.width, 0);
  const double w = PlacedSize(GetDist(o.x, o.y, wx.x, wx.y));
  double h = 0;
  if (ref.width != 0) {
    h = PlacedSize(w * (ref.height / ref.width));
  } else {
    // No ratio to keep: the height follows the placement along y.
    const TVec hy = AffineMap(p, 0, ref.height);
    h = PlacedSize(GetDist(o.x, o.y, hy.x, hy.y));
  }
  const double turn =
      GetAngle(r.end_x - r.start_x, r.end_y - r.start_y) - GetAngle(e.end_x - e.start_x, e.end_y - e.start_y);
  double angle = ref.dan + RoundDigit(RadToDeg(turn), 2, 2);
  if (angle < 0) angle += 360;
  if (angle > 360) angle -= 360;
  r.str = std::u16string(kImageRefPrefix) + ref.name;
  for (const double v : {w, h, ref.drx, ref.dry, ref.drr, angle}) r.str += u"," + FloatToText(v);
  const double sizeX = IsVertical(e) ? r.dSizeY : r.dSizeX;
  r.end_x = r.start_x + SjisTextWidth(r.str, sizeX, r.dKankaku);
  r.end_y = r.start_y;
  r.degKakudo = 0;
}

}  // namespace

void TJwData::ImportBlkTree(const TJwwDocBase& doc, int nodes) {
  for (int b = 0; b < nodes && b < doc.EntBlockTreeN(); ++b) {
    const TEntJwwBlockTree& node = doc.EntBlockTree[static_cast<std::size_t>(b)];
    if (node.defno < 0 || node.defno >= doc.EntBlockDefN()) continue;
    try {
      ImportBlkInstance(b, doc.EntBlockDef[static_cast<std::size_t>(node.defno)],
                        {node.x, node.y, node.r1, node.r2, node.r3, node.r4});
    } catch (const std::bad_alloc&) {
      // The instance stays cut short; the next one follows.
    }
  }
}

// The elements of definition d placed as node b; an element that cannot be
// added ends the instance.
void TJwData::ImportBlkInstance(int b, const TEntJwwBlockDef& d, const TBlkPlacement& p) {
  const TSourceList s = DefSourceList(d);
  for (std::size_t j = 0; j < s.no.size(); ++j) {
    const TEntJwwNo& n = s.no[j];
    const auto srcE = static_cast<int>(j);
    bool ok = true;
    // Nested placements (kind 7) have nodes of their own.
    switch (n.EntType) {
      case kEntLine:
        if (const auto* e = SourceAt(s.line, n.EntNo)) ok = ImportBlkLine(b, srcE, p, *e);
        break;
      case kEntEnko:
        if (const auto* e = SourceAt(s.enko, n.EntNo)) ok = ImportBlkArc(b, srcE, p, *e);
        break;
      case kEntTen:
        if (const auto* e = SourceAt(s.ten, n.EntNo)) ok = ImportBlkTen(b, srcE, p, *e);
        break;
      case kEntMoji:
        if (const auto* e = SourceAt(s.moji, n.EntNo)) ok = ImportBlkMoji(b, srcE, p, *e);
        break;
      case kEntSunpo:
        if (const auto* e = SourceAt(s.sunpo, n.EntNo)) ok = ImportBlkSunpo(b, srcE, p, *e);
        break;
      case kEntSolid:
        if (const auto* e = SourceAt(s.solid, n.EntNo)) ok = ImportBlkSolid(b, srcE, p, *e);
        break;
      default:
        break;
    }
    if (!ok) return;
  }
}

bool TJwData::ImportBlkLine(int b, int j, const TBlkPlacement& p, const TEntJwwLine& e) {
  return AddLine(PlacedLine(e, p), b, j);
}

bool TJwData::ImportBlkTen(int b, int j, const TBlkPlacement& p, const TEntJwwTen& e) {
  return AddTen(PlacedTen(e, p), b, j);
}

bool TJwData::ImportBlkArc(int b, int j, const TBlkPlacement& p, const TEntJwwEnko& e) {
  const TArcShape a =
      AffineArc({e.start_x, e.start_y, e.dHankei, e.dHenpeiRitsu, e.radKaishiKaku, e.radEnkoKaku, e.radKatamukiKaku},
                e.bZenEnFlg != 0, p);
  TEntJwwEnko r = e;
  r.start_x = a.cx;
  r.start_y = a.cy;
  r.dHankei = a.r;
  r.dHenpeiRitsu = a.f;
  r.radKaishiKaku = a.start;
  r.radEnkoKaku = a.sweep;
  r.radKatamukiKaku = a.tilt;
  return AddEnko(r, b, j);
}

bool TJwData::ImportBlkMoji(int b, int j, const TBlkPlacement& p, const TEntJwwMoji& e) {
  TEntJwwMoji r = PlacedMoji(e, AffineMoji(ShapeOf(e), 1.0, p).shape);
  if (IsImageRef(e.str)) {
    PlaceImageRef(e, p, r);
  } else {
    r.str = e.str;
  }
  return AddMoji(std::move(r), b, j);
}

// The extension lines and end marks first (every one, as the SXF parts of
// a placed dimension are kept whole), then the dimension line and the value
// text, which is recomputed from the placed line when the placement changes
// lengths or directions and the text asks for it.
bool TJwData::ImportBlkSunpo(int b, int j, const TBlkPlacement& p, const TEntJwwSunpo& e) {
  if (e.bSxfMode != 0) {
    for (const TEntJwwLine* ho : {&e.Ho1, &e.Ho2}) {
      if (!AddLine(OnDimLayer(PlacedLine(*ho, p), e.att), b, j)) return false;
    }
    for (const TEntJwwTen* te : {&e.Te1, &e.Te2}) {
      if (!AddTen(OnDimLayer(PlacedTen(*te, p), e.att), b, j)) return false;
    }
  }
  if (!AddLine(OnDimLayer(PlacedLine(e.Sen, p), e.att), b, j)) return false;

  const TEntJwwMoji& m = e.Moji;
  TEntJwwMoji r;
  if (!IsIdentityPlacement(p) && (m.att.nPenWidth & kSunpoRecompute) != 0 && !IsImageRef(m.str)) {
    std::u16string text = SunpoText(e.Sen.start_x, e.Sen.start_y, e.Sen.end_x, e.Sen.end_y, m.att.nPenWidth,
                                    m.att.sFlg, GroupScale(e.Sen.att.nGLayer), 1.0, p);
    r = PlacedMoji(m, AffineSunpoMoji(ShapeOf(m), text, 1.0, p).shape);
    r.str = std::move(text);
  } else {
    r = PlacedMoji(m, AffineMoji(ShapeOf(m), 1.0, p).shape);
    r.str = m.str;
  }
  return AddMoji(OnDimLayer(std::move(r), e.att), b, j);
}

bool TJwData::ImportBlkSolid(int b, int j, const TBlkPlacement& p, const TEntJwwSolid& e) {
  TEntJwwSolid r = e;
  const int style = e.att.nPenStyle;
  if (style <= 100) {
    AffinePt(r.start_x, r.start_y, r.end_x, r.end_y, 1.0, p);
    AffinePt(r.DPoint2_x, r.DPoint2_y, r.DPoint3_x, r.DPoint3_y, 1.0, p);
    return AddSolid(r, b, j);
  }
  // Arc solids: centre start, radius end_x, flatness end_y, tilt DPoint2_x,
  // start DPoint2_y and sweep DPoint3_x; DPoint3_y is a code or, for rings,
  // the inner radius.
  bool full = false;
  if (style == kRingSolid1 || style == kRingSolid2) {
    full = std::fabs(e.DPoint3_x) <= 1e-14 || std::fabs(e.DPoint3_x) >= 6.2831853071795765;
    double innerF = e.end_y;
    if (style == kRingSolid2) {
      const double f = (e.end_x * e.end_y - e.end_x) / e.DPoint3_y + 1;
      // A ring of inner radius 0 has no inner flatness of its own.
      if (std::isfinite(f) && f > 1e-14) innerF = f;
    }
    const TArcShape inner =
        AffineArc({e.start_x, e.start_y, e.DPoint3_y, innerF, e.DPoint2_y, e.DPoint3_x, e.DPoint2_x}, full, p);
    r.DPoint3_y = inner.r;
  } else if (style == kCircumferenceSolid) {
    full = std::trunc(e.DPoint3_y) != 0;
  } else {
    // 101, and arc styles without a rule of their own, drawn as 101.
    full = std::trunc(e.DPoint3_y) == 100;
  }
  const TArcShape a =
      AffineArc({e.start_x, e.start_y, e.end_x, e.end_y, e.DPoint2_y, e.DPoint3_x, e.DPoint2_x}, full, p);
  r.start_x = a.cx;
  r.start_y = a.cy;
  r.end_x = a.r;
  r.end_y = a.f;
  r.DPoint2_x = a.tilt;
  r.DPoint2_y = a.start;
  r.DPoint3_x = a.sweep;
  return AddSolid(r, b, j);
}
