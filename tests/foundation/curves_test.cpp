/*
 * Unit tests for the plane geometry helpers: bounding-box growth that rejects far or NaN points,
 * point-to-line distance and projection, crossings of segments, lines, circles and ellipses, a
 * point-in-polygon test, and packing of colour words. Most tests build a table of named cases and
 * loop over it under SCOPED_TRACE, so a failure names its case. The crossing tests mostly check
 * each returned point by geometry, requiring it to lie on both shapes within a tolerance, so the
 * order of the points is pinned only where a test picks a symmetric case. No state is shared
 * between tests.
 */
#include "foundation/curves.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "foundation/colors.h"

namespace {

TEST(MinMax, RejectsFarPointsAndLimitsTheBox) {
  double minX, minY, maxX, maxY;
  // The box starts as the point (10, 20). The last argument divides both coordinates, as the call
  // with 2 below shows: -30 / 2 = -15 and 60 / 2 = 30.
  MinMaxInit(minX, minY, maxX, maxY, 10, 20, 1);
  // 6e11 counts as too far, so maxX stays at 10. The NaN on the next call moves neither bound.
  MinMaxAdd(minX, minY, maxX, maxY, 6e11, 0, 1);
  EXPECT_EQ(maxX, 10);
  MinMaxAdd(minX, minY, maxX, maxY, NAN, 0, 1);
  EXPECT_EQ(minX, 10);
  EXPECT_EQ(maxX, 10);
  // 2e8 is accepted but clamped, so x grows only to 1e8 while y still takes -4.
  MinMaxAdd(minX, minY, maxX, maxY, 2e8, -4, 1);
  EXPECT_EQ(maxX, 1e8);
  EXPECT_EQ(minY, -4);
  MinMaxAdd(minX, minY, maxX, maxY, -30, 60, 2);
  EXPECT_EQ(minX, -15);
  EXPECT_EQ(maxY, 30);
  // Translation (100, 0) and a quarter turn; the far test applies before it.
  MinMaxAddAffine(minX, minY, maxX, maxY, 0, 50, 100, 0, 0, -1, 1, 0, 1);
  // The expected bounds fit the mapping (x, y) to (100 - y, x). (0, 50) lands at (50, 0), inside
  // the box, and (0, 200) lands at (-100, 0).
  EXPECT_EQ(minX, -15);
  EXPECT_EQ(minY, -4);
  MinMaxAddAffine(minX, minY, maxX, maxY, 0, 200, 100, 0, 0, -1, 1, 0, 1);
  EXPECT_EQ(minX, -100);
}

TEST(Lines, DistanceAndProjection) {
  // The line runs through (0, 0) and (4, 4), and the point is (0, 2). The foot of the
  // perpendicular is (1, 1), so the distance is sqrt(2).
  EXPECT_NEAR(PtLineDist(0, 0, 4, 4, 0, 2), std::sqrt(2.0), 1e-12);
  double off = 0;
  // The offset is signed: (2, -3) lies three units below the x-axis segment, so it reads -3.
  EXPECT_TRUE(SegmentProject(0, 0, 4, 0, 2, -3, off));
  EXPECT_NEAR(off, -3, 1e-12);
  // x = 5 falls past the end at 4, so the projection misses. x = 4 in the next call lands exactly
  // on the end, which still counts.
  EXPECT_FALSE(SegmentProject(0, 0, 4, 0, 5, 1, off));
  EXPECT_TRUE(SegmentProject(0, 0, 4, 0, 4, 1, off));
}

TEST(LineCross, Cases) {
  // Expected return codes: 1 when the crossing lies on both segments, including at a shared end; 2
  // when it lies outside the first segment; 0 for parallel lines, where x and y are not checked.
  struct Case {
    const char* name;
    double s[8];
    int result;
    double x, y;
  } cases[] = {
      {"outside the first segment", {0, 0, 1, 0, 2, -1, 2, 1}, 2, 2, 0},
      {"on both", {0, 0, 4, 0, 2, -1, 2, 1}, 1, 2, 0},
      {"first vertical", {2, -1, 2, 1, 0, 0, 4, 0}, 1, 2, 0},
      {"slanted", {0, 0, 4, 4, 0, 4, 4, 0}, 1, 2, 2},
      {"touching at an end", {0, 0, 2, 2, 2, 2, 4, 0}, 1, 2, 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    double x = 0, y = 0;
    EXPECT_EQ(LineCross(c.s[0], c.s[1], c.s[2], c.s[3], c.s[4], c.s[5], c.s[6], c.s[7], x, y), c.result);
    EXPECT_NEAR(x, c.x, 1e-12);
    EXPECT_NEAR(y, c.y, 1e-12);
  }
  double x = 0, y = 0;
  EXPECT_EQ(LineCross(0, 0, 4, 1, 0, 1, 4, 2, x, y), 0);  // parallel
  EXPECT_EQ(LineCross(1, 0, 1, 4, 3, 0, 3, 4, x, y), 0);  // both vertical
}

TEST(LineCircleCross, TangentAndSecant) {
  double x1, y1, x2, y2;
  // Arguments are the line's two points, then the circle's centre and radius. The circle at (0, 1)
  // with radius 1 only touches y = 0 at the origin.
  EXPECT_EQ(LineCircleCross(-5, 0, 5, 0, 0, 1, 1, x1, y1, x2, y2), 1);
  EXPECT_NEAR(x1, 0, 1e-12);
  EXPECT_NEAR(y1, 0, 1e-12);
  // Moving the centre to (0, 0.5) gives a chord at x = ±sqrt(1 - 0.25) = ±sqrt(0.75).
  EXPECT_EQ(LineCircleCross(-5, 0, 5, 0, 0, 0.5, 1, x1, y1, x2, y2), 2);
  EXPECT_NEAR(std::min(x1, x2), -std::sqrt(0.75), 1e-12);
  EXPECT_NEAR(std::max(x1, x2), std::sqrt(0.75), 1e-12);
  EXPECT_NEAR(y1, 0, 1e-12);
  EXPECT_NEAR(y2, 0, 1e-12);
  EXPECT_EQ(LineCircleCross(-5, 0, 5, 0, 0, 2, 1, x1, y1, x2, y2), 0);
  // The whole line counts, not only the segment.
  EXPECT_EQ(LineCircleCross(10, 10, 11, 11, 0, 0, 1, x1, y1, x2, y2), 2);
  // The line y = x meets the unit circle where x = y and the distance from the origin is 1.
  EXPECT_NEAR(std::hypot(x1, y1), 1, 1e-12);
  EXPECT_NEAR(x1, y1, 1e-12);
}

TEST(CircleCross, Cases) {
  struct Case {
    const char* name;
    double c1x, c1y, r1, c2x, c2y, r2;
    int n;
  } cases[] = {
      {"touching outside", 0, 0, 1, 2, 0, 1, 1},
      {"apart", 0, 0, 1, 3, 0, 1, 0},
      {"concentric", 0, 0, 1, 0, 0, 2, 0},
      {"crossing", 0, 0, 1, 1, 0, 1, 2},
      {"touching inside", 0, 0, 2, 1, 0, 1, 1},
      {"one inside the other", 0, 0, 3, 1, 0, 1, 0},
      {"different radii, slanted", 1, 2, 3, 4, 5, 2, 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    double x1, y1, x2, y2;
    ASSERT_EQ(CircleCross(c.c1x, c.c1y, c.r1, c.c2x, c.c2y, c.r2, x1, y1, x2, y2), c.n);
    // When there is no crossing, the output points are left unchecked.
    if (c.n == 0) continue;
    for (auto [x, y] : {std::pair{x1, y1}, std::pair{x2, y2}}) {
      EXPECT_NEAR(std::hypot(x - c.c1x, y - c.c1y), c.r1, 1e-9);
      EXPECT_NEAR(std::hypot(x - c.c2x, y - c.c2y), c.r2, 1e-9);
    }
  }
  double x1, y1, x2, y2;
  // Touching circles meet at (1, 0). The test allows y more slack than x here.
  CircleCross(0, 0, 1, 2, 0, 1, x1, y1, x2, y2);
  EXPECT_NEAR(x1, 1, 1e-9);
  EXPECT_NEAR(y1, 0, 1e-6);
}

TEST(LineEllipseCross, MapsThroughTheCircle) {
  // Ellipse of radius 4 and flatness 0.5 turned by 90 degrees: its major
  // axis is vertical, so the y axis meets it at (0, +-4) and the x axis at
  // (+-2, 0).
  const double tilt = kPi / 2;
  double x1, y1, x2, y2;
  ASSERT_EQ(LineEllipseCross(0, -10, 0, 10, 0, 0, 4, 0.5, tilt, x1, y1, x2, y2), 2);
  EXPECT_NEAR(std::abs(y1), 4, 1e-9);
  EXPECT_NEAR(y1, -y2, 1e-9);
  EXPECT_NEAR(x1, 0, 1e-9);
  ASSERT_EQ(LineEllipseCross(-10, 0, 10, 0, 0, 0, 4, 0.5, tilt, x1, y1, x2, y2), 2);
  EXPECT_NEAR(std::abs(x1), 2, 1e-9);
  // With tilt 0, the ellipse centred at (5, 0) reaches only up to y = 2 (4 × 0.5), so the line y =
  // 3 misses it.
  EXPECT_EQ(LineEllipseCross(-10, 3, 10, 3, 5, 0, 4, 0.5, 0, x1, y1, x2, y2), 0);
  // Degenerate ellipses give no point and the line's own ends.
  EXPECT_EQ(LineEllipseCross(1, 2, 3, 4, 0, 0, 0, 0.5, 0, x1, y1, x2, y2), 0);
  EXPECT_EQ(x1, 1);
  EXPECT_EQ(y2, 4);
  // Flatness 0 is also degenerate and yields no point.
  EXPECT_EQ(LineEllipseCross(1, 2, 3, 4, 0, 0, 4, 0, 0, x1, y1, x2, y2), 0);
}

// The point is turned by -tilt about the centre into the ellipse's own frame. It then passes if (x
// / r, y / (r·f)) has length 1 within 1e-7, so r is the semi-axis along the tilt and r·f the other
// one.
bool OnEllipse(const TEllipse& e, TVec p) {
  double x = 0, y = 0;
  RotPoint(x, y, p.x - e.cx, p.y - e.cy, 0, 0, -e.tilt);
  return std::abs(std::hypot(x / e.r, y / (e.r * e.f)) - 1) < 1e-7;
}

TEST(EllipseCross, FindsEveryCrossing) {
  struct Case {
    const char* name;
    TEllipse e1, e2;
    int n;
  } cases[] = {
      {"equal circles one apart", {0, 0, 1, 1, 0}, {1, 0, 1, 1, 0}, 2},
      {"ellipse and its quarter turn", {0, 0, 4, 0.5, 0}, {0, 0, 4, 0.5, kPi / 2}, 4},
      {"tilted ellipse and circle", {1, 1, 3, 0.4, 0.3}, {2, 1.5, 2, 1, 0}, 2},
      {"smaller one given first", {2, 1.5, 2, 1, 0}, {1, 1, 3, 0.4, 0.3}, 2},
      {"far apart", {0, 0, 1, 0.5, 0}, {10, 0, 1, 0.5, 0}, 0},
      {"same ellipse", {0, 0, 4, 0.5, 0.2}, {0, 0, 4, 0.5, 0.2 + kTwoPi}, 0},
      {"concentric circles", {0, 0, 1, 1, 0}, {0, 0, 2, 1, 0}, 0},
      {"one inside the other", {0, 0, 10, 0.8, 0}, {1, 0, 2, 0.5, 0}, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TVec pts[4];
    // Coincident ellipses (tilts that differ by 2π) and nested or separate ones all return 0.
    // Every point that is returned must lie on both ellipses.
    ASSERT_EQ(EllipseCross(c.e1, c.e2, pts), c.n);
    for (int i = 0; i < c.n; ++i) {
      SCOPED_TRACE(i);
      EXPECT_TRUE(OnEllipse(c.e1, pts[i])) << pts[i].x << ", " << pts[i].y;
      EXPECT_TRUE(OnEllipse(c.e2, pts[i])) << pts[i].x << ", " << pts[i].y;
      // Returned points must also be distinct at tolerance level 7.
      for (int j = 0; j < i; ++j) EXPECT_FALSE(SamePointTol(7, pts[i].x, pts[i].y, pts[j].x, pts[j].y));
    }
  }
  TVec pts[4];
  // Unit circles centred at (0, 0) and (1, 0) cross at (0.5, ±sqrt(0.75)). The second point
  // mirrors the first.
  ASSERT_EQ(EllipseCross({0, 0, 1, 1, 0}, {1, 0, 1, 1, 0}, pts), 2);
  EXPECT_NEAR(pts[0].x, 0.5, 1e-7);
  EXPECT_NEAR(std::abs(pts[0].y), std::sqrt(0.75), 1e-7);
  EXPECT_NEAR(pts[0].y, -pts[1].y, 1e-7);
}

TEST(PtInPolygon, InsideOnEdgeOutside) {
  // Rings repeat their first vertex at the end. Reversing the square checks that winding direction
  // does not change the answer.
  const std::vector<TVec> square = {{0, 0}, {4, 0}, {4, 4}, {0, 4}, {0, 0}};
  std::vector<TVec> clockwise(square.rbegin(), square.rend());
  // An L shape: the notch at the top right is outside.
  const std::vector<TVec> ell = {{0, 0}, {4, 0}, {4, 2}, {2, 2}, {2, 4}, {0, 4}, {0, 0}};
  struct Case {
    const char* name;
    // A reference member: each case points at one of the vectors above, which outlive the loop.
    const std::vector<TVec>& poly;
    double x, y;
    bool in;
  } cases[] = {
      {"centre", square, 2, 2, true},
      {"centre, clockwise", clockwise, 2, 2, true},
      {"corner", square, 0, 0, false},
      {"on an edge", square, 4, 1, false},
      {"outside", square, 5, 2, false},
      {"L inside", ell, 1, 3, true},
      {"L notch", ell, 3, 3, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(PtInPolygon(c.x, c.y, c.poly), c.in);
  }
}

TEST(Colors, Words) {
  // The low byte of the input becomes the top colour byte of the result: 0x00123456 gives
  // 0xFF563412. Alpha is always set to FF.
  EXPECT_EQ(ColorRefToArgb(0x0000FF), 0xFFFF0000u);
  EXPECT_EQ(ColorRefToArgb(0x00123456), 0xFF563412u);
  EXPECT_EQ(RgbToArgb(1, 2, 3), 0xFF010203u);
}

}  // namespace
