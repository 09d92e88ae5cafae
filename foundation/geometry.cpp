/*
 * Plane geometry on doubles: rotation about a centre, angles brought into [0, 2pi) or [0, 360),
 * point comparisons with fixed tolerances, decimal rounding, rectangle base points, the circle
 * through three points, elliptic arc ends and small vector tests. Angles are in radians except
 * where a name ends in Deg, and degrees go through DegToRad. Circle3Pt, EllipseArcPoints and the
 * base-point functions are built on RotPoint and GetAngle, and the tolerances below decide the
 * degenerate cases.
 */
#include "foundation/geometry.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace {

// kZeroTol separates zero vectors and equal points, kAngleTol handles angle comparisons and zero
// lengths, and kTol handles collinear, vertical and parallel cases.
constexpr double kZeroTol = 1e-14;
constexpr double kAngleTol = 1e-12;
constexpr double kTol = 1e-10;

// Offset of a base point from the bottom-left corner of a w x h rectangle.
void BasePtOffset(int kind, double w, double h, double& dx, double& dy) {
  if (kind < 0 || kind > 8) kind = 0;
  // kind % 3 picks the column (left, centre, right) and kind / 3 the row; kind 5 with w 4, h 2
  // gives dx 4, dy 1, the middle of the right edge.
  dx = (kind % 3) * w / 2;
  dy = (kind / 3) * h / 2;
}

}  // namespace

bool IsValidReal(double x) { return std::isfinite(x); }

// Mode 0 truncates the magnitude, mode 1 pushes it up to the next step (1.21 at 1 digit gives
// 1.3), and any other mode rounds half away from zero (1.25 gives 1.3). Digits outside 1..9 round
// to whole numbers, and the sign is put back at the end.
double RoundDigit(double value, int digits, int mode) {
  static constexpr double kFactor[] = {1, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9};
  const double f = (digits >= 1 && digits <= 9) ? kFactor[digits] : 1;
  double c = std::fabs(value) * f;
  if (mode == 1) {
    c += 0.9999999999;
  } else if (mode != 0) {
    c += 0.5;
  }
  const double e = std::trunc(c) / f;
  return value < 0 ? -e : e;
}

void SwapReal(double& a, double& b) { std::swap(a, b); }

double RotX(double x, double y, double cx, double cy, double ang) {
  // Counter-clockwise turn by ang radians about (cx, cy).
  return cx + (x - cx) * std::cos(ang) - (y - cy) * std::sin(ang);
}

double RotY(double x, double y, double cx, double cy, double ang) {
  return cy + (x - cx) * std::sin(ang) + (y - cy) * std::cos(ang);
}

void RotPoint(double& ox, double& oy, double x, double y, double cx, double cy, double ang) {
  const double nx = RotX(x, y, cx, cy, ang);
  const double ny = RotY(x, y, cx, cy, ang);
  ox = nx;
  oy = ny;
}

void RotPointDeg(double& ox, double& oy, double x, double y, double cx, double cy, double angDeg) {
  RotPoint(ox, oy, x, y, cx, cy, DegToRad(angDeg));
}

double GetAngle(double dx, double dy) {
  if (std::fabs(dx) < kZeroTol && std::fabs(dy) < kZeroTol) return 0;
  const double a = std::atan2(dy, dx);
  // atan2 gives (-pi, pi], so negative angles are lifted by kTwoPi: (0, -1) gives 3pi/2.
  return a < 0 ? a + kTwoPi : a;
}

double NormAngleDeg(double a) {
  // Stepping by 360 alone would take forever on a huge (or infinite) value
  // read from a damaged file; fmod brings it near first.
  if (std::fabs(a) >= 720) a = std::fmod(a, 360.0);
  while (a < 0) a += 360;
  while (a >= 360) a -= 360;
  // A result within kTol of 0 or 360 becomes 0, so 359.99999999999 reads as 0.
  if (std::fabs(a) <= kTol || std::fabs(std::fabs(a) - 360) <= kTol) a = 0;
  return a;
}

// Radians. The arc is turned so its sweep is positive, and the difference from the start is
// wrapped once: start 5.5, sweep 1.5, ang 0.5 gives d = -5 + 2pi = 1.28, inside.
bool InArcAngle(double ang, double start, double sweep) {
  if (sweep < 0) {
    start += sweep;
    sweep = -sweep;
  }
  if (std::fabs(start) <= kAngleTol) {
    start = 0;
  } else if (start < 0) {
    start += kTwoPi;
  }
  double d = ang - start;
  if (std::fabs(d) <= kAngleTol) {
    d = 0;
  } else if (d < 0) {
    d += kTwoPi;
  }
  return d <= sweep + kAngleTol;
}

double GetDist(double x1, double y1, double x2, double y2) {
  const double dx = x2 - x1;
  const double dy = y2 - y1;
  return std::sqrt(dx * dx + dy * dy);
}

// Compares each coordinate on its own (a square box), not the distance.
bool SamePoint(double x1, double y1, double x2, double y2) {
  return std::fabs(x2 - x1) <= kZeroTol && std::fabs(y2 - y1) <= kZeroTol;
}

// Digits 0 and 1 give 1 and 0.1, digits 2..9 and 11..14 give 10^-digits (3 gives 0.001), and
// anything else gives 1e-10.
bool SamePointTol(int digits, double x1, double y1, double x2, double y2) {
  double tol = 1e-10;
  if (digits == 0) {
    tol = 1;
  } else if (digits == 1) {
    tol = 0.1;
  } else if ((digits >= 2 && digits <= 9) || (digits >= 11 && digits <= 14)) {
    tol = std::pow(10.0, -digits);
  }
  return std::fabs(x2 - x1) <= tol && std::fabs(y2 - y1) <= tol;
}

// The rectangle is turned by angDeg about its base point, so the unturned corner (x - dx, y - dy)
// is turned about (x, y). Kind 4, w = h = 2, base (0, 0), 90 degrees gives about (1, -1).
void BasePtToOrigin(int kind, double x, double y, double w, double h, double angDeg, double& ox, double& oy) {
  double dx = 0;
  double dy = 0;
  BasePtOffset(kind, w, h, dx, dy);
  RotPointDeg(ox, oy, x - dx, y - dy, x, y, angDeg);
}

void BasePtConvert(int fromKind, int toKind, double x, double y, double w, double h, double angDeg,
                   double& ox, double& oy) {
  if (fromKind == toKind) {
    ox = x;
    oy = y;
    return;
  }
  // Goes through the bottom-left corner, then adds the target offset turned by the same angle.
  double x0 = 0;
  double y0 = 0;
  BasePtToOrigin(fromKind, x, y, w, h, angDeg, x0, y0);
  double dx = 0;
  double dy = 0;
  BasePtOffset(toKind, w, h, dx, dy);
  RotPointDeg(dx, dy, dx, dy, 0, 0, angDeg);
  ox = x0 + dx;
  oy = y0 + dy;
}

int Circle3Pt(double x1, double y1, double x2, double y2, double x3, double y3,
              double& cx, double& cy, double& r, double& sa, double& ea, bool& first) {
  cx = cy = r = sa = ea = 0;
  first = false;

  double rx = 0;
  double ry = 0;
  // Turning p3 about p1 so that p1->p2 lies horizontal makes collinear points show as ry equal to
  // y1.
  RotPoint(rx, ry, x3, y3, x1, y1, -GetAngle(x2 - x1, y2 - y1));
  if (std::fabs(ry - y1) < kTol) return 0;

  // The centre solves the two perpendicular-bisector equations by Cramer's rule. k1 and k3 are
  // differences of squared distances from the origin, and d1 and d2 are the same determinant with
  // opposite signs.
  const double k1 = x2 * x2 + y2 * y2 - x1 * x1 - y1 * y1;
  const double k3 = x2 * x2 + y2 * y2 - x3 * x3 - y3 * y3;
  const double d1 = (x3 - x2) * (y1 - y2) - (y3 - y2) * (x1 - x2);
  if (std::fabs(d1) < kTol) return 0;
  cy = ((x3 - x2) * (-0.5) * k1 - (x1 - x2) * (-0.5) * k3) / d1;
  const double d2 = (x1 - x2) * (y3 - y2) - (y1 - y2) * (x3 - x2);
  if (std::fabs(d2) < kTol) {
    cy = 0;
    return 0;
  }
  cx = ((y3 - y2) * (-0.5) * k1 - (y1 - y2) * (-0.5) * k3) / d2;

  r = GetDist(cx, cy, x1, y1);
  if (r < kTol) {
    cx = cy = r = 0;
    return 0;
  }

  const double a1 = GetAngle(x1 - cx, y1 - cy);
  const double a2 = GetAngle(x2 - cx, y2 - cy);
  const double a3 = GetAngle(x3 - cx, y3 - cy);
  // If p2's angle lies between p1's and p3's, the counter-clockwise arc runs lo to hi; otherwise
  // it runs hi to lo across angle 0. For (1,0), (0,1), (-1,0) this gives sa 0, ea pi, first true.
  double lo = a1;
  double hi = a3;
  bool f = true;
  if (a1 > a3) {
    std::swap(lo, hi);
    f = false;
  }
  if (lo <= a2 && a2 <= hi) {
    sa = lo;
    ea = hi;
    first = f;
  } else {
    sa = hi;
    ea = lo;
    first = !f;
  }
  return 1;
}

void EllipsePoint(double cx, double cy, double r, double ratio, double tilt, double t, double& x, double& y) {
  RotPoint(x, y, r * std::cos(t), r * ratio * std::sin(t), 0, 0, tilt);
  x += cx;
  y += cy;
}

namespace {

// Crossing of the infinite lines through (ax1, ay1)-(ax2, ay2) and
// (bx1, by1)-(bx2, by2); false when they are parallel.
bool InfiniteLineCross(double ax1, double ay1, double ax2, double ay2, double bx1, double by1, double bx2,
                       double by2, double& x, double& y) {
  // Vertical lines have no slope and are solved by their x. Slopes within kTol of each other count
  // as parallel.
  const bool av = std::fabs(ax2 - ax1) <= kTol;
  const bool bv = std::fabs(bx2 - bx1) <= kTol;
  if (av && bv) return false;
  if (av) {
    x = ax1;
    y = by1 + (by2 - by1) / (bx2 - bx1) * (x - bx1);
    return true;
  }
  const double ma = (ay2 - ay1) / (ax2 - ax1);
  if (bv) {
    x = bx1;
    y = ay1 + ma * (x - ax1);
    return true;
  }
  const double mb = (by2 - by1) / (bx2 - bx1);
  if (std::fabs(ma - mb) <= kTol) return false;
  x = ((by1 - mb * bx1) - (ay1 - ma * ax1)) / (ma - mb);
  y = ay1 + ma * (x - ax1);
  return true;
}

}  // namespace

void EllipseArcPoints(double cx, double cy, double r, double ratio, double sa, double da, double tilt,
                      double& sx, double& sy, double& ex, double& ey, double& tx, double& ty) {
  const double e = sa + da;
  EllipsePoint(cx, cy, r, ratio, tilt, sa, sx, sy);
  EllipsePoint(cx, cy, r, ratio, tilt, e, ex, ey);

  // In the untilted frame, the tangent at t is the point at t + pi/2 (t - pi/2 at the end, the
  // same line). When the tangents are parallel, as with a sweep of pi, the corner falls back to
  // the centre.
  const double p1x = r * std::cos(sa);
  const double p1y = r * ratio * std::sin(sa);
  const double d1x = r * std::cos(sa + kPi / 2);
  const double d1y = r * ratio * std::sin(sa + kPi / 2);
  const double p2x = r * std::cos(e);
  const double p2y = r * ratio * std::sin(e);
  const double d2x = r * std::cos(e - kPi / 2);
  const double d2y = r * ratio * std::sin(e - kPi / 2);
  double lx = 0;
  double ly = 0;
  if (!InfiniteLineCross(p1x, p1y, p1x + d1x, p1y + d1y, p2x, p2y, p2x + d2x, p2y + d2y, lx, ly)) {
    lx = 0;
    ly = 0;
  }
  RotPoint(tx, ty, lx, ly, 0, 0, tilt);
  tx += cx;
  ty += cy;
}

TTurnSteps::TTurnSteps(double start, double step)
    : c_(std::cos(start)), s_(std::sin(start)), stepC_(std::cos(step)), stepS_(std::sin(step)) {}

// The new cosine goes to a temporary because the sine update still needs the old c_.
void TTurnSteps::Next() {
  const double c = c_ * stepC_ - s_ * stepS_;
  s_ = s_ * stepC_ + c_ * stepS_;
  c_ = c;
}

TVec VecMake(double x, double y) { return {x, y}; }
TVec VecSub(TVec u, TVec v) { return {u.x - v.x, u.y - v.y}; }
TVec VecScale(double k, TVec u) { return {k * u.x, k * u.y}; }
TVec VecFromTo(double x1, double y1, double x2, double y2) { return {x2 - x1, y2 - y1}; }
double VecAngleDeg(TVec u) { return RadToDeg(GetAngle(u.x, u.y)); }

double VecBetween(TVec u, TVec v) {
  const double lengths = std::hypot(u.x, u.y) * std::hypot(v.x, v.y);
  // Zero or NaN lengths give 0. The clamp keeps rounding from pushing acos outside [-1, 1].
  if (!(lengths > kAngleTol)) return 0;
  return std::acos(std::clamp((u.x * v.x + u.y * v.y) / lengths, -1.0, 1.0));
}

double VecBetweenDeg(TVec u, TVec v) { return RadToDeg(VecBetween(u, v)); }

// t is the position of p along a->b. On a slanted segment p is on the line when both axes give the
// same t: a (0,0), b (2,2), p (1,1) gives t 0.5 on both, so 2. A segment of zero length gives 0.
int PtOnSegment(TVec p, TVec a, TVec b) {
  const TVec d = VecSub(b, a);
  const TVec e = VecSub(p, a);
  if (std::fabs(d.x) <= kTol && std::fabs(d.y) <= kTol) return 0;
  double t = 0;
  bool on_line = false;
  if (std::fabs(d.x) <= kTol) {
    on_line = std::fabs(e.x) <= kTol;
    t = e.y / d.y;
  } else if (std::fabs(d.y) <= kTol) {
    on_line = std::fabs(e.y) <= kTol;
    t = e.x / d.x;
  } else {
    t = e.x / d.x;
    on_line = std::fabs(t - e.y / d.y) < kTol;
  }
  if (!on_line) return 0;
  if (std::fabs(t) <= kTol) return 1;
  if (std::fabs(t - 1) <= kTol) return 3;
  if (t >= 0 && t <= 1) return 2;
  return 0;
}

bool IsLeftTurn(TVec u, TVec v) {
  // Compares the direction of a - p with that of a - b, wrapped into [0, 360). a (0,0), b (1,0), p
  // (0,1) gives 270 - 180 = 90, so left. Collinear cases count as left.
  double x = VecAngleDeg(VecScale(-1, u)) - VecAngleDeg(VecSub(v, u));
  if (x < 0) x += 360;
  return x >= 0 && x <= 180;
}

double TriangleArea(double x1, double y1, double x2, double y2, double x3, double y3) {
  // Shoelace formula with its absolute value, so the order of the points does not matter: (0,0),
  // (1,0), (0,1) gives 0.5.
  return std::fabs((x2 * y1 - x1 * y2) + (x3 * y2 - x2 * y3) + (x1 * y3 - x3 * y1)) / 2;
}
