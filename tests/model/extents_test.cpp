// The drawing extents of the model.
#include <gtest/gtest.h>

#include <cmath>

#include "model/jw_data.h"
#include "model/model_globals.h"

namespace {

constexpr double kEps = 1e-9;
constexpr double kDeg = kPi / 180;

struct Box {
  double minX, minY, maxX, maxY;
};

// GetMinMaxZahyo returns nothing and writes the box into the global Zahyo values, which are read
// right after the call.
Box Extents(TJwData& jw) {
  jw.GetMinMaxZahyo();
  return {ZahyoMinX, ZahyoMinY, ZahyoMaxX, ZahyoMaxY};
}

void ExpectBox(const Box& b, double minX, double minY, double maxX, double maxY) {
  EXPECT_NEAR(b.minX, minX, kEps);
  EXPECT_NEAR(b.minY, minY, kEps);
  EXPECT_NEAR(b.maxX, maxX, kEps);
  EXPECT_NEAR(b.maxY, maxY, kEps);
}

// Builds a circle of radius r with flatness 1. The angles are given in degrees and stored in
// radians.
TEntJwwEnko ArcOf(double r, double startDeg, double sweepDeg) {
  TEntJwwEnko e;
  e.dHankei = r;
  e.dHenpeiRitsu = 1;
  e.radKaishiKaku = startDeg * kDeg;
  e.radEnkoKaku = sweepDeg * kDeg;
  return e;
}

TEntJwwMoji TextOf(double x1, double y1, double x2, double y2, std::u16string s = u"A") {
  TEntJwwMoji m;
  m.start_x = x1;
  m.start_y = y1;
  m.end_x = x2;
  m.end_y = y2;
  m.str = std::move(s);
  return m;
}

// With no elements the globals are not touched, so the values set here come back unchanged.
TEST(GetMinMaxZahyo, AnEmptyModelKeepsThePreviousExtents) {
  ZahyoMinX = 1;
  ZahyoMinY = 2;
  ZahyoMaxX = 3;
  ZahyoMaxY = 4;
  TJwData jw;
  ExpectBox(Extents(jw), 1, 2, 3, 4);
}

// A single point gets a margin of 10 on every side: x 5 - 10 to 5 + 10 = -5 to 15, and y -3 - 10
// to -3 + 10 = -13 to 7.
TEST(GetMinMaxZahyo, ASinglePointGetsABoxOf20By20) {
  TJwData jw;
  TEntJwwTen t;
  t.start_x = 5;
  t.start_y = -3;
  jw.EntTen.push_back(t);
  ExpectBox(Extents(jw), -5, -13, 15, 7);
}

// An arc adds its ends and the axis ends it passes; the first arc's centre
// starts the box when there is no line.
TEST(GetMinMaxZahyo, ArcsAddTheAxisEndsTheyPass) {
  // For the first case, the ends at 350 and 10 degrees give x = 10 cos 10 and y = ±10 sin 10.
  // Passing 0 degrees adds (10, 0), and the centre (0, 0) gives minX 0. For 45 + 180, the arc
  // reaches (0, 10) and (-10, 0) between its ends at about (7.07, 7.07) and (-7.07, -7.07).
  const double c10 = 10 * std::cos(10 * kDeg);
  const double s10 = 10 * std::sin(10 * kDeg);
  const struct {
    const char* name;
    double start, sweep;
    Box box;
  } cases[] = {
      {"350 sweeping 20 passes 0", 350, 20, {0, -s10, 10, s10}},
      {"10 sweeping -30 passes 0", 10, -30, {0, -10 * std::sin(20 * kDeg), 10, s10}},
      {"10 to 80 passes no axis", 10, 70, {0, 0, c10, 10 * std::sin(80 * kDeg)}},
      {"45 sweeping 180 passes 90 and 180", 45, 180, {-10, -10 * std::sin(45 * kDeg), 10 * std::cos(45 * kDeg), 10}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TJwData jw;
    jw.EntEnko.push_back(ArcOf(10, c.start, c.sweep));
    const Box b = Extents(jw);
    ExpectBox(b, c.box.minX, c.box.minY, c.box.maxX, c.box.maxY);
  }
}

// A radius of 10 with flatness 0.5, tilted by 90 degrees, has its long axis vertical (±10) and its
// short axis horizontal (±5) around x 100. That gives 95 to 105 and -10 to 10.
TEST(GetMinMaxZahyo, FullEllipsesAddTheirFourAxisEnds) {
  TJwData jw;
  TEntJwwEnko e = ArcOf(10, 0, 0);
  e.start_x = 100;
  e.dHenpeiRitsu = 0.5;
  e.radKatamukiKaku = 90 * kDeg;
  e.bZenEnFlg = 1;
  jw.EntEnko.push_back(e);
  ExpectBox(Extents(jw), 95, -10, 105, 10);
}

// The image text at (20, 0) with size 100,50 reaches (120, 50). The solid of pen style 101 is
// centred at x -20 with radius 5, giving -25. With flatness 1, its y range is ±5.
TEST(GetMinMaxZahyo, TextsImagesAndSolids) {
  TJwData jw;
  jw.EntMoji.push_back(TextOf(50, 50, 50, 50));  // no extent of its own
  jw.EntMoji.push_back(TextOf(0, 0, 10, 0));
  jw.EntMoji.push_back(TextOf(20, 0, 30, 0, u"^@BMpic.png,100,50"));
  TEntJwwSolid arc;
  arc.att.nPenStyle = 101;
  arc.start_x = -20;
  arc.end_x = 5;  // radius
  arc.end_y = 1;  // flatness
  jw.EntSolid.push_back(arc);
  ExpectBox(Extents(jw), -25, -5, 120, 50);
}

// When the first text has no extent and nothing else could start the box,
// the first element that adds a point starts it: the previous drawing's
// extents never leak in.
TEST(GetMinMaxZahyo, ABoxStartedByNoElementStartsAtTheFirstPointAdded) {
  // Wide extents from an earlier drawing are planted so the check can show they are not included.
  ZahyoMinX = -1000;
  ZahyoMaxX = 1000;
  TJwData jw;
  jw.EntMoji.push_back(TextOf(50, 50, 50, 50));
  jw.EntMoji.push_back(TextOf(0, 0, 10, 5));
  ExpectBox(Extents(jw), 0, 0, 10, 5);
}

// Each coordinate that is huge or NaN is dropped on its own, while the other end of the same line
// still counts. Only (4, 4) and (2, 1) remain.
TEST(GetMinMaxZahyo, DamagedCoordinatesAreLeftOut) {
  TJwData jw;
  TEntJwwLine l;
  l.start_x = 1e12;
  l.end_x = 4;
  l.end_y = 4;
  jw.EntLine.push_back(l);
  TEntJwwLine n;
  n.start_x = std::nan("");
  n.end_x = 2;
  n.end_y = 1;
  jw.EntLine.push_back(n);
  ExpectBox(Extents(jw), 2, 1, 4, 4);
}

}  // namespace
