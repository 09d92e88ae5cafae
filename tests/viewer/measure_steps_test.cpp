// Click sequences of the distance and triangle functions: prompts, redraws,
// picked points, the result texts and their running totals, and the picks
// that find nothing.
#include <cmath>

#include "render/attributes.h"
#include "tests/model/model_test_util.h"
#include "tests/viewer/measure_test_util.h"

namespace {

using namespace measuretest;
using modeltest::Arc;
using modeltest::Line;

constexpr char kDistanceHeader[] = "距離計測（２点）　現在レイヤグループ[0] 尺度:0.01";
constexpr char kTriangleHeader[] = "面積計測（三角形）　現在レイヤグループ[0] 尺度:0.01";

// Walks the function list in order: each row fixes a function's number, list entry and prompt, and
// choosing it must set FuncNo and FuncComm and redraw exactly once.
TEST_F(MeasureTest, TheListChoosesFunctionAndPromptAndRedraws) {
  struct Row {
    int funcNo;
    const char* entry;
    const char* prompt;
  };
  const Row rows[] = {
      {1000, "要素情報", "【要素を指示して下さい】"},
      {1010, "要素情報（線分）", "【線分要素を指示して下さい】"},
      {1020, "要素情報（円弧）", "【円弧要素を指示して下さい】"},
      {1030, "要素情報（点）", "【点要素を指示して下さい】"},
      {1040, "要素情報（文字）", "【文字要素を指示して下さい】"},
      {1050, "要素情報（ソリッド）", "【ソリッド要素を指示して下さい】"},
      {1100, "距離測定（２点）", "【距離測定：始点を指示して下さい】"},
      {1110, "距離測定（２点円弧長）　※反時計回り", "【距離測定(弧長)：円弧を指示して下さい】"},
      {1120, "距離測定（３点円弧長）", "【距離測定(弧長)：始点を指示して下さい】"},
      {1200, "面積測定（三角形）", "【面積測定：第１点を指示して下さい】"},
      {1210, "面積測定（円弧・ソリッド）", "【面積測定：円弧・ソリッド要素を指示して下さい】"},
  };
  // The count is checked first so that the rows and MeasureFunctions() pair up one to one, and so
  // that MeasureFunctions()[k] below stays inside the list.
  ASSERT_EQ(MeasureFunctions().size(), std::size(rows));
  // Set once, before the loop, so every Choose in turn must leave this single point in place for
  // its redraw to report 1.
  m.FuncPos = {{1, 2}};
  for (std::size_t k = 0; k < std::size(rows); ++k) {
    SCOPED_TRACE(rows[k].entry);
    const TMeasureFunction& f = MeasureFunctions()[k];
    EXPECT_EQ(f.FuncNo, rows[k].funcNo);
    EXPECT_EQ(ToUtf8(f.entry), rows[k].entry);
    EXPECT_EQ(ToUtf8(f.prompt), rows[k].prompt);
    view.calls.clear();
    m.Choose(f);
    EXPECT_EQ(m.FuncNo, rows[k].funcNo);
    EXPECT_EQ(Comm(), rows[k].prompt);
    // The picked points of an earlier function stay on the picture.
    EXPECT_EQ(view.calls, std::vector<std::string>{Draw(rows[k].prompt, 1)});
  }
}

// A zigzag A (0, 0), B (10, 10), C (20, 0) at 1:100.
class Distance : public MeasureTest {
 protected:
  // The scale is set before DrawDrawing because DrawDrawing imports doc. Clearing the calls drops
  // the redraw that Choose(1100) made, so each test sees only its own redraws.
  void SetUp() override {
    MeasureTest::SetUp();
    doc.EntLgrp[0].adScale = 100;
    Line(doc, -1, 0, 0, 10, 10);
    Line(doc, -1, 10, 10, 20, 0);
    DrawDrawing();
    Choose(1100);
    view.calls.clear();
  }
};

// The first click moves 1100 to 1101, and the second to 1102. Later clicks stay at 1102, each one
// a new leg from the previous end. The second leg runs from (10, 10) to (20, 0), with dx 10 and dy
// -10, a direction of -45 degrees that the text gives as 315.
TEST_F(Distance, EachLegStartsAtThePreviousEndAndAddsItsRoundedRealLength) {
  const std::string prompt = "【距離測定：終点を指示して下さい】";
  const std::string leg1 =
      Lines({kDistanceHeader, "　距離:14.14213562　Ｘ距離:10.00000000　Ｙ距離:10.00000000 [図寸mm]",
             "　距離:1414.21356237　Ｘ距離:1000.00000000　Ｙ距離:1000.00000000 [mm]",
             "　角度:45.00000000 [°]　　合計距離:1414.21356237 [mm]"});
  // The total is the sum of the rounded legs (unrounded: 2828.42712474619).
  const std::string leg2 =
      Lines({kDistanceHeader, "　距離:14.14213562　Ｘ距離:10.00000000　Ｙ距離:10.00000000 [図寸mm]",
             "　距離:1414.21356237　Ｘ距離:1000.00000000　Ｙ距離:1000.00000000 [mm]",
             "　角度:315.00000000 [°]　　合計距離:2828.42712474 [mm]"});
  struct Step {
    double x, y;  // click, near the point it picks
    int funcNo;
    std::string mess;
    TVec p0, p1;
  };
  // (0.3, -0.4) is 0.5 from the line end (0, 0), inside the 2-unit reach. (19.6, 0.2) is about
  // 0.45 from (20, 0).
  const Step steps[] = {
      {0.3, -0.4, 1101, "", {0, 0}, {}},
      {10.5, 9.5, 1102, leg1, {0, 0}, {10, 10}},  // the crossing of both lines
      {19.6, 0.2, 1102, leg1 + "\r\n" + leg2, {10, 10}, {20, 0}},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.funcNo);
    view.calls.clear();
    m.MyFunc(s.x, s.y);
    EXPECT_EQ(m.FuncNo, s.funcNo);
    EXPECT_EQ(Comm(), prompt);
    EXPECT_EQ(Mess(), s.mess);
    // Step 1101 holds only the start point. At 1102 the two ends of the latest leg are held, and
    // the earlier end moves to FuncPos[0].
    const int n = s.funcNo == 1101 ? 1 : 2;
    ASSERT_EQ(m.FuncPosN(), n);
    EXPECT_DOUBLE_EQ(m.FuncPos[0].x, s.p0.x);
    EXPECT_DOUBLE_EQ(m.FuncPos[0].y, s.p0.y);
    if (n == 2) {
      EXPECT_DOUBLE_EQ(m.FuncPos[1].x, s.p1.x);
      EXPECT_DOUBLE_EQ(m.FuncPos[1].y, s.p1.y);
    }
    // Each click makes exactly one redraw, with the end-point prompt and the current number of
    // points.
    EXPECT_EQ(view.calls, std::vector<std::string>{Draw(prompt, n)});
  }
  // The total is the sum of the two rounded legs, 1414.21356237 + 1414.21356237 = 2828.42712474,
  // not the unrounded 2828.42712474619.
  EXPECT_DOUBLE_EQ(m.FuncTLen, 2828.42712474);
}

// Both clicks snap to the end (0, 0), so the leg has zero length and zero angle. The total is
// printed without decimals as "0", unlike the leg values.
TEST_F(Distance, TheSamePointTwiceMeasuresNothing) {
  m.MyFunc(0, 0);
  m.MyFunc(0.5, 0.5);
  EXPECT_EQ(Mess(), Lines({kDistanceHeader, "　距離:0.00000000　Ｘ距離:0.00000000　Ｙ距離:0.00000000 [図寸mm]",
                           "　距離:0.00000000　Ｘ距離:0.00000000　Ｙ距離:0.00000000 [mm]",
                           "　角度:0.00000000 [°]　　合計距離:0 [mm]"}));
}

TEST_F(Distance, AClickOnNothingChangesNothingButTheStepsOwnResets) {
  m.MyFunc(0, 0);
  m.MyFunc(10, 10);
  const std::string mess = Mess();
  view.calls.clear();

  // A later step keeps everything.
  m.MyFunc(100, 100);
  // (100, 100) is far from both lines. At step 1102 the miss keeps the step, the text, both points
  // and the total, and it does not redraw.
  EXPECT_EQ(m.FuncNo, 1102);
  EXPECT_EQ(Mess(), mess);
  EXPECT_EQ(m.FuncPosN(), 2);
  EXPECT_DOUBLE_EQ(m.FuncTLen, 1414.21356237);
  EXPECT_TRUE(view.calls.empty());

  // The first step has emptied the text, the points and the total before
  // it picks.
  Choose(1100);
  view.calls.clear();
  m.MyFunc(100, 100);
  EXPECT_EQ(m.FuncNo, 1100);
  EXPECT_EQ(Mess(), "");
  EXPECT_EQ(m.FuncPosN(), 0);
  EXPECT_EQ(m.FuncTLen, 0);
  EXPECT_EQ(Comm(), "【距離測定：始点を指示して下さい】");
  EXPECT_TRUE(view.calls.empty());
}

// The crossing (5, 0) is about 1.27 from the click and the midpoint (7, 0) about 1.42. Both are
// inside the 2-unit reach, and the crossing must be picked.
TEST_F(MeasureTest, ACrossingWinsOverANearbyEndPoint) {
  // The midpoint (7, 0) of the first line is within reach as well.
  Line(doc, -1, 0, 0, 14, 0);
  Line(doc, -1, 5, -3, 5, 7);
  DrawDrawing();
  Choose(1100);
  m.MyFunc(5.9, 0.9);
  ASSERT_EQ(m.FuncPosN(), 1);
  EXPECT_DOUBLE_EQ(m.FuncPos[0].x, 5);
  EXPECT_DOUBLE_EQ(m.FuncPos[0].y, 0);
}

// A quarter circle about (50, 50) of radius 10 from 0 to 90 degrees, an
// elliptic arc, a straight line and a point on the circle at 180 degrees,
// at 1:100.
class ArcLength : public MeasureTest {
 protected:
  // The circular arc runs from (60, 50) to (50, 60). The click (57.2, 57.0) used below is about
  // 10.04 from its centre, so it lies on the arc.
  void SetUp() override {
    MeasureTest::SetUp();
    doc.EntLgrp[0].adScale = 100;
    Arc(doc, -1, 50, 50, 10, 1, 0, 90, 0);
    Arc(doc, -1, 50, 100, 10, 0.5, 0, 90, 0);
    // The line serves the straight three-point cases and the miss at (15, 0) below. The point at
    // (40, 50) is the pass point of the three-quarter case.
    Line(doc, -1, 0, 0, 30, 0);
    modeltest::Ten(doc, -1, 40, 50);
    DrawDrawing();
  }
};

// Paper length is radius times the swept angle in radians: 10 · π/2 = 15.70796327 for 90 degrees
// and 10 · 3π/2 = 47.12388980 for 270. The real length is 100 times that.
TEST_F(ArcLength, TwoPointsTurnCounterClockwiseFromTheFirst) {
  struct Case {
    const char* name;
    TVec start, end;  // clicks
    const char* paper;
    const char* real;
    const char* angle;
  };
  const Case cases[] = {
      {"start to end", {60.3, 50.2}, {50.2, 59.8}, "15.70796327", "1570.79632679", "90.00000000"},
      {"end to start", {50.2, 59.8}, {60.3, 50.2}, "47.12388980", "4712.38898038", "270.00000000"},
      {"the same point twice", {60.3, 50.2}, {60.2, 50.3}, "0.00000000", "0.00000000", "0.00000000"},
      // The centre snap has no direction on the circle.
      {"from the centre", {50.3, 50.2}, {50.2, 59.8}, "0.00000000", "0.00000000", "0.00000000"},
  };
  const std::string pick = "【距離測定(２点円弧長)：始点を指示して下さい】";
  const std::string end = "【距離測定(２点円弧長)：終点を指示して下さい】";
  const std::string again = "【距離測定(２点円弧長)：円弧を指示して下さい】";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Choose(1110);
    EXPECT_EQ(Comm(), "【距離測定(弧長)：円弧を指示して下さい】");
    view.calls.clear();
    m.MyFunc(57.2, 57.0);  // on the arc
    // FuncEntN 0 is the first entity added, the circular arc. It is cleared to -1 once the end is
    // picked, ready for another arc.
    EXPECT_EQ(m.FuncNo, 1111);
    EXPECT_EQ(m.FuncEntN, 0);
    m.MyFunc(c.start.x, c.start.y);
    EXPECT_EQ(m.FuncNo, 1112);
    m.MyFunc(c.end.x, c.end.y);
    EXPECT_EQ(m.FuncNo, 1110);
    EXPECT_EQ(m.FuncEntN, -1);
    // The arc click redraws with no points and highlights entity 0. Each of the next two clicks
    // redraws with one more point.
    EXPECT_EQ(view.calls, (std::vector<std::string>{Draw(pick, 0), Rb1(0), Draw(end, 1), Draw(again, 2)}));
    EXPECT_EQ(Mess(), Lines({"距離計測（２点円弧長）　現在レイヤグループ[0] 尺度:0.01",
                             std::string("　距離（円弧長）:") + c.paper + " [図寸mm]",
                             std::string("　距離（円弧長）:") + c.real + " [mm]",
                             std::string("　円弧角度:") + c.angle + " [°]"}));
  }
}

// The clicks land on the elliptic arc, on the line and on nothing. Each leaves the step at 1110
// and FuncEntN at -1. The point seeded at 299 is dropped, and nothing is redrawn.
TEST_F(ArcLength, OnlyACircularArcStartsATwoPointArcLength) {
  Choose(1110);
  m.FuncPos = {{1, 1}};
  view.calls.clear();
  for (const TVec click : {TVec{57.2, 100 + 3.5}, TVec{15, 0}, TVec{150, 150}}) {
    m.MyFunc(click.x, click.y);
    EXPECT_EQ(m.FuncNo, 1110);
    EXPECT_EQ(m.FuncEntN, -1);
    EXPECT_EQ(m.FuncPosN(), 0);
  }
  EXPECT_TRUE(view.calls.empty());
}

// The points are picked as start, end, then pass point, and the pass point picks the way round.
// With start (60, 50), end (50, 60) and pass (57, 57), the sweep is 90 degrees. With start (50,
// 60), end (60, 50) and pass (40, 50), it is 270. When the points lie on one line, only the
// straight distance is given, with no angle.
TEST_F(ArcLength, ThreePointsGoFromStartThroughThePassPointToTheEnd) {
  struct Case {
    const char* name;
    TVec start, end, pass;
    std::vector<std::string> result;
  };
  const Case cases[] = {
      {"quarter circle",
       {60.3, 50.2},
       {50.2, 59.8},
       {57.2, 57.0},
       {"　距離（円弧長）:15.70796327 [図寸mm]", "　距離（円弧長）:1570.79632679 [mm]", "　円弧角度:90.00000000 [°]"}},
      {"three quarters",
       {50.2, 59.8},
       {60.3, 50.2},
       {40.1, 50.0},
       {"　距離（円弧長）:47.12388980 [図寸mm]", "　距離（円弧長）:4712.38898038 [mm]", "　円弧角度:270.00000000 [°]"}},
      {"collinear points",
       {0.2, 0.1},
       {29.8, 0.1},
       {15.1, 0.2},
       {"　距離:30.00000000 [図寸mm]", "　距離:3000.00000000 [mm]"}},
      {"start and end coincide",
       {0.2, 0.1},
       {0.1, 0.2},
       {15.1, 0.2},
       {"　距離:0.00000000 [図寸mm]", "　距離:0.00000000 [mm]"}},
  };
  const std::string header = "距離計測（３点円弧長）　現在レイヤグループ[0] 尺度:0.01";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Choose(1120);
    EXPECT_EQ(Comm(), "【距離測定(弧長)：始点を指示して下さい】");
    view.calls.clear();
    m.MyFunc(c.start.x, c.start.y);
    m.MyFunc(c.end.x, c.end.y);
    m.MyFunc(c.pass.x, c.pass.y);
    // After the pass point the step is back at 1120, but all three points are kept for the redraw.
    EXPECT_EQ(m.FuncNo, 1120);
    EXPECT_EQ(m.FuncPosN(), 3);
    EXPECT_EQ(view.calls, (std::vector<std::string>{Draw("【距離測定(３点円弧長)：終点を指示して下さい】", 1),
                                                    Draw("【距離測定(３点円弧長)：通過点を指示して下さい】", 2),
                                                    Draw("【距離測定(３点円弧長)：始点を指示して下さい】", 3)}));
    std::string expected = header;
    for (const std::string& l : c.result) expected += "\r\n" + l;
    EXPECT_EQ(Mess(), expected);
  }
}

// The triangle (0, 0), (30, 0), (30, 40) drawn by its sides, at 1:100.
class Triangle : public MeasureTest {
 protected:
  // A 30-40-50 right triangle: at 1:100 the sides read 3000, 4000 and 5000 mm. The area is 3000 ·
  // 4000 / 2 = 6000000 mm².
  void SetUp() override {
    MeasureTest::SetUp();
    doc.EntLgrp[0].adScale = 100;
    Line(doc, -1, 0, 0, 30, 0);
    Line(doc, -1, 30, 0, 30, 40);
    Line(doc, -1, 30, 40, 0, 0);
    DrawDrawing();
    Choose(1200);
    view.calls.clear();
  }
};

// The text appears only when the third point is picked, and later results are appended after a CR
// LF. The fourth click starts a new triangle with one point. The second triangle snaps to (0, 0),
// the midpoint (15, 0) and (30, 0), so its area is 0 and the total stays at 6000000.
TEST_F(Triangle, PromptsRunOneTwoThreeAndAgainOneWithARunningTotal) {
  const std::string first =
      Lines({kTriangleHeader, "　距離　１～２:30.00000000　２～３:40.00000000　３～１:50.00000000 [図寸mm]",
             "　距離　１～２:3000.00000000　２～３:4000.00000000　３～１:5000.00000000 [mm]",
             "　面積:6000000.00000000 [mm2]　　合計面積:6000000 [mm2]"});
  // The second triangle is degenerate: all three points on the bottom side.
  const std::string second =
      Lines({kTriangleHeader, "　距離　１～２:15.00000000　２～３:15.00000000　３～１:30.00000000 [図寸mm]",
             "　距離　１～２:1500.00000000　２～３:1500.00000000　３～１:3000.00000000 [mm]",
             "　面積:0.00000000 [mm2]　　合計面積:6000000 [mm2]"});
  struct Step {
    TVec click;
    int funcNo;
    const char* prompt;
    int points;
    std::string mess;
  };
  const Step steps[] = {
      {{0.2, 0.3}, 1201, "【面積測定：第２点を指示して下さい】", 1, ""},
      {{29.8, 0.3}, 1202, "【面積測定：第３点を指示して下さい】", 2, ""},
      {{29.7, 39.8}, 1203, "【面積測定：第１点を指示して下さい】", 3, first},
      {{0.2, 0.3}, 1201, "【面積測定：第２点を指示して下さい】", 1, first},
      {{15.2, 0.3}, 1202, "【面積測定：第３点を指示して下さい】", 2, first},
      {{29.8, 0.3}, 1203, "【面積測定：第１点を指示して下さい】", 3, first + "\r\n" + second},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.prompt);
    view.calls.clear();
    m.MyFunc(s.click.x, s.click.y);
    EXPECT_EQ(m.FuncNo, s.funcNo);
    EXPECT_EQ(Comm(), s.prompt);
    EXPECT_EQ(Mess(), s.mess);
    EXPECT_EQ(view.calls, std::vector<std::string>{Draw(s.prompt, s.points)});
  }
  EXPECT_DOUBLE_EQ(m.FuncTLen, 6000000);

  // Choosing the function again starts a new total.
  Choose(1200);
  m.MyFunc(0.2, 0.3);
  EXPECT_EQ(m.FuncTLen, 0);
  EXPECT_EQ(Mess(), "");
}

// Each of these scales must be shown as 1, with real lengths equal to paper lengths. For the 30-40
// line that gives 50 and atan(40/30) = 53.13010235 degrees. The line-info result at its midpoint
// (15, 20) must also be unscaled.
TEST_F(MeasureTest, AScaleThatIsNoUsableNumberMeasuresOneToOne) {
  struct Case {
    const char* name;
    double scale;
  };
  const Case cases[] = {
      {"zero", 0}, {"NaN", std::nan("")}, {"negative", -100}, {"infinite", INFINITY}, {"beyond any drawing", 1e300},
  };
  Line(doc, -1, 0, 0, 30, 40);
  DrawDrawing();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The scale is set on jw, the imported copy, because doc was already imported by DrawDrawing.
    jw.EntLgrp[0].adScale = c.scale;
    // Choosing again before each case makes the first click reset the total, so every case shows
    // 50 rather than a sum.
    Choose(1100);
    m.MyFunc(0, 0);
    m.MyFunc(30, 40);
    EXPECT_EQ(Mess(), Lines({"距離計測（２点）　現在レイヤグループ[0] 尺度:1",
                             "　距離:50.00000000　Ｘ距離:30.00000000　Ｙ距離:40.00000000 [図寸mm]",
                             "　距離:50.00000000　Ｘ距離:30.00000000　Ｙ距離:40.00000000 [mm]",
                             "　角度:53.13010235 [°]　　合計距離:50 [mm]"}));
    Choose(1010);
    m.MyFunc(15, 20);
    EXPECT_EQ(Mess(), Lines({"要素番号：0 (BlockNo:-1)　線分", "　レイヤグループ:0 レイヤ:0　線色:1 線種:1 線幅:0",
                             "　始点:0.00000000 , 0.00000000 [図寸mm]", "　終点:30.00000000 , 40.00000000 [図寸mm]",
                             "　始点:0.00000000 , 0.00000000 [mm]", "　終点:30.00000000 , 40.00000000 [mm]",
                             "　長さ:50.00000000 [mm]", "　角度:53.13010235 [°]"}));
  }
}

TEST_F(MeasureTest, TheCurrentLayerGroupGivesTheScaleOfDistancesAndAreas) {
  doc.EntLgrp[2].adScale = 50;
  Line(doc, -1, 0, 0, 30, 40);
  DrawDrawing();
  struct Case {
    const char* name;
    int currentLayer;  // group * 16 + layer; -1 without attributes
    const char* header;
    const char* real;
  };
  const Case cases[] = {
      {"group 2", 2 * 16 + 5, "距離計測（２点）　現在レイヤグループ[2] 尺度:0.02", "　距離:2500.00000000"},
      {"group 0", 3, "距離計測（２点）　現在レイヤグループ[0] 尺度:1", "　距離:50.00000000"},
      {"no such layer", 4096, "距離計測（２点）　現在レイヤグループ[0] 尺度:1", "　距離:50.00000000"},
      {"no attributes", -1, "距離計測（２点）　現在レイヤグループ[0] 尺度:1", "　距離:50.00000000"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::unique_ptr<TgraAttribute> saved;
    if (c.currentLayer < 0) {
      // The attribute object is moved out, leaving GraAtt empty, and is put back at 472 so that
      // later cases and tests find it again.
      saved = std::move(GraAtt);
    } else {
      GraAtt->jwvCLay = c.currentLayer;
    }
    // The text is emptied so the first line read at 474 is this result's header. MyFuncSub02 is
    // fed its two points directly, without clicks.
    m.FuncMess.clear();
    m.FuncPos = {{0, 0}, {30, 40}};
    m.MyFuncSub02();
    if (saved) GraAtt = std::move(saved);
    const std::string mess = Mess();
    EXPECT_EQ(mess.substr(0, mess.find("\r\n")), c.header);
    EXPECT_NE(mess.find(std::string("\r\n") + c.real), std::string::npos) << mess;
  }
}

// Each case sets a later step on an empty state after Init. The click snaps to the end (30, 40).
// The expected counts show that the list still reaches the step's full size, with the click as its
// last point.
TEST_F(MeasureTest, StepsEnteredWithoutTheirEarlierPointsStaySafe) {
  Line(doc, -1, 0, 0, 30, 40);
  DrawDrawing();
  struct Case {
    const char* name;
    int funcNo;
    int funcNoAfter;
    int points;
  };
  // As if the window had set the step directly: the click picks its point
  // and goes on without reading points that are not there.
  const Case cases[] = {
      {"next leg", 1102, 1102, 2},
      {"arc end", 1112, 1110, 2},
      {"pass point", 1122, 1120, 3},
      {"third corner", 1202, 1203, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    m.Init();
    m.FuncNo = c.funcNo;
    m.MyFunc(30, 40);
    EXPECT_EQ(m.FuncNo, c.funcNoAfter);
    ASSERT_EQ(m.FuncPosN(), c.points);
    EXPECT_DOUBLE_EQ(m.FuncPos.back().x, 30);
    EXPECT_DOUBLE_EQ(m.FuncPos.back().y, 40);
  }
  // Results that lack their points, or their arc, make no text.
  m.Init();
  // A line as the entity, two points, or one point for MyFuncSub02: each of these calls must leave
  // FuncMess as "kept".
  m.FuncMess = u"kept";
  m.FuncPos = {{0, 0}, {30, 40}};
  m.FuncEntN = 0;  // a line
  m.MyFuncSub03();
  m.MyFuncSub04();
  m.MyFuncSub05();
  m.FuncPos = {{0, 0}};
  m.MyFuncSub02();
  EXPECT_EQ(Mess(), "kept");
}

TEST_F(MeasureTest, InitForgetsEverythingAndAnUnknownFunctionEmptiesTheTexts) {
  Line(doc, -1, 0, 0, 30, 40);
  DrawDrawing();
  Choose(1100);
  m.MyFunc(0, 0);
  m.MyFunc(30, 40);
  m.FuncEntN = 3;
  // FuncEntN is set to 3 first, so that Init is seen resetting it to -1 along with the step,
  // texts, points and total.
  m.Init();
  EXPECT_EQ(m.FuncNo, 0);
  EXPECT_EQ(Mess(), "");
  EXPECT_EQ(Comm(), "");
  EXPECT_EQ(m.FuncPosN(), 0);
  EXPECT_EQ(m.FuncEntN, -1);
  EXPECT_EQ(m.FuncTLen, 0);

  // 0, 1001, 1300 and -5 match no listed function. A click then empties both texts, including
  // values set just before it.
  for (const int funcNo : {0, 1001, 1300, -5}) {
    SCOPED_TRACE(funcNo);
    m.FuncNo = funcNo;
    m.FuncMess = u"result";
    m.FuncComm = u"prompt";
    m.MyFunc(0, 0);
    EXPECT_EQ(Mess(), "");
    EXPECT_EQ(Comm(), "");
  }
}

}  // namespace
