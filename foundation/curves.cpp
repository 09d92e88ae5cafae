/*
 * Computes bounding boxes that skip implausible points and stay within ±1e8, crossings of lines,
 * circles and ellipses, and a point-in-polygon test. The line routines turn into the frame of a
 * line's direction, where a crossing becomes one distance along it and one across; Round12 snaps
 * residue to zero so a tangent counts as one point.
 */
#include "foundation/curves.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double kTol = 1e-10;
constexpr double kAngleTol = 1e-12;
// Coordinates beyond this are damaged data and must not stretch the extents.
constexpr double kMaxCoord = 5e11;
// The extents never reach further than this from the origin.
constexpr double kMaxExtent = 1e8;

// Rounds to a multiple of 1e-12 by adding a half and truncating, so residues such as 3e-13 or
// -7e-13 both become exactly 0.
double Round12(double v) { return std::trunc(v / 1e-12 + 0.5) * 1e-12; }

bool IsPlausible(double x, double y) {
  // Written so that NaN is rejected as well.
  return x >= -kMaxCoord && x <= kMaxCoord && y >= -kMaxCoord && y <= kMaxCoord;
}

void LimitBox(double& minX, double& minY, double& maxX, double& maxY) {
  minX = std::max(minX, -kMaxExtent);
  minY = std::max(minY, -kMaxExtent);
  maxX = std::min(maxX, kMaxExtent);
  maxY = std::min(maxY, kMaxExtent);
}

void WidenBox(double& minX, double& minY, double& maxX, double& maxY, double x, double y) {
  minX = std::min(minX, x);
  minY = std::min(minY, y);
  maxX = std::max(maxX, x);
  maxY = std::max(maxY, y);
  LimitBox(minX, minY, maxX, maxY);
}

}  // namespace

void MinMaxInit(double& minX, double& minY, double& maxX, double& maxY, double x, double y, double d) {
  if (!IsPlausible(x, y)) return;
  minX = maxX = x / d;
  minY = maxY = y / d;
  LimitBox(minX, minY, maxX, maxY);
}

void MinMaxAdd(double& minX, double& minY, double& maxX, double& maxY, double x, double y, double d) {
  if (!IsPlausible(x, y)) return;
  WidenBox(minX, minY, maxX, maxY, x / d, y / d);
}

void MinMaxAddAffine(double& minX, double& minY, double& maxX, double& maxY, double x, double y, double tx,
                     double ty, double a11, double a12, double a21, double a22, double d) {
  if (!IsPlausible(x, y)) return;
  WidenBox(minX, minY, maxX, maxY, (tx + a11 * x + a12 * y) / d, (ty + a21 * x + a22 * y) / d);
}

double PtLineDist(double x1, double y1, double x2, double y2, double px, double py) {
  // Turned by minus the line's direction about (x1, y1), the line runs level through y1, so the
  // distance is how far the turned point's y lies from y1.
  return std::fabs(RotY(px, py, x1, y1, -GetAngle(x2 - x1, y2 - y1)) - y1);
}

bool SegmentProject(double x1, double y1, double x2, double y2, double px, double py, double& off) {
  const double a = -GetAngle(x2 - x1, y2 - y1);
  // p and e are the along-line positions of the point and the far end; true when p lies within
  // 1e-12 of x1..e, with off the signed offset across.
  const double p = RotX(px, py, x1, y1, a);
  const double e = RotX(x2, y2, x1, y1, a);
  off = RotY(px, py, x1, y1, a) - y1;
  return x1 - kAngleTol <= p && p <= e + kAngleTol;
}

int LineCross(double x1, double y1, double x2, double y2, double x3, double y3, double x4, double y4,
              double& x, double& y) {
  const bool v1 = std::fabs(x1 - x2) <= kTol;
  const bool v2 = std::fabs(x3 - x4) <= kTol;
  // Two near-vertical lines count as parallel even when they overlap. Example: (0,0)-(2,2) against
  // (0,2)-(2,0) gives m1 1, m2 -1, x 1, y 1, inside both, so 1.
  if (v1 && v2) return 0;
  if (!v1) {
    const double m1 = (y2 - y1) / (x2 - x1);
    if (v2) {
      x = x3;
      y = m1 * (x - x1) + y1;
    } else {
      const double m2 = (y4 - y3) / (x4 - x3);
      if (std::fabs(m1 - m2) <= kTol) return 0;
      x = (-m2 * x3 + y3 - (-m1 * x1 + y1)) / (m1 - m2);
      y = m1 * x + (-m1 * x1 + y1);
    }
  } else {
    const double m2 = (y4 - y3) / (x4 - x3);
    x = x1;
    y = m2 * (x1 - x3) + y3;
  }
  double off = 0;
  return SegmentProject(x1, y1, x2, y2, x, y, off) && SegmentProject(x3, y3, x4, y4, x, y, off) ? 1 : 2;
}

int LineCircleCross(double lx1, double ly1, double lx2, double ly2, double cx, double cy, double r,
                    double& x1, double& y1, double& x2, double& y2) {
  const double th = GetAngle(lx2 - lx1, ly2 - ly1);
  // d is the line's signed distance from the centre, o half the chord. Example: y = 3 against r 5
  // at the origin gives d 3, o 4, points (4, 3) and (-4, 3); when m rounds to 0 both outputs are
  // the tangent point.
  const double d = RotY(lx1, ly1, cx, cy, -th) - cy;
  const double m = Round12(r * r - d * d);
  if (m < 0) return 0;
  int n = 2;
  double o = 0;
  if (std::fabs(m) <= kAngleTol) {
    n = 1;
  } else {
    o = std::sqrt(r * r - d * d);
  }
  const double c = std::cos(th);
  const double s = std::sin(th);
  x1 = cx + o * c - d * s;
  y1 = cy + o * s + d * c;
  x2 = cx - o * c - d * s;
  y2 = cy - o * s + d * c;
  return n;
}

int CircleCross(double cx1, double cy1, double r1, double cx2, double cy2, double r2,
                double& x1, double& y1, double& x2, double& y2) {
  if (std::fabs(cx1 - cx2) < kAngleTol && std::fabs(cy1 - cy2) < kAngleTol) return 0;
  const double d = GetDist(cx1, cy1, cx2, cy2);
  const double t = Round12(r1 + r2 - d);
  const double u = Round12(std::fabs(r1 - r2) - d);
  // t below 0 means apart, u above 0 one inside the other; either exactly 0 after rounding is a
  // tangent, one point.
  if (t < 0 || u > 0) return 0;
  const int n = (t == 0 || u == 0) ? 1 : 2;

  // Half chord from Heron's formula for the triangle of the two centres and
  // a crossing point.
  const double s = (r1 + r2 + d) / 2;
  const double area2 = std::max(Round12(s * (s - r1) * (s - r2) * (s - d)), 0.0);
  // o is the triangle's height over the line of centres; the foot, measured from centre 2 towards
  // centre 1, is whichever of d ∓ v lies nearer distance r2. Example: r1 = r2 = 5, d = 6 gives o
  // 4, v 3, foot 3.
  const double o = 2 * std::sqrt(area2) / d;
  const double v = std::sqrt(std::fabs(Round12(r1 * r1 - o * o)));
  const double near_foot = d - v;
  const double far_foot = d + v;
  const double foot = std::fabs(std::hypot(near_foot, o) - r2) <= std::fabs(std::hypot(far_foot, o) - r2)
                          ? near_foot
                          : far_foot;
  const double a = GetAngle(cx1 - cx2, cy1 - cy2);
  RotPoint(x1, y1, foot, o, 0, 0, a);
  RotPoint(x2, y2, foot, -o, 0, 0, a);
  x1 += cx2;
  y1 += cy2;
  x2 += cx2;
  y2 += cy2;
  return n;
}

int LineEllipseCross(double lx1, double ly1, double lx2, double ly2, double cx, double cy, double r, double f,
                     double tilt, double& x1, double& y1, double& x2, double& y2) {
  // A flatness of 0 is a collapsed ellipse: the scaling below would divide
  // by it.
  if (r < kTol || std::fabs(f) < kTol) {
    x1 = lx1;
    y1 = ly1;
    x2 = lx2;
    y2 = ly2;
    return 0;
  }
  double ax = 0;
  double ay = 0;
  double bx = 0;
  double by = 0;
  RotPoint(ax, ay, lx1 - cx, ly1 - cy, 0, 0, -tilt);
  RotPoint(bx, by, lx2 - cx, ly2 - cy, 0, 0, -tilt);
  // Turning by minus tilt and dividing y by f maps the ellipse onto a circle of radius r; the
  // crossings are mapped back by the inverse steps.
  const int n = LineCircleCross(ax, ay / f, bx, by / f, 0, 0, r, x1, y1, x2, y2);
  RotPoint(x1, y1, x1, y1 * f, 0, 0, tilt);
  RotPoint(x2, y2, x2, y2 * f, 0, 0, tilt);
  x1 += cx;
  y1 += cy;
  x2 += cx;
  y2 += cy;
  return n;
}

bool PtInPolygon(double px, double py, std::span<const TVec> pts) {
  const TVec p = VecMake(px, py);
  // Each edge adds the angle it subtends at the point, signed by turn direction; only a winding
  // round the point sums to about ±360, and a point on an edge gives false.
  double sum = 0;
  for (size_t i = 1; i < pts.size(); ++i) {
    const TVec a = pts[i - 1];
    const TVec b = pts[i];
    if (PtOnSegment(p, a, b) != 0) return false;
    const TVec u = VecSub(p, a);
    const TVec v = VecSub(p, b);
    double angle = VecBetweenDeg(VecSub(a, p), VecSub(b, p));
    if (std::fabs(angle - 180) <= kTol) angle = 0;
    sum += IsLeftTurn(u, v) ? angle : -angle;
  }
  return std::fabs(std::fabs(sum) - 360) <= 1e-4;
}
