/*
 * Checks the window clipping functions against the window (0, 0)–(10, 10). ClipOutCode sets one
 * bit per side it lies beyond: 1 left, 2 right, 4 below, 8 above. Points on an edge count as
 * outside. ClipLine cuts a segment in place and returns 0 when untouched, 1 when cut and 2 when
 * rejected; ClipLineCode reports the same result without changing the ends. ClipPolygon replaces
 * the outline with its part inside the window.
 */
#include "foundation/clip.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// Window (0, 0) - (10, 10).
constexpr double kMin = 0;
constexpr double kMax = 10;

TEST(ClipOutCode, EdgesCountAsOutside) {
  EXPECT_EQ(ClipOutCode(5, 5, kMin, kMin, kMax, kMax), 0);
  EXPECT_EQ(ClipOutCode(-1, 5, kMin, kMin, kMax, kMax), 1);
  EXPECT_EQ(ClipOutCode(11, 11, kMin, kMin, kMax, kMax), 2 | 8);
  EXPECT_EQ(ClipOutCode(5, -1, kMin, kMin, kMax, kMax), 4);
  EXPECT_EQ(ClipOutCode(5, 10, kMin, kMin, kMax, kMax), 8);
  // A point only 1e-11 above the bottom edge still counts as below it.
  EXPECT_EQ(ClipOutCode(5, 1e-11, kMin, kMin, kMax, kMax), 4);
  EXPECT_EQ(ClipPointCode(5, 5, kMin, kMin, kMax, kMax), 0);
  // ClipPointCode gives 2 for a point on the left edge, whereas ClipOutCode would give 0 for an
  // interior point.
  EXPECT_EQ(ClipPointCode(0, 5, kMin, kMin, kMax, kMax), 2);
}

// Worked case: "left to top" runs along y = x + 8, meeting x = 0 at y = 8 and y = 10 at x = 2. A
// segment lying on the top edge is rejected because edges count as outside.
TEST(ClipLine, Cases) {
  struct Case {
    const char* name;
    double in[4];
    int result;
    double out[4];
  } cases[] = {
      {"inside", {1, 1, 9, 9}, 0, {1, 1, 9, 9}},
      {"on the top edge", {1, 10, 9, 10}, 2, {1, 10, 9, 10}},
      {"both ends left", {-5, 1, -1, 9}, 2, {-5, 1, -1, 9}},
      {"inside to right", {5, 5, 15, 5}, 1, {5, 5, 10, 5}},
      {"vertical across the bottom", {3, 5, 3, -5}, 1, {3, 5, 3, 0}},
      {"across the whole window", {-5, 5, 15, 5}, 1, {0, 5, 10, 5}},
      {"diagonal through corners", {-1, -1, 11, 11}, 1, {0, 0, 10, 10}},
      {"left to top", {-2, 6, 4, 12}, 1, {0, 8, 2, 10}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    double x1 = c.in[0], y1 = c.in[1], x2 = c.in[2], y2 = c.in[3];
    EXPECT_EQ(ClipLine(x1, y1, x2, y2, kMin, kMin, kMax, kMax), c.result);
    EXPECT_NEAR(x1, c.out[0], 1e-12);
    EXPECT_NEAR(y1, c.out[1], 1e-12);
    EXPECT_NEAR(x2, c.out[2], 1e-12);
    EXPECT_NEAR(y2, c.out[3], 1e-12);
    // ClipLineCode, given the original ends, returns the same result as ClipLine.
    EXPECT_EQ(ClipLineCode(c.in[0], c.in[1], c.in[2], c.in[3], kMin, kMin, kMax, kMax), c.result);
  }
}

// Differences and products of such ends overflow a double; at this size the
// window is below their precision, so only a finite cut inside it counts.
TEST(ClipLine, FarEndsGiveFiniteEnds) {
  const double far[][4] = {
      {-1e300, -1e300, 1e300, 1e300},
      {-1.7e308, -1.7e308, 1.7e308, 1.7e308},
      {-290.1, -1.4e238, -2.8e-234, 4.4e177},
      {-1.7e308, 5, 1.7e308, 6},
  };
  for (const auto& in : far) {
    SCOPED_TRACE(in[1]);
    double x1 = in[0], y1 = in[1], x2 = in[2], y2 = in[3];
    const int result = ClipLine(x1, y1, x2, y2, kMin, kMin, kMax, kMax);
    // Rejecting the segment is acceptable; a cut result must lie within the window.
    if (result == 2) continue;
    EXPECT_EQ(result, 1);
    for (const double v : {x1, y1, x2, y2}) {
      EXPECT_GE(v, kMin);
      EXPECT_LE(v, kMax);
    }
  }
}

TEST(ClipLine, SegmentPastACornerIsOutside) {
  // Left end beside the window, right end above it: the outcodes share no
  // bit, but both ends are cut onto the line y = 10 at the same point.
  double x1 = -3, y1 = 9, x2 = 1, y2 = 13;
  EXPECT_EQ(ClipLine(x1, y1, x2, y2, kMin, kMin, kMax, kMax), 2);
  // The rejected segment's first end is still moved: y = x + 12 meets y = 10 at x = -2.
  EXPECT_NEAR(x1, -2, 1e-12);
  EXPECT_NEAR(y1, 10, 1e-12);
}

// Worked case: the edge from (14, 2) to (6, 6) falls by 0.5 per unit, so it meets x = 10 at y = 4.
// This replaces (14, 2) with (10, 2) and (10, 4).
TEST(ClipPolygon, KeepsThePartInsideTheWindow) {
  struct Case {
    const char* name;
    std::vector<TVec> in;
    std::vector<TVec> out;
  } cases[] = {
      {"inside", {{1, 1}, {9, 1}, {5, 9}}, {{1, 1}, {9, 1}, {5, 9}}},
      {"outside", {{11, 1}, {19, 1}, {15, 9}}, {}},
      {"corner over the right edge", {{6, 2}, {14, 2}, {6, 6}}, {{6, 2}, {10, 2}, {10, 4}, {6, 6}}},
      {"window inside", {{-5, -5}, {15, -5}, {15, 15}, {-5, 15}}, {{0, 0}, {10, 0}, {10, 10}, {0, 10}}},
      {"far corner", {{5, 4}, {1e300, 5}, {5, 6}}, {{5, 4}, {10, 4}, {10, 6}, {5, 6}}},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.name);
    ClipPolygon(c.in, kMin, kMin, kMax, kMax);
    ASSERT_EQ(c.in.size(), c.out.size());
    // The same outline, wherever it starts.
    const auto start = std::find_if(c.in.begin(), c.in.end(), [&](const TVec& p) {
      return c.out.empty() || (std::fabs(p.x - c.out[0].x) < 1e-9 && std::fabs(p.y - c.out[0].y) < 1e-9);
    });
    ASSERT_TRUE(c.out.empty() || start != c.in.end());
    std::rotate(c.in.begin(), start, c.in.end());
    for (std::size_t i = 0; i < c.out.size(); ++i) {
      EXPECT_NEAR(c.in[i].x, c.out[i].x, 1e-9);
      EXPECT_NEAR(c.in[i].y, c.out[i].y, 1e-9);
    }
  }
}

}  // namespace
