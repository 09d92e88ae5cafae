// Areas: triangles of three picked points with a running total, and the
// area of one arc or solid. Areas are real square millimetres: every length
// is divided by r before it is multiplied.
#include <cmath>
#include <initializer_list>
#include <optional>

#include "model/search_geometry.h"
#include "viewer/measure.h"
#include "viewer/measure_parts.h"

using namespace measure;

namespace {

struct TShapeArea {
  std::u16string_view shape;
  double area = 0;
};

double SectorArea(double radius, double sweep) { return radius * radius * std::abs(sweep) / 2; }
double DiscArea(double radius) { return radius * radius * kPi; }

double TriangleAreaOf(TVec a, TVec b, TVec c) { return TriangleArea(a.x, a.y, b.x, b.y, c.x, c.y); }

// Twice the signed area of the triangle: positive when a, b, c turn
// counter-clockwise.
double Cross(TVec a, TVec b, TVec c) { return (b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y); }

// The area closed by an arc about the origin, from its start over its
// signed sweep to its end, and straight edges from the end through the
// given points (the end first, the start last): the arc sweeps
// radius^2 x sweep / 2, each edge adds the signed triangle it makes with the
// centre. Right for any sweep, also beyond a half circle, where the centre
// lies inside a segment and the end tangents meet behind the chord.
double ArcOutlineArea(double radius, double sweep, std::initializer_list<TVec> edges) {
  double twice = radius * radius * sweep;
  const TVec origin{};
  for (auto p = edges.begin(); p + 1 != edges.end(); ++p) twice += Cross(origin, *p, *(p + 1));
  return std::abs(twice) / 2;
}

std::optional<TShapeArea> ArcArea(const TEntJwwEnko& e, const TScale& s) {
  if (!Circular(e.dHenpeiRitsu)) return std::nullopt;
  const double radius = s.Real(e.dHankei);
  const double sweep = std::abs(e.radEnkoKaku);
  if (e.bZenEnFlg == 0 && sweep > kTol && std::abs(sweep - kTwoPi) > kTol) {
    return TShapeArea{u"扇形", SectorArea(radius, sweep)};
  }
  return TShapeArea{u"全円", DiscArea(radius)};
}

// A quadrilateral as the user sees it filled; a triangle repeats a corner.
// Corners compare on paper, as the element information names them.
std::optional<TShapeArea> PolygonSolidArea(const TEntJwwSolid& e, const TScale& s) {
  if (SamePoint(e.end_x, e.end_y, e.DPoint2_x, e.DPoint2_y)) return std::nullopt;  // a line
  const bool triangle = SamePoint(e.DPoint3_x, e.DPoint3_y, e.start_x, e.start_y) ||
                        SamePoint(e.DPoint3_x, e.DPoint3_y, e.DPoint2_x, e.DPoint2_y);
  const TVec p0 = s.Real({e.start_x, e.start_y});
  const TVec p1 = s.Real({e.end_x, e.end_y});
  const TVec p2 = s.Real({e.DPoint2_x, e.DPoint2_y});
  const TVec p3 = s.Real({e.DPoint3_x, e.DPoint3_y});
  // The halves on either side of the diagonal p0-p2 count with their turn,
  // so that a concave corner at p1 or p3 subtracts instead of adding.
  const double area = std::abs(Cross(p0, p1, p2) + Cross(p0, p2, p3)) / 2;
  return TShapeArea{triangle ? u"三角形" : u"四角形", area};
}

std::optional<TShapeArea> ArcSolidArea(const TEntJwwSolid& e, const TScale& s) {
  const TSolidArc a = SolidArcOf(e);
  if (!Circular(a.arc.f)) return std::nullopt;
  const double radius = s.Real(a.arc.r);
  const double sector = SectorArea(radius, a.arc.sweep);
  switch (a.style) {
    case kCircumferenceSolid:
      if (a.code == kCodeEllipse) return TShapeArea{u"全円", DiscArea(radius)};
      return TShapeArea{u"扇形", sector};
    case kRingSolid1:
    case kRingSolid2: {
      const double inner = s.Real(a.innerR);
      // The band between the radii, whichever of the two is the larger.
      return TShapeArea{u"円環", std::abs(radius * radius - inner * inner) * std::abs(a.arc.sweep) / 2};
    }
    case kArcSolid: break;
    default: return std::nullopt;
  }
  if (a.code == kCodeEllipse) return TShapeArea{u"全円", DiscArea(radius)};
  if (a.code == kCodeSector) return TShapeArea{u"扇形", sector};

  double sx = 0, sy = 0, ex = 0, ey = 0, tx = 0, ty = 0;
  EllipseArcPoints(a.arc.cx, a.arc.cy, a.arc.r, a.arc.f, a.arc.start, a.arc.sweep, a.arc.tilt, sx, sy, ex, ey, tx, ty);
  const TVec centre = s.Real({a.arc.cx, a.arc.cy});
  const auto fromCentre = [&](double x, double y) { return VecSub(s.Real({x, y}), centre); };
  const TVec start = fromCentre(sx, sy);
  const TVec end = fromCentre(ex, ey);
  if (a.code == kCodeSegment) return TShapeArea{u"弓形", ArcOutlineArea(radius, a.arc.sweep, {end, start})};
  // Any other code closes the arc at the corner where its end tangents meet.
  return TShapeArea{u"円外", ArcOutlineArea(radius, a.arc.sweep, {end, fromCentre(tx, ty), start})};
}

}  // namespace

void TJwMeasure::MyFuncSub05() {
  if (FuncPosN() < 3) return;
  const TScale s = CurrentScale();
  const TVec p0 = FuncPos[0];
  const TVec p1 = FuncPos[1];
  const TVec p2 = FuncPos[2];
  const double d12 = GetDist(p0.x, p0.y, p1.x, p1.y);
  const double d23 = GetDist(p1.x, p1.y, p2.x, p2.y);
  const double d31 = GetDist(p2.x, p2.y, p0.x, p0.y);
  const double area = RoundDigit(TriangleAreaOf(s.Real(p0), s.Real(p1), s.Real(p2)), 8, 2);
  FuncTLen += area;

  if (!FuncMess.empty()) FuncMess += kCrLf;
  FuncMess += ResultHeader(u"面積計測（三角形）", s);
  AddLine(FuncMess,
          u"　距離　１～２:" + F8(d12) + u"　２～３:" + F8(d23) + u"　３～１:" + F8(d31) + std::u16string(kPaperMm));
  AddLine(FuncMess, u"　距離　１～２:" + F8(s.Real(d12)) + u"　２～３:" + F8(s.Real(d23)) + u"　３～１:" +
                        F8(s.Real(d31)) + std::u16string(kRealMm));
  AddLine(FuncMess, u"　面積:" + F8(area) + u" [mm2]　　合計面積:" + Gen(FuncTLen) + u" [mm2]");
}

void TJwMeasure::MyFuncSub06(int i) {
  const TEntJwNo* n = EntryOf(i);
  if (n == nullptr || (n->EntType != kJwEnko && n->EntType != kJwSolid)) return;
  view_.dispDrawRb1(i);
  const TScale s = CurrentScale();
  const auto k = static_cast<std::size_t>(n->EntNo);
  std::optional<TShapeArea> a;
  if (n->EntType == kJwEnko) {
    a = ArcArea(jw_.EntEnko[k], s);
  } else {
    const TEntJwwSolid& e = jw_.EntSolid[k];
    a = IsArcSolid(e.att.nPenStyle) ? ArcSolidArea(e, s) : PolygonSolidArea(e, s);
  }
  if (!a) return;
  FuncMess = ResultHeader(u"面積計測（" + std::u16string(a->shape) + u"）", s);
  AddLine(FuncMess, u"　面積:" + F8(a->area) + u" [mm2]");
}
