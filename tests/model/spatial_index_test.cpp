// The spatial index over the entity list: which entries a query returns
// for elements whose drawing reaches beyond their defining points, for
// those whose extent cannot be told in advance, and for many random lines
// against their exact crossings of the query box.
#include "model/spatial_index.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "foundation/clip.h"
#include "model/jw_data.h"

namespace {

// The box every case is asked about.
constexpr TIndexBox kBox{0, 0, 10, 10};

// Bit i lives in word i / 64 at position i % 64, so entry 70 is bit 6 of word 1. Indexes past the
// vector count as absent.
bool Has(const TEntryBits& bits, std::size_t i) { return i / 64 < bits.size() && (bits[i / 64] >> (i % 64)) & 1; }

TEntJwwMoji Text(double x1, double y1, double x2, double y2, double size, std::u16string s) {
  TEntJwwMoji e;
  e.start_x = x1;
  e.start_y = y1;
  e.end_x = x2;
  e.end_y = y2;
  e.dSizeX = e.dSizeY = size;
  e.str = std::move(s);
  return e;
}

TEntJwwLine Line(double x1, double y1, double x2, double y2) {
  TEntJwwLine e;
  e.start_x = x1;
  e.start_y = y1;
  e.end_x = x2;
  e.end_y = y2;
  return e;
}

// The index is read from the count before the push, so EntNo names the element about to be
// appended.
void Add(TJwData& jw, const TEntJwwLine& e) {
  jw.EntNo.push_back({kJwLine, jw.EntLineN()});
  jw.EntLine.push_back(e);
}
void Add(TJwData& jw, const TEntJwwEnko& e) {
  jw.EntNo.push_back({kJwEnko, jw.EntEnkoN()});
  jw.EntEnko.push_back(e);
}
void Add(TJwData& jw, const TEntJwwTen& e) {
  jw.EntNo.push_back({kJwTen, jw.EntTenN()});
  jw.EntTen.push_back(e);
}
void Add(TJwData& jw, const TEntJwwMoji& e) {
  jw.EntNo.push_back({kJwMoji, jw.EntMojiN()});
  jw.EntMoji.push_back(e);
}
void Add(TJwData& jw, const TEntJwwSolid& e) {
  jw.EntNo.push_back({kJwSolid, jw.EntSolidN()});
  jw.EntSolid.push_back(e);
}

struct TIndexCase {
  const char* name;
  std::function<void(TJwData&)> add;  // one element
  bool returned;
};

// Built once and shared by every run of the loop; each add appends exactly one element.
const std::vector<TIndexCase>& Cases() {
  // Ten characters of size 5 run 50 units from x -30 to 20 and cross the box, while size 1 from x
  // 13 runs only away from it. Texts with an image reference, a variable or control codes are
  // expected back although far away, and so is a line at -1e12.
  static const std::vector<TIndexCase> cases = {
      {"a line crossing the box, both ends far outside", [](TJwData& jw) { Add(jw, Line(-100, 5, 100, 6)); }, true},
      {"a line beside the box", [](TJwData& jw) { Add(jw, Line(20, 0, 30, 10)); }, false},
      {"a wide line whose pen reaches in",
       [](TJwData& jw) {
         // The line lies 1 unit beside the box, so only its pen width can bring it into the query.
         TEntJwwLine e = Line(11, 0, 11, 10);
         e.att.nPenWidth = 150;  // 1.5 units
         Add(jw, e);
       },
       true},
      {"a circle reaching in from its centre outside",
       [](TJwData& jw) {
         TEntJwwEnko e;
         // A centre at x 15 with radius 6 reaches x 9, inside the box.
         e.start_x = 15;
         e.start_y = 5;
         e.dHankei = 6;
         e.dHenpeiRitsu = 1;
         e.bZenEnFlg = 1;
         Add(jw, e);
       },
       true},
      {"an ellipse taller than its radius",
       [](TJwData& jw) {
         TEntJwwEnko e;
         e.start_x = 5;
         e.start_y = 30;
         e.dHankei = 10;
         // Flatness 2.5 stretches radius 10 to 25 along y, so from y 30 it reaches down to 5.
         e.dHenpeiRitsu = 2.5;
         e.bZenEnFlg = 1;
         Add(jw, e);
       },
       true},
      {"a text running into the box", [](TJwData& jw) { Add(jw, Text(-30, 5, -20, 5, 5, u"0123456789")); }, true},
      {"a text running away from the box", [](TJwData& jw) { Add(jw, Text(13, 5, 20, 5, 1, u"0123456789")); }, false},
      {"a text of negative width running back from its end into the box",
       [](TJwData& jw) {
         TEntJwwMoji e = Text(20, 5, 30, 5, 2, u"0123456789");
         e.dSizeX = -2;
         Add(jw, e);
       },
       true},
      {"a solid covering the box",
       [](TJwData& jw) {
         TEntJwwSolid e;
         e.start_x = e.DPoint3_x = -50;
         e.end_x = e.DPoint2_x = 50;
         e.start_y = e.end_y = -50;
         e.DPoint2_y = e.DPoint3_y = 50;
         Add(jw, e);
       },
       true},
      {"a filled ring whose outer edge reaches in",
       [](TJwData& jw) {
         TEntJwwSolid e;
         e.att.nPenStyle = 105;
         // A centre at x 20 with outer radius 12 reaches x 8.
         e.start_x = 20;
         e.start_y = 5;
         e.end_x = 12;  // radius
         e.end_y = 1;   // flatness
         e.DPoint3_x = 1;
         e.DPoint3_y = 6;  // inner radius
         Add(jw, e);
       },
       true},
      {"an arrowhead marker pointing in",
       [](TJwData& jw) {
         TEntJwwTen e;
         e.att.nPenStyle = 100;
         // The marker's point is 5 beyond the box edge, yet it is expected, unlike the plain point
         // at 13.
         e.start_x = 15;
         e.start_y = 5;
         e.nCode = 1;
         e.dBairitsu = 1;
         Add(jw, e);
       },
       true},
      {"a plain point beside the box",
       [](TJwData& jw) {
         TEntJwwTen e;
         e.start_x = 13;
         e.start_y = 5;
         Add(jw, e);
       },
       false},
      {"an image reference far away", [](TJwData& jw) { Add(jw, Text(500, 500, 600, 500, 5, u"^@BMpic.png,100,50")); },
       true},
      {"a text variable far away", [](TJwData& jw) { Add(jw, Text(500, 500, 600, 500, 5, u"%f")); }, true},
      {"a text with control codes far away", [](TJwData& jw) { Add(jw, Text(500, 500, 600, 500, 5, u"A^uB")); }, true},
      {"a line beyond any plausible drawing", [](TJwData& jw) { Add(jw, Line(-1e12, 5, -1e12 + 1, 5)); }, true},
      {"a line far away", [](TJwData& jw) { Add(jw, Line(500, 500, 510, 510)); }, false},
  };
  return cases;
}

TEST(SpatialIndex, ElementsThatMayReachTheBox) {
  for (const TIndexCase& c : Cases()) {
    SCOPED_TRACE(c.name);
    // A fresh model for each case.
    TJwData jw;
    // Elements elsewhere give the grid levels and cells.
    for (int i = 0; i < 200; ++i) Add(jw, Line(-300 + 3 * i, 200, -299 + 3 * i, 201 + i % 7));
    c.add(jw);
    // Build must follow the last Add; Covers confirms that the index matches this list.
    jw.Index.Build(jw);
    ASSERT_TRUE(jw.Index.Covers(jw));
    TEntryBits hits;
    jw.Index.Query(kBox, hits);
    // The case's element is always the last entry. Entry 0 is a filler line near y 200 and must
    // never be returned.
    EXPECT_EQ(Has(hits, jw.EntNo.size() - 1), c.returned);
    EXPECT_FALSE(Has(hits, 0));
  }
}

TEST(SpatialIndex, AnIndexOfAnotherListIsNotUsed) {
  TJwData jw;
  // Covers is false until Build, and false again once the list grows or DataInit clears it.
  EXPECT_FALSE(jw.Index.Covers(jw));
  Add(jw, Line(0, 0, 1, 1));
  jw.Index.Build(jw);
  EXPECT_TRUE(jw.Index.Covers(jw));
  Add(jw, Line(2, 2, 3, 3));
  EXPECT_FALSE(jw.Index.Covers(jw));
  jw.DataInit();
  EXPECT_FALSE(jw.Index.Covers(jw));
}

// Random lines of every length, from a fraction of a unit to the whole
// drawing: a query returns every line that crosses its box and none that
// keeps away from it by a unit and a 25th of its own size (the index keeps
// boxes to a few hundredths of their size).
TEST(SpatialIndex, RandomLinesAgainstTheirCrossings) {
  // The fixed seed keeps the 20000 lines and 200 queries the same on every run.
  std::mt19937 rng(11);
  std::uniform_real_distribution<double> at(-400, 400), unit(0, 1);
  TJwData jw;
  for (int i = 0; i < 20000; ++i) {
    const double x = at(rng), y = at(rng) * 0.7;
    // Lengths run from 10^-1 = 0.1 to 10^2.5, about 316, spread evenly in the exponent.
    const double length = std::pow(10.0, unit(rng) * 3.5 - 1), angle = unit(rng) * 6.283185307179586;
    Add(jw, Line(x, y, x + length * std::cos(angle), y + length * std::sin(angle)));
  }
  jw.Index.Build(jw);
  TEntryBits hits;
  for (int q = 0; q < 200; ++q) {
    // Query sides run from 1 to 1000 units.
    const double w = std::pow(10.0, unit(rng) * 3), h = std::pow(10.0, unit(rng) * 3);
    const double x = at(rng), y = at(rng) * 0.7;
    const TIndexBox query{x, y, x + w, y + h};
    SCOPED_TRACE(q);
    jw.Index.Query(query, hits);
    int missed = 0, far = 0;
    for (std::size_t i = 0; i < jw.EntLine.size(); ++i) {
      const TEntJwwLine& e = jw.EntLine[i];
      double x1 = e.start_x, y1 = e.start_y, x2 = e.end_x, y2 = e.end_y;
      // ClipLine works on the copies; a result other than 2 is taken as the line crossing the box.
      const bool crosses = ClipLine(x1, y1, x2, y2, query.minX, query.minY, query.maxX, query.maxY) != 2;
      const double away = 1 + std::max(std::fabs(e.end_x - e.start_x), std::fabs(e.end_y - e.start_y)) / 25;
      const bool near =
          std::max(e.start_x, e.end_x) >= query.minX - away && std::min(e.start_x, e.end_x) <= query.maxX + away &&
          std::max(e.start_y, e.end_y) >= query.minY - away && std::min(e.start_y, e.end_y) <= query.maxY + away;
      // A crossing line absent from the hits counts as missed; a returned line farther away than
      // its margin counts as far.
      if (crosses && !Has(hits, i)) ++missed;
      if (!near && Has(hits, i)) ++far;
    }
    EXPECT_EQ(missed, 0);
    EXPECT_EQ(far, 0);
  }
}

}  // namespace
