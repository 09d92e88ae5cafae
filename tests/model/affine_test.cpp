// Geometry through block placements: ellipse arcs, point markers, texts and
// recomputed dimension texts.
#include "model/affine.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "foundation/geometry.h"
#include "model/sunpo_text.h"

namespace {

// Absolute tolerance for coordinates and angles that an exact transform should reproduce.
constexpr double kEps = 1e-9;

// Scaling about the origin, with no rotation or translation.
TBlkPlacement Scale(double sx, double sy) { return {0, 0, sx, 0, 0, sy}; }
// Scale, then rotation by deg, then translation, as a block placement composes them.
TBlkPlacement Place(double tx, double ty, double sx, double sy, double deg) {
  // Builds the matrix rotation(deg) times diag(sx, sy). At 90 degrees the cosine is only near
  // zero, which is one reason the comparisons below use tolerances.
  const double c = std::cos(deg * kPi / 180);
  const double s = std::sin(deg * kPi / 180);
  return {tx, ty, sx * c, -sy * s, sx * s, sy * c};
}

// Samples the ellipse of a at parameter t; the tests compare such samples before and after a
// placement.
TVec Point(const TArcShape& a, double t) {
  TVec p;
  EllipsePoint(a.cx, a.cy, a.r, a.f, a.tilt, t, p.x, p.y);
  return p;
}

// Where the placed point q lies on ellipse a: its parameter, and how far
// from the curve it is (0 on the curve) as (u/r)^2 + (v/(r f))^2 - 1.
double OffCurve(const TArcShape& a, TVec q) {
  const double dx = q.x - a.cx;
  const double dy = q.y - a.cy;
  // Rotating by -tilt brings the offset into the ellipse's own axes, where u runs along the radius
  // r and v along r f.
  const double u = dx * std::cos(-a.tilt) - dy * std::sin(-a.tilt);
  const double v = dx * std::sin(-a.tilt) + dy * std::cos(-a.tilt);
  return (u / a.r) * (u / a.r) + (v / (a.r * a.f)) * (v / (a.r * a.f)) - 1;
}

// Both coordinates must lie within eps; looser values are passed where points are recomputed from
// a placed ellipse.
void ExpectNear(TVec a, TVec b, double eps = kEps) {
  EXPECT_NEAR(a.x, b.x, eps);
  EXPECT_NEAR(a.y, b.y, eps);
}

TEST(AffineArc, CircleScaledTwoInXBecomesAnEllipseOfHalfFlatness) {
  const TArcShape c{5, 5, 10, 1, 0, kTwoPi, 0};
  // Scaling x by 2 makes the x radius 20 while y stays 10, so r becomes the larger 20 and f = 10 /
  // 20 = 0.5; the centre (5, 5) moves to (10, 5).
  const TArcShape e = AffineArc(c, true, Scale(2, 1));
  EXPECT_NEAR(e.cx, 10, kEps);
  EXPECT_NEAR(e.cy, 5, kEps);
  EXPECT_NEAR(e.r, 20, kEps);
  EXPECT_NEAR(e.f, 0.5, kEps);
  // Tilt is compared through its sine, so 0 and pi, which give the same axis, both pass.
  EXPECT_NEAR(std::sin(e.tilt), 0, kEps);
  EXPECT_EQ(e.start, 0);
  EXPECT_EQ(e.sweep, kTwoPi);
}

TEST(AffineArc, RotationWithEqualScalesKeepsRadiusAndFlatnessAndTurnsTheTilt) {
  const TArcShape a{1, 2, 4, 0.5, 0.2, 1.0, 0.3};
  const TArcShape e = AffineArc(a, false, Place(10, 0, 1, 1, 45));
  EXPECT_NEAR(e.r, 4, kEps);
  EXPECT_NEAR(e.f, 0.5, kEps);
  // An ellipse's tilt is only fixed modulo pi, so the remainder by pi compares it with 0.3 + pi/4
  // whatever the half turn.
  EXPECT_NEAR(std::remainder(e.tilt - (0.3 + kPi / 4), kPi), 0, kEps);
  EXPECT_NEAR(e.sweep, 1.0, kEps);
}

TEST(AffineArc, MirroredArcKeepsAPositiveSweepWithItsEndsExchanged) {
  const TArcShape a{0, 0, 10, 1, 10 * kPi / 180, 60 * kPi / 180, 0};
  const TBlkPlacement m = Scale(-1, 1);
  // A mirror reverses direction along the curve, so the placed arc starts at the image of the old
  // end while its sweep stays positive.
  const TArcShape e = AffineArc(a, false, m);
  EXPECT_NEAR(e.r, 10, kEps);
  EXPECT_NEAR(e.sweep, a.sweep, kEps);
  const TVec s = Point(a, a.start);
  const TVec t = Point(a, a.start + a.sweep);
  ExpectNear(Point(e, e.start), AffineMap(m, t.x, t.y));
  ExpectNear(Point(e, e.start + e.sweep), AffineMap(m, s.x, s.y));
}

// A non-uniform scale of a tilted ellipse tilts and reshapes it: every
// placed point of the source lies on the new ellipse, whose major radius is
// the farthest of them, and the arc runs between the placed ends through
// the placed middle.
TEST(AffineArc, TiltedEllipseUnderNonUniformPlacementsIsTheTrueImage) {
  const struct {
    const char* name;
    TBlkPlacement p;
  } cases[] = {
      {"scale 2,1", Scale(2, 1)},
      {"scale 1,3 rotated 30", Place(5, -7, 1, 3, 30)},
      {"mirrored, scale 0.5,2, rotated 200", Place(0, 0, -0.5, 2, 200)},
      {"sheared (nested)", {3, 4, 1.2, 0.7, -0.4, 0.9}},
  };
  // A tilted, flattened partial arc, so every placement changes both its tilt and its shape.
  const TArcShape a{3, -2, 8, 0.4, 5.5, 2.1, 0.7};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const TArcShape e = AffineArc(a, false, c.p);
    double farthest = 0;
    // Every whole degree of the source ellipse, not only the arc, is placed and must lie on the
    // new curve to 1e-9 in the implicit measure.
    for (int k = 0; k < 360; ++k) {
      const TVec q0 = Point(a, k * kPi / 180);
      const TVec q = AffineMap(c.p, q0.x, q0.y);
      EXPECT_NEAR(OffCurve(e, q), 0, 1e-9);
      farthest = std::max(farthest, GetDist(e.cx, e.cy, q.x, q.y));
    }
    // Samples at 1-degree steps only approach the true major radius, hence the looser 1e-3.
    EXPECT_NEAR(e.r, farthest, 1e-3);
    EXPECT_LE(e.f, 1 + kEps);
    EXPECT_GT(e.sweep, 0);
    const TVec s = Point(a, a.start);
    const TVec t = Point(a, a.start + a.sweep);
    const TVec m = Point(a, a.start + a.sweep / 2);
    const TVec ps = AffineMap(c.p, s.x, s.y);
    const TVec pt = AffineMap(c.p, t.x, t.y);
    // A negative determinant means the placement mirrors, which exchanges the placed end that the
    // arc starts from.
    const bool mirrored = c.p.a11 * c.p.a22 - c.p.a12 * c.p.a21 < 0;
    ExpectNear(Point(e, e.start), mirrored ? pt : ps, 1e-7);
    ExpectNear(Point(e, e.start + e.sweep), mirrored ? ps : pt, 1e-7);
    // The placed middle fixes which of the two arcs between the ends was chosen.
    ExpectNear(Point(e, e.start + e.sweep / 2), AffineMap(c.p, m.x, m.y), 1e-7);
  }
}

TEST(AffineTen, MarkersTurnWithThePlacementAndPlainPointsLoseTheirMarker) {
  const TTenShape t{1, 1, 0.5, 2, 7};
  // With equal scales, a 30-degree placement adds pi/6 to the marker angle while code and scale
  // stay.
  const TTenShape turned = AffineTen(t, 100, 1, Place(10, 0, 1, 1, 30));
  EXPECT_NEAR(turned.angle, 0.5 + kPi / 6, kEps);
  EXPECT_EQ(turned.code, 7u);
  EXPECT_EQ(turned.scale, 2);
  // Mirrored in x: the marker's x axis points to pi, and turns pi more.
  const TTenShape mirrored = AffineTen(t, 100, 1, Scale(-1, 1));
  // The angle is not reduced to a single turn, hence 0.5 + 2 pi.
  EXPECT_NEAR(mirrored.angle, 0.5 + 2 * kPi, kEps);
  EXPECT_NEAR(mirrored.x, -1, kEps);
  // With 1 in place of 100 as the second argument the point is plain: it is still moved, but code,
  // angle and scale become 0, 0 and 1.
  const TTenShape plain = AffineTen(t, 1, 1, Place(10, 0, 2, 2, 30));
  EXPECT_EQ(plain.code, 0u);
  EXPECT_EQ(plain.angle, 0);
  EXPECT_EQ(plain.scale, 1);
  ExpectNear({plain.x, plain.y}, AffineMap(Place(10, 0, 2, 2, 30), 1, 1));
}

TEST(AffineMoji, SizesFollowThePlacedBaseLine) {
  // A base line from (0, 0) to (10, 0) with sizes 3 by 4 and spacing 0.5; only the pure
  // translation below keeps kind 10005, and the others give 10000.
  const TMojiShape m{0, 0, 10, 0, 3, 4, 0.5, 10005};
  const struct {
    const char* name;
    TBlkPlacement p;
    double x1, x2, sizeX, sizeY, spacing;
    std::uint32_t kind;
  } cases[] = {
      {"translation only keeps the kind", {7, 0, 1, 0, 0, 1}, 7, 17, 3, 4, 0.5, 10005},
      {"scale 2,1", Scale(2, 1), 0, 20, 6, 4, 1, 10000},
      {"mirrored: ends exchanged", Scale(-1, 1), -10, 0, 3, 4, 0.5, 10000},
      {"rotated 90 with scale 1,3: height measured across", Place(0, 0, 1, 3, 90), 0, 0, 3, 12, 0.5, 10000},
  };
  // Scaling along the base line doubles width and spacing but not height; under a 90-degree turn
  // with y scale 3, the height, measured across the placed line, becomes 12.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const TMojiAffine a = AffineMoji(m, 1, c.p);
    EXPECT_NEAR(a.shape.x1, c.x1, kEps);
    EXPECT_NEAR(a.shape.x2, c.x2, kEps);
    EXPECT_NEAR(a.shape.sizeX, c.sizeX, kEps);
    EXPECT_NEAR(a.shape.sizeY, c.sizeY, kEps);
    EXPECT_NEAR(a.shape.spacing, c.spacing, kEps);
    EXPECT_EQ(a.shape.kind, c.kind);
  }
  // Kind 3 drops to 0 under the same mirror that took 10005 to 10000.
  EXPECT_EQ(AffineMoji({0, 0, 10, 0, 3, 4, 0.5, 3}, 1, Scale(-1, 1)).shape.kind, 0u);
}

TEST(AffineMoji, SizesAreRoundedToFourDecimalsAndKeepAFloor) {
  // The shape's sizes are rounded to four decimals (3.00004 and 2.99996 to 3, and 0.123449 to
  // 0.1234), while a.sizeX keeps the unrounded width.
  const TMojiAffine a = AffineMoji({0, 0, 10, 0, 3.00004, 2.99996, 0.123449, 3}, 1, {5, 5, 1, 0, 0, 1});
  EXPECT_EQ(a.shape.sizeX, 3.0);
  EXPECT_EQ(a.shape.sizeY, 3.0);
  EXPECT_EQ(a.shape.spacing, 0.1234);
  EXPECT_EQ(a.sizeX, 3.00004);
  // A scale of 1e-6 would shrink size 3 to 0.000003; the sizes stop at 0.0001, but the spacing may
  // reach 0.
  const TMojiAffine tiny = AffineMoji({0, 0, 10, 0, 3, 3, 0.1, 3}, 1, Scale(1e-6, 1e-6));
  EXPECT_EQ(tiny.shape.sizeX, 0.0001);
  EXPECT_EQ(tiny.shape.sizeY, 0.0001);
  EXPECT_EQ(tiny.shape.spacing, 0);
}

TEST(AffineSunpoMoji, TheNewTextIsCentredOnThePlacedBaseLine) {
  // Two half-width characters of width 4 with spacing 1: 4 + 0.5 wide.
  const TMojiAffine a = AffineSunpoMoji({0, 0, 10, 0, 2, 2, 0.5, 0}, u"12", 1, Scale(2, 1));
  // Scaling by 2 moves the base line's midpoint from 5 to 10, and the new text, 4.5 wide, lies
  // 2.25 to each side of it.
  EXPECT_NEAR(a.shape.x1, 10 - 2.25, kEps);
  EXPECT_NEAR(a.shape.x2, 10 + 2.25, kEps);
  EXPECT_NEAR(a.shape.y1, 0, kEps);
  // A pure translation keeps the whole base line, 3 to 13, instead of recentring the text.
  const TMojiAffine same = AffineSunpoMoji({0, 0, 10, 0, 2, 2, 0.5, 0}, u"12", 1, {3, 0, 1, 0, 0, 1});
  EXPECT_NEAR(same.shape.x1, 3, kEps);
  EXPECT_NEAR(same.shape.x2, 13, kEps);
}

TEST(SunpoText, FormatFlagsOfTheValueText) {
  // A default-constructed placement, which leaves the measured length as given in every case
  // below.
  const TBlkPlacement id;
  const struct {
    const char* name;
    double length;
    int F, G;
    double k;
    std::u16string text;
  } cases[] = {
      {"two decimals, shortest form", 100, 0x2002, 0, 1, u"100"},
      {"thousands, trailing zeros dropped", 1200.5, 0x2040, 0, 1, u"1,200.5"},
      {"thousands, the point stays", 1200, 0x2040, 0, 1, u"1,200."},
      {"thousands, zeros kept", 1200, 0x20C0, 0, 1, u"1,200.00"},
      {"fixed decimals", 12.5, 0x2080, 0, 1, u"12.50"},
      {"half away from zero", 12.25, 0x1000, 0, 1, u"12.3"},
      {"truncated", 12.29, 0x1100, 0, 1, u"12.2"},
      {"rounded up", 12.21, 0x1200, 0, 1, u"12.3"},
      {"both: half", 12.25, 0x1300, 0, 1, u"12.3"},
      {"whole numbers", 12.5, 0x0000, 0, 1, u"13"},
      {"scale of the group", 50, 0, 0, 100, u"5000"},
      {"scale 0 counts as 1", 50, 0, 0, 0, u"50"},
      {"negative scale counts as 1", 50, 0, 0, -3, u"50"},
      {"metres with unit", 2500, 0x1030, 0, 1, u"2.5ｍ"},
      {"millimetres with unit", 5142, 0x0020, 0, 1, u"5142mm"},
      {"radius in front", 50, 0x0400, 0x0100, 1, u"R50"},
      {"radius behind", 50, 0x0800, 0x0100, 1, u"50R"},
      {"front wins", 50, 0x0C00, 0x0100, 1, u"R50"},
      {"no place for the mark", 50, 0, 0x0100, 1, u"50"},
      {"diameter", 50, 0x0400, 0x0200, 1, u"φ50"},
      {"radius wins over diameter", 50, 0x0400, 0x0300, 1, u"R50"},
      {"full width, then the unit", 50, 0x0028, 0, 1, u"５０mm"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(
        SunpoText(0, 0, c.length, 0, static_cast<std::uint16_t>(c.F), static_cast<std::uint16_t>(c.G), c.k, 1, id),
        c.text);
  }
}

TEST(SunpoText, TheValueFollowsThePlacedDimensionLine) {
  // The printed value is the placed length: a scale of 2 turns 50 into 100, and an x scale of 2
  // under a 30-degree turn doubles 5142 along x to 10284.
  EXPECT_EQ(SunpoText(0, 0, 50, 0, 0x2002, 0, 1, 1, Scale(2, 2)), u"100");
  EXPECT_EQ(SunpoText(0, 0, 5142, 0, 0x0020, 0, 1, 1, Place(0, 0, 2, 1, 30)), u"10284mm");
  // This line runs along y, which an x scale of 2 leaves alone, so the text stays 3.
  EXPECT_EQ(SunpoText(0, 0, 0, 3, 0x0000, 0, 1, 1, Scale(2, 1)), u"3");
}

}  // namespace
