/*
 * Carries block-definition geometry through one instance's placement. AffineMap applies the linear
 * part and the translation, then divides by d, and every shape routine builds on it. AffineArc
 * rebuilds the image ellipse from its placed major-axis and conjugate points and maps arc ends to
 * parameters of the new ellipse. AffineTen turns special markers, and AffineMoji and
 * AffineSunpoMoji measure text sizes along the placed base line, then round them with RoundSize
 * and PlacedSize.
 */
#include "model/affine.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "formats/jww/jww_records.h"
#include "foundation/curves.h"
#include "foundation/sjis.h"

namespace {

// Tolerance on the linear coefficients when a placement is judged identity or uniform.
constexpr double kIdentityTol = 1e-14;
// Smallest size a placed text keeps.
constexpr double kMinSize = 0.0001;

// fmod keeps the sign, so a negative remainder is lifted by one turn: -pi/2 gives 3pi/2.
double NormRad(double a) {
  a = std::fmod(a, kTwoPi);
  return a < 0 ? a + kTwoPi : a;
}

// The ellipse parameter whose placed point lies farthest from the placed
// centre, in [0, pi). With u and w the placed half axes, the squared
// distance is |u|^2 cos^2 t + |w|^2 sin^2 t + 2 u.w sin t cos t, largest at
// 2t = atan2(2 u.w, |u|^2 - |w|^2).
double MajorAxisParameter(const TArcShape& a, const TBlkPlacement& p) {
  const double ch = std::cos(a.tilt);
  const double sh = std::sin(a.tilt);
  // ax and ay are the definition ellipse's tilted half axes; u and w below are their placed
  // images.
  const TVec ax{a.r * ch, a.r * sh};
  const TVec ay{-a.r * a.f * sh, a.r * a.f * ch};
  const double ux = p.a11 * ax.x + p.a12 * ax.y;
  const double uy = p.a21 * ax.x + p.a22 * ax.y;
  const double wx = p.a11 * ay.x + p.a12 * ay.y;
  const double wy = p.a21 * ay.x + p.a22 * ay.y;
  const double t = 0.5 * std::atan2(2 * (ux * wx + uy * wy), (ux * ux + uy * uy) - (wx * wx + wy * wy));
  // Halving atan2 gives (-pi/2, pi/2], and adding pi to negatives folds it into [0, pi). For
  // example, scaling x by 2 with tilt 0 gives u.w = 0 and |u| > |w|, so t = 0.
  return t < 0 ? t + kPi : t;
}

}  // namespace

bool IsIdentityPlacement(const TBlkPlacement& p) {
  return std::fabs(p.a11 - 1) <= kIdentityTol && std::fabs(p.a12) <= kIdentityTol && std::fabs(p.a21) <= kIdentityTol &&
         std::fabs(p.a22 - 1) <= kIdentityTol;
}

TVec AffineMap(const TBlkPlacement& p, double x, double y, double d) {
  return {(p.tx + p.a11 * x + p.a12 * y) / d, (p.ty + p.a21 * x + p.a22 * y) / d};
}

void AffinePt(double& x1, double& y1, double& x2, double& y2, double d, const TBlkPlacement& p) {
  const TVec a = AffineMap(p, x1, y1, d);
  const TVec b = AffineMap(p, x2, y2, d);
  x1 = a.x;
  y1 = a.y;
  x2 = b.x;
  y2 = b.y;
}

TArcShape AffineArc(const TArcShape& a, bool full, const TBlkPlacement& p) {
  const TVec c = AffineMap(p, a.cx, a.cy);
  const double ch = std::cos(a.tilt);
  const double sh = std::sin(a.tilt);
  // The placed point of parameter t, given cos t and sin t.
  const auto placed = [&](double ct, double st) {
    const double x = a.r * ct;
    const double y = a.r * a.f * st;
    return AffineMap(p, a.cx + x * ch - y * sh, a.cy + x * sh + y * ch);
  };
  // Equal absolute diagonal terms with no off-diagonal terms scale both axes alike, mirrors
  // included, so the definition axes stay the placed axes.
  const bool uniform = std::fabs(std::fabs(p.a11) - std::fabs(p.a22)) <= kIdentityTol &&
                       std::fabs(p.a12) <= kIdentityTol && std::fabs(p.a21) <= kIdentityTol;
  TVec major;
  TVec conjugate;
  if (uniform) {
    major = placed(1, 0);
    conjugate = placed(0, 1);
  } else {
    const double t = MajorAxisParameter(a, p);
    const double ct = std::cos(t);
    const double st = std::sin(t);
    major = placed(ct, st);
    // At the farthest point the conjugate direction, parameter t + pi/2, is perpendicular, so this
    // is the end of the minor axis.
    conjugate = placed(-st, ct);
  }

  TArcShape out;
  out.cx = c.x;
  out.cy = c.y;
  out.r = GetDist(c.x, c.y, major.x, major.y);
  out.tilt = GetAngle(major.x - c.x, major.y - c.y);
  const double cn = std::cos(out.tilt);
  const double sn = std::sin(out.tilt);
  // An offset from the new centre in the new ellipse's own frame.
  const auto unturn = [&](const TVec& m) {
    const double x = m.x - c.x;
    const double y = m.y - c.y;
    return TVec{x * cn + y * sn, -x * sn + y * cn};
  };
  const TVec q = unturn(conjugate);
  // A point (x, y) of the ellipse in its own frame satisfies f = |y| / sqrt(r^2 - x^2). The fabs
  // absorbs rounding below zero, and the 1e-12 floor avoids division by zero when the conjugate
  // falls on the major axis.
  out.f = std::fabs(q.y) / std::max(std::sqrt(std::fabs(out.r * out.r - q.x * q.x)), 1e-12);

  if (full) {
    out.start = a.start;
    out.sweep = a.sweep;
    return out;
  }
  // Ellipse parameter of a placed point in the new ellipse; a collapsed
  // ellipse (flatness 0) has its points on the major axis.
  const auto parameter = [&](double t) {
    const TVec v = unturn(placed(std::cos(t), std::sin(t)));
    // Dividing y by f undoes the flattening, giving the s with (r cos s, r f sin s).
    return GetAngle(v.x, out.f > 0 ? v.y / out.f : v.y);
  };
  // a1 and a2 are the lower and upper ends, so a negative sweep is handled as its positive span.
  const double a1 = a.sweep >= 0 ? a.start : a.start + a.sweep;
  const double a2 = a.sweep >= 0 ? a.start + a.sweep : a.start;
  double s1 = parameter(a1);
  double s2 = parameter(a2);
  const double sm = parameter(a.start + a.sweep / 2);
  // A mirrored arc runs the other way round: its middle then lies on the
  // far side of s1 -> s2.
  if (NormRad(s2 - s1) < NormRad(sm - s1)) std::swap(s1, s2);
  out.start = s1;
  out.sweep = s2 - s1 < 0 ? s2 - s1 + kTwoPi : s2 - s1;
  return out;
}

TTenShape AffineTen(const TTenShape& t, int style, double d, const TBlkPlacement& p) {
  TTenShape out;
  const TVec m = AffineMap(p, t.x, t.y, d);
  out.x = m.x;
  out.y = m.y;
  if (style == kMarkerStyle) {
    const TVec e = AffineMap(p, t.x + 10, t.y, d);
    // A point 10 units along the definition x axis gives the placed x direction, which is added to
    // the marker angle, plus pi when x is mirrored. For example, a quarter-turn placement adds
    // pi/2.
    out.angle = t.angle + GetAngle(e.x - m.x, e.y - m.y) + (p.a11 < 0 ? kPi : 0);
    out.scale = t.scale;
    out.code = t.code;
  }
  return out;
}

double RoundSize(double v) { return RoundDigit(v, 4, 2); }

double PlacedSize(double v) { return std::max(RoundSize(v), kMinSize); }

TMojiAffine AffineMoji(const TMojiShape& m, double d, const TBlkPlacement& p) {
  TMojiAffine out;
  TMojiShape& s = out.shape;
  const TVec a = AffineMap(p, m.x1, m.y1, d);
  const TVec b = AffineMap(p, m.x2, m.y2, d);
  s.x1 = a.x;
  s.y1 = a.y;
  s.x2 = b.x;
  s.y2 = b.y;
  s.kind = m.kind;
  // Without turn, scale or mirror, the sizes are only divided by d and the kind is kept whole.
  if (IsIdentityPlacement(p)) {
    out.sizeX = m.sizeX / d;
    out.sizeY = m.sizeY / d;
    out.spacing = m.spacing / d;
  } else {
    // The character width and spacing are carried along the definition base line and the height
    // perpendicular to it, all from its start. The placed distances then give the new sizes.
    const double c = GetAngle(m.x2 - m.x1, m.y2 - m.y1);
    const double cs = std::cos(c);
    const double sn = std::sin(c);
    const TVec w = AffineMap(p, m.x1 + m.sizeX * cs, m.y1 + m.sizeX * sn, d);
    const TVec g = AffineMap(p, m.x1 + m.spacing * cs, m.y1 + m.spacing * sn, d);
    const TVec h = AffineMap(p, m.x1 - m.sizeY * sn, m.y1 + m.sizeY * cs, d);
    out.sizeX = GetDist(a.x, a.y, w.x, w.y) / d;
    out.spacing = GetDist(a.x, a.y, g.x, g.y) / d;
    out.sizeY = PtLineDist(a.x, a.y, b.x, b.y, h.x, h.y) / d;
    if (p.a11 * p.a22 < 0) {
      std::swap(s.x1, s.x2);
      std::swap(s.y1, s.y2);
    }
    // Integer division keeps the thousands: 2015 becomes 2000.
    s.kind = m.kind / 1000 * 1000;
  }
  // Only the shape gets rounded values: sizes are at least 0.0001, while spacing is only rounded.
  // The fields of out keep the unrounded measures.
  s.sizeX = PlacedSize(out.sizeX);
  s.sizeY = PlacedSize(out.sizeY);
  s.spacing = RoundSize(out.spacing);
  return out;
}

TMojiAffine AffineSunpoMoji(const TMojiShape& m, std::u16string_view text, double d, const TBlkPlacement& p) {
  TMojiAffine out = AffineMoji(m, d, p);
  if (IsIdentityPlacement(p)) return out;
  TMojiShape& s = out.shape;
  // Half the text's width, measured with the rounded placed sizes. For example, midpoint (10, 0),
  // direction 0 and half width 4 give the ends (6, 0) and (14, 0).
  const double w = SjisTextWidth(text, s.sizeX, s.spacing) / 2;
  const double phi = GetAngle(s.x2 - s.x1, s.y2 - s.y1);
  const double mx = (s.x1 + s.x2) / 2;
  const double my = (s.y1 + s.y2) / 2;
  s.x1 = mx - w * std::cos(phi);
  s.y1 = my - w * std::sin(phi);
  s.x2 = mx + w * std::cos(phi);
  s.y2 = my + w * std::sin(phi);
  return out;
}
