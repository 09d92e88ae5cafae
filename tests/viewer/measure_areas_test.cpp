// Areas of arcs and solids: every shape in real square millimetres at the
// scale of the current layer group, shapes without an area, and the
// function's click.
#include "tests/model/model_test_util.h"
#include "tests/viewer/measure_test_util.h"

namespace {

using namespace measuretest;

// Radius 10 about (50, 50) unless said; group 0 at 1:10, so real areas are
// 100 times the paper ones; group 2 at 1:50.
class Area : public MeasureTest {
 protected:
  // Each element gets the next entry number, as the trailing comments count, and the cases below
  // address elements by those numbers.
  void SetUp() override {
    MeasureTest::SetUp();
    // Group 0 at 1:10 multiplies paper areas by 10 squared. The quarter arc of radius 10 covers
    // π·10²/4 = 78.54 paper square millimetres, so it covers 7853.98 real ones.
    doc.EntLgrp[0].adScale = 10;
    doc.EntLgrp[2].adScale = 50;
    modeltest::Arc(doc, -1, 50, 50, 10, 1, 0, 90, 0);                       // 0
    modeltest::Arc(doc, -1, 50, 50, 10, 1, 0, 0, 0, true);                  // 1
    modeltest::Arc(doc, -1, 50, 50, 10, 0.5, 0, 90, 0);                     // 2 elliptic
    modeltest::Arc(doc, -1, 50, 50, 10, 1, 0, 360, 0);                      // 3 a whole turn
    // Entry 4 is entry 0 placed on group 2 at 1:50. Its expected area is still the 1:10 one,
    // because the area is taken at the current group's scale, not at the element's own scale.
    doc.AddEntArc(0, 2, 0, 1, 1, 0, 0, 50, 50, 10, 1, 0, 90, 0);            // 4 on group 2
    doc.AddEntSolid(0, 0, 0, 1, 1, 0, 0, 0, 0, 0, 30, 0, 30, 40);           // 5
    modeltest::Solid(doc, -1, 0, 0, 30, 0, 30, 40, 0, 40);                  // 6
    // The shoelace sum over (0,0), (10,4), (20,0), (10,10) gives 60 paper and 6000 real square
    // millimetres. This shows the dent at the second point is taken off, rather than the hull
    // being measured.
    modeltest::Solid(doc, -1, 0, 0, 10, 4, 20, 0, 10, 10);                  // 7 concave at p2
    doc.AddEntSolid(0, 0, 0, 1, 1, 0, 0, 0, 0, 80, 20, 80);                 // 8 linear
    doc.AddEntSolidA(0, 0, 0, 1, 1, 0, 0, 0, 50, 50, 10, 1, 0);             // 9
    doc.AddEntSolidA(0, 0, 0, 1, 1, 0, 0, 0, 50, 50, 10, 1, 0, 0, 90);      // 10
    doc.AddEntSolidC(0, 0, 0, 1, 0, 0, 0, 0, 50, 50, 10, 1, 0, 0, 90);      // 11 whole
    doc.AddEntSolidC(0, 0, 0, 1, 1, 0, 0, 0, 50, 50, 10, 1, 0, 0, 90);      // 12 sector
    doc.AddEntSolidC(0, 0, 0, 1, 2, 0, 0, 0, 50, 50, 10, 1, 0, 0, 90);      // 13 segment
    doc.AddEntSolidC(0, 0, 0, 1, 2, 0, 0, 0, 50, 50, 10, 1, 0, 0, 270);     // 14
    doc.AddEntSolidC(0, 0, 0, 1, 3, 0, 0, 0, 50, 50, 10, 1, 0, 0, 90);      // 15 outside
    doc.AddEntSolidC(0, 0, 0, 1, 3, 0, 0, 0, 50, 50, 10, 1, 0, 0, 270);     // 16
    // Outer radius 10 and inner radius 4 give π·(100 − 16) = 263.89 paper, which is 26389.38 real.
    // Entry 19 swaps the two radii and expects the same area.
    doc.AddEntSolidD(0, 0, 0, 1, 1, 0, 0, 0, 50, 50, 10, 4, 1, 0, 0, 360);  // 17 ring
    doc.AddEntSolidD(0, 0, 0, 1, 2, 0, 0, 0, 50, 50, 10, 4, 1, 0, 0, 360);  // 18
    doc.AddEntSolidD(0, 0, 0, 1, 1, 0, 0, 0, 50, 50, 4, 10, 1, 0, 0, 360);  // 19 inner beyond outer
    doc.AddEntSolidC(0, 0, 0, 1, 1, 0, 0, 0, 50, 50, 10, 0.5, 0, 0, 90);    // 20 elliptic
    doc.AddEntSolid(0, 0, 0, 1, 102, 0, 0, 0, 50, 50, 10, 1, 0, 0, 0, 0);   // 21 unknown style
    modeltest::Line(doc, -1, 100, 0, 130, 40);                              // 22
    DrawDrawing();
  }
};

TEST_F(Area, EveryShapeInRealSquareMillimetres) {
  struct Case {
    const char* name;
    int entry;
    const char* shape;  // none: no text
    const char* area;
  };
  const Case cases[] = {
      {"quarter arc", 0, "扇形", "7853.98163397"},
      {"circle", 1, "全円", "31415.92653590"},
      {"elliptic arc", 2, nullptr, nullptr},
      {"arc of a whole turn", 3, "全円", "31415.92653590"},
      {"arc on another group: the current group's scale", 4, "扇形", "7853.98163397"},
      {"triangle solid", 5, "三角形", "60000.00000000"},
      {"quadrilateral solid", 6, "四角形", "120000.00000000"},
      {"concave quadrilateral", 7, "四角形", "6000.00000000"},
      {"linear solid", 8, nullptr, nullptr},
      {"circumference, whole", 9, "全円", "31415.92653590"},
      {"circumference, quarter", 10, "扇形", "7853.98163397"},
      {"whole circle solid", 11, "全円", "31415.92653590"},
      {"sector solid", 12, "扇形", "7853.98163397"},
      {"segment of a quarter", 13, "弓形", "2853.98163397"},
      {"segment of three quarters", 14, "弓形", "28561.94490192"},
      {"outside corner of a quarter", 15, "円外", "2146.01836603"},
      {"outside corner of three quarters", 16, "円外", "33561.94490192"},
      {"ring", 17, "円環", "26389.37829015"},
      {"ring of equal width", 18, "円環", "26389.37829015"},
      {"ring whose inner radius is the larger", 19, "円環", "26389.37829015"},
      {"elliptic solid", 20, nullptr, nullptr},
      {"arc solid of an unknown style", 21, nullptr, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Seeding the text shows whether a case writes its own. Shapes without an area must leave
    // "earlier" in place.
    m.FuncMess = u"earlier";
    view.calls.clear();
    m.MyFuncSub06(c.entry);
    // This check comes before the branch for shapes without an area, so elliptic and unknown
    // shapes are highlighted too.
    EXPECT_EQ(view.calls, std::vector<std::string>{Rb1(c.entry)});
    if (c.shape == nullptr) {
      EXPECT_EQ(Mess(), "earlier");
      continue;
    }
    // Every header names group 0 and scale 0.1, whichever group the element lies on. For the
    // segment of a quarter, the 78.54 sector less the 50 triangle leaves 28.54 paper, which is
    // 2853.98 real. For the corner outside the quarter, 100 less 78.54 leaves 2146.02.
    EXPECT_EQ(Mess(), Lines({std::string("面積計測（") + c.shape + "）　現在レイヤグループ[0] 尺度:0.1",
                             std::string("　面積:") + c.area + " [mm2]"}));
  }
  // Measuring element areas leaves FuncTLen at zero through all the cases.
  EXPECT_EQ(m.FuncTLen, 0);
}

TEST_F(Area, AClickPicksOnlyArcsAndSolidsAndStartsAFreshText) {
  Choose(1210);
  m.FuncMess = u"earlier";
  view.calls.clear();
  // (57.2, 57.0) is about 10.04 from the centre, so it is near the quarter arc and also near the
  // circles of entries 1 and 3. Only entry 0 is reported and highlighted.
  m.MyFunc(57.2, 57.0);  // the quarter arc, the first arc or solid there
  EXPECT_EQ(Mess(), Lines({"面積計測（扇形）　現在レイヤグループ[0] 尺度:0.1", "　面積:7853.98163397 [mm2]"}));
  EXPECT_EQ(view.calls, std::vector<std::string>{Rb1(0)});
  // The click keeps the chosen function.
  EXPECT_EQ(m.FuncNo, 1210);

  view.calls.clear();
  // (115, 20) is the midpoint of the line from (100, 0) to (130, 40). With no arc or solid there,
  // the text is emptied rather than kept, and nothing is highlighted.
  m.MyFunc(115, 20);  // only the line is there
  EXPECT_EQ(Mess(), "");
  EXPECT_TRUE(view.calls.empty());
}

}  // namespace
