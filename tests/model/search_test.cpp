// The searches on what the last whole-drawing pass drew: catch distance,
// eligibility by draw result, kind and visibility, first match in list
// order, the hit and snap tests of every kind, and crossings.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "model/jw_data.h"
#include "render/view_state.h"
#include "render/attributes.h"
#include "tests/support/element_builders.h"

namespace {

using elements::ArcOf;
using elements::Att;
using elements::CircleOf;
using elements::LineOf;
using elements::PointOf;
using elements::QuadOf;

// A text along (x, y) in direction deg, 2 units per full-width character.
TEntJwwMoji TextOf(double x, double y, double deg, std::u16string s) {
  // The end lies 10 units along deg only to fix the direction. The box size comes from dSizeX,
  // dSizeY and the characters: in TextBoxes "ABCD" is 4 units wide although its end is 10 away.
  TEntJwwMoji e = elements::TextOf(x, y, x + 10 * std::cos(deg * kPi / 180), y + 10 * std::sin(deg * kPi / 180),
                                   std::move(s));
  e.dSizeX = 2;
  e.dSizeY = 3;
  e.dKankaku = 0;
  return e;
}

// A filled arc: centre (0, 0), radius 10, round, from 0 over 90 degrees;
// code is the solid kind's code (or the inner radius of a ring).
TEntJwwSolid FilledArcOf(int style, double code, double sweep = kPi / 2) {
  TEntJwwSolid e;
  // The style chooses the filled kind. In Solids, 101 with code 0 is a sector, 105 a ring and 111
  // an outline.
  e.att = Att(2, style);
  // end_x carries the radius and end_y the flatness, 1 keeping it round. Tests move the centre
  // afterwards through start_x.
  e.end_x = 10;
  e.end_y = 1;
  e.DPoint3_x = sweep;
  e.DPoint3_y = code;
  return e;
}

// A model whose entries were all drawn large (edf 3), at 10 pixels per
// unit: the catch distance is 2 units.
class Search : public ::testing::Test {
 protected:
  // Each test gets a fresh model. The globals DspScale and GraAtt are shared with other tests,
  // hence TearDown.
  TJwData jw;

  // The catch distance is 20 pixels divided by DspScale: 20 / 10 = 2 units here, and 20 / 40 = 0.5
  // where a test raises the scale.
  void SetUp() override { DspScale = 10; }
  // DspScale is global, so it is reset after each test and later tests do not inherit the last
  // value set.
  void TearDown() override { DspScale = 1; }

  template <class T>
  static int Append(std::vector<T>& list, T e) {
    list.push_back(std::move(e));
    // The index of the new element within its own kind list, which EntNo then records.
    return static_cast<int>(list.size()) - 1;
  }
  // Appends the index entry with its draw result edf and returns its position in EntNo, which is
  // the number the searches return.
  int Entry(int kind, int no, int edf) {
    TEntJwNo n{kind, no};
    n.edf = edf;
    jw.EntNo.push_back(n);
    return jw.EntNoN() - 1;
  }
  int Add(TEntJwwLine e, int edf = 3) { return Entry(kJwLine, Append(jw.EntLine, std::move(e)), edf); }
  int Add(TEntJwwEnko e, int edf = 3) { return Entry(kJwEnko, Append(jw.EntEnko, std::move(e)), edf); }
  int Add(TEntJwwTen e, int edf = 3) { return Entry(kJwTen, Append(jw.EntTen, std::move(e)), edf); }
  int Add(TEntJwwMoji e, int edf = 3) { return Entry(kJwMoji, Append(jw.EntMoji, std::move(e)), edf); }
  int Add(TEntJwwSolid e, int edf = 3) { return Entry(kJwSolid, Append(jw.EntSolid, std::move(e)), edf); }

  // Mask 63 sets every kind bit the cases use: 1 lines, 2 arcs, 4 points, 8 and 16 text, 32
  // solids.
  bool Hits(double x, double y) const { return jw.SearchEnt(63, x, y) >= 0; }
};

TEST_F(Search, CatchDistanceIsTwentyPixels) {
  // 20 pixels at 2 pixels per unit make a catch of 10 units.
  DspScale = 2;  // 10 units
  Add(LineOf(0, 0, 100, 0));
  // Beyond the end, x 109.9 still hits, so the distance is to the segment, not to an infinite
  // line. (-9.9, 5) hits although it lies about 11.1 from the start, so the catch is applied per
  // axis, not as a circle.
  const struct {
    double x, y;
    bool hit;
  } cases[] = {{50, 9.9, true},   {50, 10.1, false}, {50, -9.9, true}, {109.9, 0, true},
               {110.1, 0, false}, {-9.9, 5, true},   {-10.1, 0, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.x << ", " << c.y);
    EXPECT_EQ(Hits(c.x, c.y), c.hit);
  }
}

TEST_F(Search, FirstEligibleMatchInListOrder) {
  const int first = Add(LineOf(0, 0, 10, 0));
  const int second = Add(LineOf(0, 0.5, 10, 0.5));
  // Both lines lie within the 2-unit catch of (5, 0.5). The earlier entry wins, although the
  // cursor sits exactly on the second.
  EXPECT_EQ(jw.SearchEnt(1, 5, 0.5), first);
  GraAtt->SetAttrLayer(0, 0);  // the first line's layer hidden
  // Moving the second line to layer 1 leaves only the first on the hidden layer, so the search
  // skips it and returns the next eligible entry.
  jw.EntLine[static_cast<std::size_t>(second)].att.nLayer = 1;
  EXPECT_EQ(jw.SearchEnt(1, 5, 0.5), second);
}

TEST_F(Search, EligibilityByDrawResultKindAndVisibility) {
  struct Case {
    const char* name;
    int kind;
    int edf;
    int etp;
    int style;
    bool auxiliary;
    bool found;
  };
  // Lines need a draw result of 2 or 3, while points need only 1; 0 and -1 are never eligible.
  // Style 9 with auxiliary display off hides a line but not a point.
  const Case cases[] = {
      {"line drawn large", kJwLine, 3, 1, 1, true, true},
      {"line of size class 2", kJwLine, 2, 1, 1, true, true},
      {"line of size class 1", kJwLine, 1, 1, 1, true, false},
      {"line drawn as a dot", kJwLine, 0, 1, 1, true, false},
      {"line never drawn", kJwLine, -1, 1, 1, true, false},
      {"point of size class 1", kJwTen, 1, 4, 1, true, true},
      {"point drawn as a dot", kJwTen, 0, 4, 1, true, false},
      {"line outside the mask", kJwLine, 3, 62, 1, true, false},
      {"text under mask 16", kJwMoji, 3, 16, 1, true, true},
      {"text under mask 8", kJwMoji, 3, 8, 1, true, true},
      {"line of style 9, auxiliary off", kJwLine, 3, 63, 9, false, false},
      {"point of style 9, auxiliary off", kJwTen, 3, 63, 9, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // DataInit empties the lists, so the single added entry is always index 0.
    jw.DataInit();
    // GraAtt outlives the loop, so the auxiliary flag is set anew for every case.
    GraAtt->SetDispHojo(c.auxiliary ? 1 : 0);
    const TEntJwwAttr a = Att(2, c.style);
    switch (c.kind) {
      case kJwLine: Add(LineOf(0, 0, 10, 0, a), c.edf); break;
      case kJwTen: Add(PointOf(5, 0, a), c.edf); break;
      // "AB" at (4, -1) spans x 4 to 6 and y -1 to 2, so (5, 0) lies inside its box.
      default: Add(TextOf(4, -1, 0, u"AB"), c.edf); break;
    }
    EXPECT_EQ(jw.SearchEnt(c.etp, 5, 0), c.found ? 0 : -1);
    double tx = 0, ty = 0;
    // Snapping follows the same eligibility as the plain search.
    EXPECT_EQ(jw.SearchTTen(c.etp, 5, 0, tx, ty) >= 0, c.found);
  }
}

TEST_F(Search, NothingIsFoundBeforeTheFirstPassOrWithoutAScale) {
  // A draw result of -1 marks an entry no pass has drawn.
  Add(LineOf(0, 0, 10, 0), -1);
  EXPECT_EQ(jw.SearchEnt(63, 5, 0), -1);
  jw.EntNo[0].edf = 3;
  // With no scale there is no catch distance, so nothing is found even once the entry counts as
  // drawn.
  DspScale = 0;
  EXPECT_EQ(jw.SearchEnt(63, 5, 0), -1);
  double tx = 1, ty = 1;
  int id1 = 0, id2 = 0;
  EXPECT_FALSE(jw.SearchCTen(63, 5, 0, tx, ty, id1, id2));
  // A failed crossing search sets the id to -1, overwriting the 0 passed in.
  EXPECT_EQ(id1, -1);
  // Without any attribute object the search still returns -1.
  GraAtt.reset();
  DspScale = 10;
  EXPECT_EQ(jw.SearchEnt(63, 5, 0), -1);
}

TEST_F(Search, Arcs) {
  Add(ArcOf(0, 0, 10, 1, 0, kPi / 2));                    // quarter circle, first quadrant
  Add(ArcOf(100, 0, 10, 0.5, 0, kTwoPi, kPi / 2));        // ellipse standing upright
  // A negative sweep from 90 degrees covers the first quadrant, so (207.07, 7.07) hits and (200,
  // -10) misses.
  Add(ArcOf(200, 0, 10, 1, kPi / 2, -kPi / 2));           // quarter drawn clockwise
  // The start is reduced by whole turns: the arc covers 90 to 180 degrees, hitting (292.93, 7.07)
  // and missing the first quadrant.
  Add(ArcOf(300, 0, 10, 1, 4 * kPi + kPi / 2, kPi / 2));  // second quadrant, its start two turns on
  // (-7.07, 7.07) lies on the full circle but outside the sweep. 11.9 is within the 2-unit catch
  // of radius 10 while 12.1 is not, and the centre never hits. The upright ellipse reaches 10
  // along y but 5 along x, so (105, 0) hits and (110, 0) misses.
  const struct {
    double x, y;
    int id;
  } cases[] = {
      {7.07, 7.07, 0}, {-7.07, 7.07, -1}, {11.9, 0, 0},       {12.1, 0, -1}, {0, 0, -1},
      {100, 10, 1},    {105, 0, 1},       {110, 0, -1},       {100, -10, 1}, {207.07, 7.07, 2},
      {200, -10, -1},  {292.93, 7.07, 3}, {307.07, 7.07, -1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.x << ", " << c.y);
    EXPECT_EQ(jw.SearchEnt(2, c.x, c.y), c.id);
  }
}

TEST_F(Search, TextBoxes) {
  // The unturned box spans x 0 to 4 and y 0 to 3. With the 2-unit catch, (5.9, 4.9) and (-1.9,
  // -1.9) hit while (6.1, 1) misses.
  const int plain = Add(TextOf(0, 0, 0, u"ABCD"));     // 4 x 1 unit wide, 3 high
  // Turned by 90 degrees, the height grows toward negative x, so the box spans x 47 to 50. (44.9,
  // 2) misses by more than 2, and y reaches 4 + 2 at (48.5, 5.5).
  const int turned = Add(TextOf(50, 0, 90, u"漢字"));  // 4 units along y
  TEntJwwMoji vertical = TextOf(100, 0, 0, u"縦書");
  vertical.att.sFlg = 0x20;  // width from the height: 2 x 3; height 2
  // Two characters 3 wide end at x 106, so 107.9 hits and 108.1 misses.
  const int vert = Add(vertical);
  // The two numbers give a 20 by 10 box from x 150 to 170; 172.1 lies beyond the catch.
  const int image = Add(TextOf(150, 0, 0, u"^@BMpic.png,20,10"));
  Add(TextOf(200, 0, 0, u"　 "));         // blanks only
  Add(TextOf(250, 0, 0, u"^@BM,20,10"));  // image without a file
  TEntJwwMoji settings = TextOf(300, 0, 0, u"X");
  settings.end_x = settings.start_x;  // start and end coincide
  // With no direction the text is never found.
  Add(settings);
  const struct {
    double x, y;
    int id;
  } cases[] = {
      {2, 1.5, plain}, {5.9, 4.9, plain},   {6.1, 1, -1},     {-1.9, -1.9, plain}, {48, 2, turned},
      {44.9, 2, -1},   {48.5, 5.5, turned}, {107.9, 1, vert}, {108.1, 1, -1},      {169, 9, image},
      {172.1, 5, -1},  {201, 1, -1},        {251, 1, -1},     {300, 0.5, -1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.x << ", " << c.y);
    // Mask 24 covers both text bits, 8 and 16.
    EXPECT_EQ(jw.SearchEnt(24, c.x, c.y), c.id);
  }
}

TEST_F(Search, Solids) {
  // 20 pixels at 40 per unit give a catch of 0.5.
  DspScale = 40;  // half a unit
  const int quad = Add(QuadOf({0, 0}, {20, 0}, {20, 20}, {0, 20}));
  // Repeating the first corner as the fourth makes a triangle.
  const int triangle = Add(QuadOf({100, 0}, {120, 0}, {100, 20}, {100, 0}));
  // Three equal corners leave a segment from x 200 to 220; 0.3 off it is inside the 0.5 catch.
  const int line = Add(QuadOf({200, 0}, {220, 0}, {220, 0}, {220, 0}));  // drawn as a line
  const int sector = Add(FilledArcOf(101, 0));
  // Each filled arc is moved 100 units along x, so no two lie within each other's catch.
  jw.EntSolid.back().start_x = 300;
  const int segment = Add(FilledArcOf(101, 5));
  jw.EntSolid.back().start_x = 400;
  // This one fills the whole ellipse whatever the sweep: (495, -5) lies far outside the 0.1-radian
  // sweep yet hits.
  const int ellipse = Add(FilledArcOf(101, 100, 0.1));
  jw.EntSolid.back().start_x = 500;
  // Inner radius 4 under an outer radius of 10: (600, 7) is in the band and the centre is in the
  // hole.
  const int ring = Add(FilledArcOf(105, 4, kTwoPi));
  jw.EntSolid.back().start_x = 600;
  // Style 111 hits only near the rim: (700, 10) lies on it and the centre does not.
  const int outline = Add(FilledArcOf(111, 100));
  jw.EntSolid.back().start_x = 700;
  const int outside = Add(FilledArcOf(101, 3));  // closed by the tangents' corner (10, 10)
  jw.EntSolid.back().start_x = 800;
  Add(FilledArcOf(107, 0));  // no such kind
  jw.EntSolid.back().start_x = 900;
  const struct {
    const char* name;
    double x, y;
    int id;
  } cases[] = {
      {"inside the quadrilateral", 10, 10, quad},
      {"beyond its edge", 23, 10, -1},
      {"inside the triangle", 104, 4, triangle},
      {"on the triangle's border", 110, 10, triangle},
      {"beyond the hypotenuse", 115, 15, -1},
      {"on the degenerate solid", 210, 0.3, line},
      {"inside the sector", 303, 3, sector},
      {"beside the sector's straight edge", 305, -0.4, sector},
      {"in the sector's missing quarters", 295, -5, -1},
      {"between chord and arc", 406.5, 6.5, segment},
      {"on the near side of the chord", 403, 3, -1},
      {"inside the filled ellipse", 500, 0, ellipse},
      {"across the filled ellipse", 495, -5, ellipse},
      {"in the ring's band", 600, 7, ring},
      {"in the ring's hole", 600, 0, -1},
      {"on the outline", 700, 10, outline},
      {"inside the outline only", 700, 0, -1},
      {"between arc and tangents' corner", 809, 9, outside},
      {"inside the arc, off its rim", 803, 3, -1},
      {"a solid kind without a shape", 900, 0, -1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(jw.SearchEnt(32, c.x, c.y), c.id);
  }
}

TEST_F(Search, CharacteristicPointsInTheirOrder) {
  // The catch is 0.5, so each cursor lies within half a unit of just the expected point.
  DspScale = 40;  // half a unit
  Add(LineOf(0, 0, 10, 0));
  Add(ArcOf(100, 0, 10, 1, 0, kPi / 2));
  Add(CircleOf(200, 0, 1));
  Add(TextOf(300, 0, 0, u"ABCD"));  // 4 x 3 box
  Add(QuadOf({400, 0}, {420, 0}, {420, 20}, {400, 20}));
  TEntJwwSolid ring = FilledArcOf(106, 5, kPi);
  ring.start_x = 500;
  ring.end_y = 0.8;  // 10 x 8 outside; the band stays 2 wide: inner 5 x 3
  Add(ring);
  // (200.8, 0) is 0.2 from the axis end (201, 0) and 0.8 from the centre. The ring's inner
  // semi-axes are 5 along x and 3 along y, so its inner arc ends at (495, 0) and peaks at (500,
  // 3).
  const struct {
    const char* name;
    double x, y;
    int id;
    double tx, ty;
  } cases[] = {
      {"line: start", 0.3, 0, 0, 0, 0},
      {"line: midpoint", 5.2, 0.3, 0, 5, 0},
      {"arc: its start", 109.7, 0.3, 1, 110, 0},
      {"arc: its middle", 107.2, 7.2, 1, 100 + 10 * std::cos(kPi / 4), 10 * std::sin(kPi / 4)},
      {"circle: axis end before centre", 200.8, 0, 2, 201, 0},
      {"text: the top right", 304.2, 3.3, 3, 304, 3},
      {"text: the middle", 302.1, 1.4, 3, 302, 1.5},
      {"solid: closing edge's midpoint", 400.3, 10, 4, 400, 10},
      {"ring: the inner arc's end", 495.3, 0, 5, 495, 0},
      {"ring: the inner arc's middle", 500.2, 3.1, 5, 500, 3},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    double tx = -1, ty = -1;
    EXPECT_EQ(jw.SearchTTen(63, c.x, c.y, tx, ty), c.id);
    EXPECT_NEAR(tx, c.tx, 1e-9);
    EXPECT_NEAR(ty, c.ty, 1e-9);
  }
  double tx = -1, ty = -1;
  // A miss returns -1 and sets the point to (0, 0) instead of leaving the -1 passed in.
  EXPECT_EQ(jw.SearchTTen(63, 50, 50, tx, ty), -1);
  EXPECT_EQ(tx, 0);
  EXPECT_EQ(ty, 0);
}

TEST_F(Search, Crossings) {
  struct Case {
    const char* name;
    double x, y;  // cursor
    bool found;
    double tx, ty;
  };
  // On failure run expects both ids to be -1; on success it expects the later-added entry as id1.
  auto run = [&](const Case& c) {
    SCOPED_TRACE(c.name);
    double tx = -1, ty = -1;
    int id1 = -2, id2 = -2;
    EXPECT_EQ(jw.SearchCTen(63, c.x, c.y, tx, ty, id1, id2), c.found);
    EXPECT_NEAR(tx, c.tx, 1e-6);
    EXPECT_NEAR(ty, c.ty, 1e-6);
    if (c.found) {
      EXPECT_EQ(id1, 1);  // the later candidate
      EXPECT_EQ(id2, 0);
    } else {
      EXPECT_EQ(id1, -1);
      EXPECT_EQ(id2, -1);
    }
  };

  Add(LineOf(0, 0, 10, 10));
  Add(LineOf(0, 10, 10, 0));
  run({"two segments", 5.5, 5, true, 5, 5});
  // The new segment stops at (4.9, 5.1), so the lines' meeting point (5, 5) lies past its end and
  // nothing is found.
  jw.EntLine[1] = LineOf(0, 10, 4.9, 5.1);
  run({"a crossing beyond one segment", 5, 5.1, false, 0, 0});
  // A candidate with draw result 2 is excluded here, although SearchEnt accepts it.
  jw.EntNo[1].edf = 2;
  jw.EntLine[1] = LineOf(0, 10, 10, 0);
  run({"a candidate not drawn large", 5.5, 5, false, 0, 0});

  jw.DataInit();
  Add(LineOf(-20, 0, -11, 0));  // reaches the circle only as an infinite line
  Add(CircleOf(0, 0, 10));
  // The segment stops 1 unit short of the circle, yet the crossing is found, unlike the line case
  // above. Of (-10, 0) and (10, 0), the one nearer the cursor is chosen.
  run({"segment and circle, nearest to the cursor", -10.5, 0.5, true, -10, 0});

  jw.DataInit();
  Add(ArcOf(0, 0, 10, 0.5, 0, kTwoPi));
  Add(LineOf(0, -10, 0, 10));
  // Flatness 0.5 gives this ellipse a semi-axis of 5 along y, so x = 0 meets it at (0, 5) and (0,
  // -5), and the cursor picks (0, 5). The line is added second, and it is still reported as id1.
  run({"arc and line in either order", 0.5, 4, true, 0, 5});

  jw.DataInit();
  Add(CircleOf(0, 0, 10));
  Add(CircleOf(10, 0, 10));
  // Both radii are 10 with centres 10 apart, so the circles meet at x = 5 and y = sqrt(100 - 25) =
  // sqrt(75), about 8.66.
  run({"two circles", 5, 8, true, 5, std::sqrt(75.0)});

  jw.DataInit();
  Add(ArcOf(0, 0, 10, 0.5, 0, kTwoPi));
  Add(ArcOf(0, 0, 10, 0.5, 0, kTwoPi, kPi / 2));
  const double d = 10 / std::sqrt(5.0);  // where x^2 + 4 y^2 = 100 meets 4 x^2 + y^2 = 100
  // Subtracting the equations gives x = y, then 5 x^2 = 100, so x = y = sqrt(20) = 10 / sqrt(5).
  run({"two ellipses", d + 0.5, d, true, d, d});

  jw.DataInit();
  Add(LineOf(0, 0, 10, 10));
  // A crossing needs two candidates.
  run({"a single candidate", 5, 5, false, 0, 0});
}

}  // namespace
