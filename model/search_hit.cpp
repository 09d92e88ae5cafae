// Hit tests: is the cursor on an element, within the catch distance?
#include <cmath>
#include <vector>

#include "foundation/curves.h"
#include "foundation/image_ref.h"
#include "foundation/strings.h"
#include "model/search_geometry.h"

namespace {

// A sweep within this of 0 or 2pi counts as a whole ellipse.
constexpr double kFullTol = 1e-10;
// Arc points of a filled arc's outline: 72 chords, as drawn.
constexpr int kChords = 72;

bool IsFullSweep(double sweep) { return std::fabs(sweep) <= kFullTol || std::fabs(sweep - kTwoPi) <= kFullTol; }

// The integer part of a stored code; values no file holds give -1.
int CodeOf(double v) { return std::fabs(v) < 1e9 ? static_cast<int>(v) : -1; }

// A point at parameter t on an ellipse with a's centre and tilt but radius r and flatness f, so a
// ring's inner edge can be reached with the outer arc's shape.
TVec ArcPoint(const TArcShape& a, double r, double f, double t) {
  TVec p;
  EllipsePoint(a.cx, a.cy, r, f, a.tilt, t, p.x, p.y);
  return p;
}

// The 73 points of an arc from `from` over `sweep`.
void AddArcPoints(std::vector<TVec>& pts, const TArcShape& a, double r, double f, double from, double sweep) {
  // Steps evenly by sweep/72, so a whole turn steps 5 degrees; a negative sweep walks backwards,
  // which the ring outline uses to come back along its inner arc.
  for (int i = 0; i <= kChords; ++i) pts.push_back(ArcPoint(a, r, f, from + i * sweep / kChords));
}

// Repeats the first point so the polygon closes; pts itself grows by one point.
bool InsideClosed(const TSearchCursor& c, std::vector<TVec>& pts) {
  pts.push_back(pts.front());
  return PtInPolygon(c.x, c.y, pts);
}

// Each filled shape tests its outline first (arc, then straight edges) and then the inside, so a
// cursor inside the fill but far from every edge still hits.
bool HitSolidArc(const TSearchCursor& c, const TSolidArc& s) {
  TArcShape a = s.arc;
  std::vector<TVec> pts;
  if (s.style == kCircumferenceSolid) {
    // Any nonzero code makes the circumference a whole ring; code 0 keeps the stored sweep.
    if (s.code != 0) a.sweep = kTwoPi;
    return HitArc(c, a);
  }
  if (s.style == kArcSolid) {
    if (s.code == kCodeEllipse) {
      a.sweep = kTwoPi;
      if (HitArc(c, a)) return true;
      // 73 points from 0 to 2pi end where they start, so the polygon is already closed and
      // InsideClosed is not needed.
      AddArcPoints(pts, a, a.r, a.f, 0, kTwoPi);
      return PtInPolygon(c.x, c.y, pts);
    }
    if (HitArc(c, a)) return true;
    const TVec p0 = ArcPoint(a, a.r, a.f, a.start);
    const TVec p1 = ArcPoint(a, a.r, a.f, a.start + a.sweep);
    if (s.code == kCodeSegment) {
      if (HitLine(c, p0.x, p0.y, p1.x, p1.y)) return true;
      // The arc points alone, closed back to their first point, give the chord as the last edge.
      AddArcPoints(pts, a, a.r, a.f, a.start, a.sweep);
      return InsideClosed(c, pts);
    }
    // For a sector the corner is the centre; for other codes EllipseArcPoints writes the meeting
    // point of the end tangents into its last two outputs.
    TVec corner{a.cx, a.cy};
    if (s.code != kCodeSector) {
      double sx, sy, ex, ey;
      EllipseArcPoints(a.cx, a.cy, a.r, a.f, a.start, a.sweep, a.tilt, sx, sy, ex, ey, corner.x, corner.y);
    }
    if (s.code == kCodeSector) {
      if (HitLine(c, corner.x, corner.y, p0.x, p0.y) || HitLine(c, corner.x, corner.y, p1.x, p1.y)) return true;
    } else if (HitLine(c, p0.x, p0.y, corner.x, corner.y) || HitLine(c, p1.x, p1.y, corner.x, corner.y)) {
      return true;
    }
    // Polygon: the corner, then the 73 arc points, closed back to the corner.
    pts.push_back(corner);
    AddArcPoints(pts, a, a.r, a.f, a.start, a.sweep);
    return InsideClosed(c, pts);
  }
  if (s.style == kRingSolid1 || s.style == kRingSolid2) {
    if (HitArc(c, a)) return true;
    TArcShape inner = a;
    inner.r = s.innerR;
    inner.f = s.innerF;
    if (HitArc(c, inner)) return true;
    const double end = a.start + a.sweep;
    const TVec o0 = ArcPoint(a, a.r, a.f, a.start), i0 = ArcPoint(a, s.innerR, s.innerF, a.start);
    const TVec o1 = ArcPoint(a, a.r, a.f, end), i1 = ArcPoint(a, s.innerR, s.innerF, end);
    // The two radial edges that join the outer and inner arcs at the start and end angles.
    if (HitLine(c, o0.x, o0.y, i0.x, i0.y) || HitLine(c, o1.x, o1.y, i1.x, i1.y)) return true;
    AddArcPoints(pts, a, a.r, a.f, a.start, a.sweep);
    // Walking the inner arc from the end back to the start makes outer plus inner one band outline
    // that does not cross itself.
    AddArcPoints(pts, a, s.innerR, s.innerF, end, -a.sweep);
    return InsideClosed(c, pts);
  }
  return false;
}

}  // namespace

TArcShape ArcOf(const TEntJwwEnko& e) {
  TArcShape a{e.start_x, e.start_y, e.dHankei, e.dHenpeiRitsu, e.radKaishiKaku, e.radEnkoKaku, e.radKatamukiKaku};
  // A nonzero whole-circle flag overrides the stored start and sweep.
  if (e.bZenEnFlg != 0) {
    a.start = 0;
    a.sweep = kTwoPi;
  }
  return a;
}

TSolidArc SolidArcOf(const TEntJwwSolid& e) {
  TSolidArc s;
  // The solid's fields carry the arc: the start point is the centre, end_x the radius, end_y the
  // flatness, DPoint2_y the start, DPoint3_x the sweep and DPoint2_x the tilt; DPoint3_y serves as
  // both code and inner radius.
  s.arc = TArcShape{e.start_x, e.start_y, e.end_x, e.end_y, e.DPoint2_y, e.DPoint3_x, e.DPoint2_x};
  s.style = e.att.nPenStyle;
  s.code = CodeOf(e.DPoint3_y);
  s.innerR = e.DPoint3_y;
  s.innerF = s.arc.f;
  // 106 keeps the band equally wide on both axes; an inner radius of 0
  // leaves nothing to keep.
  if (s.style == kRingSolid2 && std::fabs(s.innerR) > 1e-10) {
    // Makes the inner minor semi-axis lie as far inside as the major one: r 10, f 0.5, inner 6
    // gives fi (5 - 10) / 6 + 1 = 1/6, an inner minor semi-axis of 1, a band 4 wide on both axes.
    const double fi = (s.arc.r * s.arc.f - s.arc.r) / s.innerR + 1;
    // A band wider than the outer minor semi-axis gives fi of 0 or less (r 10, f 0.5, inner 2
    // gives -1.5); the outer flatness is then kept.
    if (fi > 1e-10) s.innerF = fi;
  }
  return s;
}

bool MojiBox(const TEntJwwMoji& e, double& w, double& h, double& a) {
  if (SamePoint(e.start_x, e.start_y, e.end_x, e.end_y)) return false;
  if (StrRemoveSpaces(e.str).empty()) return false;
  if (IsImageRef(e.str)) {
    TImageRef ref;
    ParseImageRef(e.str, ref);
    if (ref.name.empty()) return false;
    w = ref.width;
    h = ref.height;
  } else if ((e.att.sFlg & kVerticalText) != 0) {
    w = TextLengthFixed(e.dSizeY, e.dKankaku, e.str);
    h = e.dSizeX;
  } else {
    w = TextLengthHW(e.dSizeX, e.dKankaku, e.str);
    h = e.dSizeY;
  }
  a = GetAngle(e.end_x - e.start_x, e.end_y - e.start_y);
  return true;
}

bool HitLine(const TSearchCursor& c, double x1, double y1, double x2, double y2) {
  double rx, ry;
  // Rotating the cursor about the first end makes the line run along x from x1 to x1 + len; the
  // hit area is that span padded by t on all sides, so with t 2 the line (0,0)-(10,0) is hit at
  // (11,1) but not at (13,0).
  RotPoint(rx, ry, c.x, c.y, x1, y1, -GetAngle(x2 - x1, y2 - y1));
  const double len = GetDist(x1, y1, x2, y2);
  return std::fabs(ry - y1) <= c.t && x1 - c.t <= rx && rx <= x1 + len + c.t;
}

// A flatness of 0 squeezes the ellipse onto its axis: there is no distance
// to measure across it, and such an arc is never hit.
bool HitArc(const TSearchCursor& c, const TArcShape& a) {
  // A NaN flatness also fails this test.
  if (!(std::fabs(a.f) > 1e-10)) return false;
  const double sweep = IsFullSweep(a.sweep) ? kTwoPi : a.sweep;
  double rx, ry;
  RotPoint(rx, ry, c.x, c.y, a.cx, a.cy, -a.tilt);
  const double dx = rx - a.cx;
  // Dividing by the flatness stretches the ellipse into a circle of radius r, so the band r ± t is
  // measured in stretched space and is only t times f wide across the minor axis.
  const double dy = (ry - a.cy) / a.f;
  const double d = std::hypot(dx, dy);
  if (!(a.r - c.t <= d && d <= a.r + c.t)) return false;
  // Start angles of files may lie outside [0, 2pi).
  double start = std::fmod(a.start, kTwoPi);
  // For example -pi/2 becomes 3pi/2.
  if (start < 0) start += kTwoPi;
  return InArcAngle(GetAngle(dx, dy), start, sweep);
}

bool HitTen(const TSearchCursor& c, double x, double y) {
  // A square of side 2t, not a circle.
  return std::fabs(c.x - x) <= c.t && std::fabs(c.y - y) <= c.t;
}

bool HitMoji(const TSearchCursor& c, const TEntJwwMoji& e) {
  double w, h, a;
  if (!MojiBox(e, w, h, a)) return false;
  double rx, ry;
  RotPoint(rx, ry, c.x, c.y, e.start_x, e.start_y, -a);
  // The cursor, turned into the text's direction about its start point, must fall in the box
  // padded by t.
  return e.start_x - c.t <= rx && rx <= e.start_x + w + c.t && e.start_y - c.t <= ry && ry <= e.start_y + h + c.t;
}

bool HitSolid(const TSearchCursor& c, const TEntJwwSolid& e) {
  if (IsArcSolid(e.att.nPenStyle)) return HitSolidArc(c, SolidArcOf(e));
  const TVec p0{e.start_x, e.start_y}, p1{e.end_x, e.end_y};
  const TVec p2{e.DPoint2_x, e.DPoint2_y}, p3{e.DPoint3_x, e.DPoint3_y};
  if (HitLine(c, p0.x, p0.y, p1.x, p1.y)) return true;
  // When the second and third corners coincide only the first edge counts, with no inside test.
  if (SamePoint(p1.x, p1.y, p2.x, p2.y)) return false;
  if (HitLine(c, p1.x, p1.y, p2.x, p2.y)) return true;
  // A fourth corner on the first or third makes a triangle.
  if (SamePoint(p0.x, p0.y, p3.x, p3.y) || SamePoint(p2.x, p2.y, p3.x, p3.y)) {
    const TVec triangle[] = {p0, p1, p2, p0};
    return PtInPolygon(c.x, c.y, triangle);
  }
  if (HitLine(c, p2.x, p2.y, p3.x, p3.y)) return true;
  const TVec quad[] = {p0, p1, p2, p3, p0};
  return PtInPolygon(c.x, c.y, quad);
}
