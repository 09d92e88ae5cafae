#include "foundation/geometry.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

TEST(RoundDigit, Modes) {
  struct Case {
    double value;
    int digits;
    int mode;
    double out;
  } cases[] = {
      {-1.25, 1, 2, -1.3},    // half away from zero
      {1.21, 1, 1, 1.3},      // up, away from zero
      {-1.21, 1, 1, -1.3},
      {1.29, 1, 0, 1.2},      // truncates
      {2.5, 0, 2, 3},         // digits 0: whole numbers
      {2.5, 10, 2, 3},        // digits beyond 9 as well
      {2.4, -1, 2, 2},
      {1.23456, 4, 2, 1.2346},
      {123.456789, 9, 0, 123.456789},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.value << " digits " << c.digits << " mode " << c.mode);
    EXPECT_DOUBLE_EQ(RoundDigit(c.value, c.digits, c.mode), c.out);
  }
}

TEST(Angles, GetAngleAndNormalisation) {
  EXPECT_DOUBLE_EQ(GetAngle(0, -1), 3 * kPi / 2);
  EXPECT_DOUBLE_EQ(GetAngle(-1, 0), kPi);
  EXPECT_EQ(GetAngle(1e-15, -1e-15), 0);
  EXPECT_EQ(NormAngleDeg(-720), 0);
  EXPECT_EQ(NormAngleDeg(359.99999999995), 0);
  EXPECT_DOUBLE_EQ(NormAngleDeg(-90), 270);
  EXPECT_DOUBLE_EQ(NormAngleDeg(725), 5);
  // Huge and infinite values from damaged files must not hang the loop.
  EXPECT_GE(NormAngleDeg(1e300), 0);
  EXPECT_LT(NormAngleDeg(1e300), 360);
  EXPECT_TRUE(std::isnan(NormAngleDeg(INFINITY)));
  EXPECT_DOUBLE_EQ(DegToRad(180), 180 * 0.017453292519943278);
}

TEST(Angles, InArcAngle) {
  const double d = kPi / 180;
  struct Case {
    const char* name;
    double ang, start, sweep;
    bool in;
  } cases[] = {
      {"across zero", 5 * d, 350 * d, 20 * d, true},
      {"before start", 345 * d, 350 * d, 20 * d, false},
      {"negative sweep", 355 * d, 10 * d, -20 * d, true},
      {"negative sweep, outside", 15 * d, 10 * d, -20 * d, false},
      {"start itself", 1, 1, 0.5, true},
      {"end itself", 1.5, 1, 0.5, true},
      {"negative start", 3 * kPi / 2 + 0.1, -kPi / 2, 0.2, true},
      {"full circle", 4, 0, kTwoPi, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(InArcAngle(c.ang, c.start, c.sweep), c.in);
  }
}

TEST(Points, SamePointTolerances) {
  EXPECT_TRUE(SamePoint(1, 1, 1 + 1e-14, 1));
  EXPECT_FALSE(SamePoint(1, 1, 1 + 1e-13, 1));
  EXPECT_TRUE(SamePointTol(0, 0, 0, 1, -1));
  EXPECT_FALSE(SamePointTol(1, 0, 0, 0.11, 0));
  EXPECT_TRUE(SamePointTol(3, 0, 0, 0.0009, 0));
  EXPECT_FALSE(SamePointTol(3, 0, 0, 0.0011, 0));
  EXPECT_FALSE(SamePointTol(10, 0, 0, 1e-9, 0));  // 10 falls back to 1e-10
  EXPECT_TRUE(SamePointTol(12, 0, 0, 1e-12, 0));
  EXPECT_FALSE(SamePointTol(15, 0, 0, 2e-10, 0));
}

TEST(BasePoints, ConvertBetweenKinds) {
  double x = 0;
  double y = 0;
  BasePtConvert(4, 4, 3, 7, 10, 20, 30, x, y);
  EXPECT_EQ(x, 3);
  EXPECT_EQ(y, 7);
  // Unrotated 10 x 20 box with its centre at (0, 0).
  BasePtToOrigin(4, 0, 0, 10, 20, 0, x, y);
  EXPECT_DOUBLE_EQ(x, -5);
  EXPECT_DOUBLE_EQ(y, -10);
  BasePtConvert(4, 8, 0, 0, 10, 20, 0, x, y);
  EXPECT_DOUBLE_EQ(x, 5);
  EXPECT_DOUBLE_EQ(y, 10);
  // Kind 9 behaves as kind 0.
  BasePtConvert(9, 2, 1, 1, 10, 20, 0, x, y);
  EXPECT_DOUBLE_EQ(x, 11);
  EXPECT_DOUBLE_EQ(y, 1);
  // Turned by 90 degrees: the bottom-right corner lies above the base point.
  BasePtConvert(0, 2, 0, 0, 10, 20, 90, x, y);
  EXPECT_NEAR(x, 0, 1e-12);
  EXPECT_NEAR(y, 10, 1e-12);
}

TEST(Circle3Pt, CircleAndArcDirection) {
  double cx, cy, r, sa, ea;
  bool first;
  ASSERT_EQ(Circle3Pt(1, 0, 0, 1, -1, 0, cx, cy, r, sa, ea, first), 1);
  EXPECT_NEAR(cx, 0, 1e-12);
  EXPECT_NEAR(cy, 0, 1e-12);
  EXPECT_NEAR(r, 1, 1e-12);
  EXPECT_NEAR(sa, 0, 1e-12);
  EXPECT_NEAR(ea, kPi, 1e-12);
  EXPECT_TRUE(first);
  // Same points the other way round: the arc still runs counter-clockwise
  // through p2, now starting at p3.
  ASSERT_EQ(Circle3Pt(-1, 0, 0, 1, 1, 0, cx, cy, r, sa, ea, first), 1);
  EXPECT_NEAR(sa, 0, 1e-12);
  EXPECT_NEAR(ea, kPi, 1e-12);
  EXPECT_FALSE(first);
  // p2 below: the arc runs from pi counter-clockwise to 0 and starts at p3.
  ASSERT_EQ(Circle3Pt(1, 0, 0, -1, -1, 0, cx, cy, r, sa, ea, first), 1);
  EXPECT_NEAR(sa, kPi, 1e-12);
  EXPECT_NEAR(ea, 0, 1e-12);
  EXPECT_FALSE(first);

  struct Degenerate {
    const char* name;
    double p[6];
  } none[] = {
      {"collinear", {0, 0, 1, 1, 2, 2}},
      {"first point repeated", {1, 1, 1, 1, 3, 0}},
      {"last point repeated", {0, 0, 1, 1, 1, 1}},
      {"all equal", {2, 2, 2, 2, 2, 2}},
  };
  for (const auto& c : none) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Circle3Pt(c.p[0], c.p[1], c.p[2], c.p[3], c.p[4], c.p[5], cx, cy, r, sa, ea, first), 0);
    EXPECT_EQ(r, 0);
  }
}

TEST(Ellipses, PointsAndTangentCorner) {
  double x, y;
  EllipsePoint(10, 20, 4, 0.5, kPi / 2, 0, x, y);
  EXPECT_NEAR(x, 10, 1e-12);
  EXPECT_NEAR(y, 24, 1e-12);
  EllipsePoint(0, 0, 4, 0.5, 0, kPi / 2, x, y);
  EXPECT_NEAR(x, 0, 1e-12);
  EXPECT_NEAR(y, 2, 1e-12);

  // Quarter of a 4 x 2 ellipse: tangents at (4, 0) and (0, 2) meet at (4, 2).
  double sx, sy, ex, ey, tx, ty;
  EllipseArcPoints(1, 1, 4, 0.5, 0, kPi / 2, 0, sx, sy, ex, ey, tx, ty);
  EXPECT_NEAR(sx, 5, 1e-12);
  EXPECT_NEAR(sy, 1, 1e-12);
  EXPECT_NEAR(ex, 1, 1e-12);
  EXPECT_NEAR(ey, 3, 1e-12);
  EXPECT_NEAR(tx, 5, 1e-9);
  EXPECT_NEAR(ty, 3, 1e-9);
  // A half arc has parallel end tangents: the corner is the centre.
  EllipseArcPoints(1, 1, 4, 0.5, 0, kPi, 0, sx, sy, ex, ey, tx, ty);
  EXPECT_NEAR(tx, 1, 1e-12);
  EXPECT_NEAR(ty, 1, 1e-12);
}

// The points of an arc by turning the last one: each stays on the unit
// circle and at the library's angle, over a whole arc of chords.
TEST(TurnSteps, FollowTheLibrarysSineAndCosine) {
  const struct {
    double start, step;
  } cases[] = {{0, 2 * kPi / 72}, {1.25, -0.3}, {-3, 1e-9}, {100, 2 * kPi / 72 * 1.9}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.start);
    TTurnSteps t(c.start, c.step);
    for (int k = 0; k <= 72; ++k) {
      const double angle = c.start + k * c.step;
      EXPECT_NEAR(t.Current().x, std::cos(angle), 1e-13);
      EXPECT_NEAR(t.Current().y, std::sin(angle), 1e-13);
      t.Next();
    }
  }
}

TEST(Vectors, SegmentsTurnsAndAreas) {
  const TVec a{0, 0};
  const TVec b{4, 0};
  struct Case {
    const char* name;
    TVec p, a, b;
    int on;
  } cases[] = {
      {"at a", {0, 0}, a, b, 1},
      {"between", {2, 0}, a, b, 2},
      {"at b", {4, 0}, a, b, 3},
      {"beyond b", {5, 0}, a, b, 0},
      {"beside", {2, 1e-6}, a, b, 0},
      {"vertical segment", {1, 3}, {1, 0}, {1, 4}, 2},
      {"slanted segment", {1, 1}, {0, 0}, {2, 2}, 2},
      {"degenerate segment, p = a", {1, 1}, {1, 1}, {1, 1}, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(PtOnSegment(c.p, c.a, c.b), c.on);
  }
  // p left of a->b, then right of it.
  EXPECT_TRUE(IsLeftTurn(VecSub({2, 1}, a), VecSub({2, 1}, b)));
  EXPECT_FALSE(IsLeftTurn(VecSub({2, -1}, a), VecSub({2, -1}, b)));
  EXPECT_DOUBLE_EQ(VecBetweenDeg({1, 0}, {0, 2}), 90);
  EXPECT_DOUBLE_EQ(VecBetweenDeg({1, 0}, {-3, 0}), 180);
  EXPECT_EQ(VecBetween({0, 0}, {1, 0}), 0);
  EXPECT_DOUBLE_EQ(VecAngleDeg({0, -1}), 270);
  EXPECT_DOUBLE_EQ(TriangleArea(0, 0, 4, 0, 0, 3), 6);
  EXPECT_DOUBLE_EQ(TriangleArea(0, 0, 0, 3, 4, 0), 6);
}

}  // namespace
