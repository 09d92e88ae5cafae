// Snap tests: the first characteristic point of an element (end points,
// midpoints, centres, text base points) within reach of the cursor.
#include <cmath>

#include "foundation/geometry.h"
#include "model/search_geometry.h"

namespace {

// A sweep within this of 0 or 2pi counts as a whole ellipse.
constexpr double kFullTol = 1e-10;

bool Near(const TSearchCursor& c, double x, double y, TVec& p) {
  // A square of side 2t around the point; p is written only on success.
  if (!(std::fabs(c.x - x) <= c.t && std::fabs(c.y - y) <= c.t)) return false;
  p = TVec{x, y};
  return true;
}

bool NearArcPoint(const TSearchCursor& c, const TArcShape& a, double t, TVec& p) {
  double x, y;
  EllipsePoint(a.cx, a.cy, a.r, a.f, a.tilt, t, x, y);
  return Near(c, x, y, p);
}

}  // namespace

bool SnapLine(const TSearchCursor& c, double x1, double y1, double x2, double y2, TVec& p) {
  // End points come before the midpoint, and the first within reach wins even when a later one is
  // nearer.
  return Near(c, x1, y1, p) || Near(c, x2, y2, p) || Near(c, (x1 + x2) / 2, (y1 + y2) / 2, p);
}

bool SnapArc(const TSearchCursor& c, const TArcShape& a, TVec& p) {
  const double w = std::fabs(a.sweep);
  if (w <= kFullTol || std::fabs(w - kTwoPi) <= kFullTol) {
    // A whole ellipse has no ends, so it offers the points at parameters 0, pi/2, pi and 3pi/2.
    for (const double t : {0.0, kPi / 2, kPi, 3 * kPi / 2}) {
      if (NearArcPoint(c, a, t, p)) return true;
    }
  } else {
    // Start, end, then the middle of the sweep; the centre is tried last for both cases.
    for (const double t : {a.start, a.start + a.sweep, a.start + a.sweep / 2}) {
      if (NearArcPoint(c, a, t, p)) return true;
    }
  }
  return Near(c, a.cx, a.cy, p);
}

bool SnapTen(const TSearchCursor& c, double x, double y, TVec& p) { return Near(c, x, y, p); }

bool SnapMoji(const TSearchCursor& c, const TEntJwwMoji& e, TVec& p) {
  double w, h, a;
  if (!MojiBox(e, w, h, a)) return false;
  const double deg = RadToDeg(a);
  // The nine base points, kinds 0 to 8, of the text's box, in its direction.
  for (int kind = 0; kind <= 8; ++kind) {
    double x, y;
    BasePtConvert(0, kind, e.start_x, e.start_y, w, h, deg, x, y);
    if (Near(c, x, y, p)) return true;
  }
  return false;
}

bool SnapSolid(const TSearchCursor& c, const TEntJwwSolid& e, TVec& p) {
  // Corners are skipped where they coincide, as the hit test does; a triangle closes with the edge
  // from p2 back to p0.
  if (e.att.nPenStyle <= 100) {
    const TVec p0{e.start_x, e.start_y}, p1{e.end_x, e.end_y};
    const TVec p2{e.DPoint2_x, e.DPoint2_y}, p3{e.DPoint3_x, e.DPoint3_y};
    if (SnapLine(c, p0.x, p0.y, p1.x, p1.y, p)) return true;
    if (!SamePoint(p1.x, p1.y, p2.x, p2.y) && SnapLine(c, p1.x, p1.y, p2.x, p2.y, p)) return true;
    if (!SamePoint(p0.x, p0.y, p3.x, p3.y) && !SamePoint(p2.x, p2.y, p3.x, p3.y)) {
      return SnapLine(c, p2.x, p2.y, p3.x, p3.y, p) || SnapLine(c, p3.x, p3.y, p0.x, p0.y, p);
    }
    return SnapLine(c, p2.x, p2.y, p0.x, p0.y, p);
  }
  const TSolidArc s = SolidArcOf(e);
  TArcShape a = s.arc;
  switch (s.style) {
    case kArcSolid:
      if (s.code == kCodeEllipse) a.sweep = kTwoPi;
      if (SnapArc(c, a, p)) return true;
      // The ellipse and the chord-closed arc offer only arc points; a sector adds its centre,
      // other codes the corner where the end tangents meet.
      if (s.code == kCodeEllipse || s.code == kCodeSegment) return false;
      if (s.code == kCodeSector) return Near(c, a.cx, a.cy, p);
      {
        double sx, sy, ex, ey, tx, ty;
        EllipseArcPoints(a.cx, a.cy, a.r, a.f, a.start, a.sweep, a.tilt, sx, sy, ex, ey, tx, ty);
        return Near(c, tx, ty, p);
      }
    case kRingSolid1:
    case kRingSolid2: {
      // Outer arc, then inner; the radial edges end on the arcs' end points, so they add no points
      // of their own.
      if (SnapArc(c, a, p)) return true;
      TArcShape inner = a;
      inner.r = s.innerR;
      inner.f = s.innerF;
      return SnapArc(c, inner, p);
    }
    case kCircumferenceSolid:
      // Any nonzero code makes the circumference a whole ring.
      if (s.code != 0) a.sweep = kTwoPi;
      return SnapArc(c, a, p);
    default:
      return false;
  }
}
