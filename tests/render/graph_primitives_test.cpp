// Result codes, dot rule, clipping, view rotation, pens, boxes, polylines
// and solids.
#include <algorithm>
#include <cmath>
#include <functional>

#include "tests/render/recording_canvas.h"

namespace {

constexpr std::uint32_t kRed = 0xFFFF0000u;
constexpr double kPi = 3.141592653589793;

using GraphLine = GraphTest;

TEST_F(GraphLine, ResultCodesBySizeAndTheDotRule) {
  struct Case {
    const char* name;
    double x1, y1, x2, y2;
    int result;
  };
  const Case cases[] = {
      {"2 pixels is a dot", 10, 50, 12, 50, 0},  {"2 pixels diagonally", 10, 50, 11, 51, 0},
      {"15 pixels", 10, 50, 25, 50, 1},          {"30 pixels", 10, 50, 20, 70, 2},
      {"31 pixels", 10, 50, 41, 50, 3},          {"on the top edge", 10, 100, 50, 100, -1},
      {"beyond the left edge", -30, 10, -5, 90, -1}, {"NaN end", 10, 50, std::nan(""), 50, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    canvas.calls.clear();
    EXPECT_EQ(g->GLLine(c.x1, c.y1, c.x2, c.y2), c.result);
    if (c.result < 0) {
      EXPECT_TRUE(canvas.calls.empty());
    } else if (c.result == 0) {
      ASSERT_EQ(canvas.calls.size(), 1u);
      EXPECT_TRUE(RecordingCanvas::IsDot(canvas.calls[0]));
      EXPECT_EQ(canvas.calls[0].v[0], c.x1);
      EXPECT_EQ(canvas.calls[0].v[1], 100 - c.y1);
    } else {
      ASSERT_EQ(canvas.calls.size(), 1u);
      EXPECT_EQ(canvas.calls[0].v, (std::vector<double>{c.x1, 100 - c.y1, c.x2, 100 - c.y2}));
    }
  }
}

TEST_F(GraphLine, ClipsToTheWindowAndScales) {
  SetView(2);  // window (0, 0)-(50, 50)
  EXPECT_EQ(g->GLLine(10, 20, 80, 20), 3);
  ASSERT_EQ(canvas.calls.size(), 1u);
  EXPECT_EQ(canvas.calls[0].v, (std::vector<double>{20, 60, 100, 60}));
}

TEST_F(GraphLine, ViewRotationTurnsAboutTheAxisBeforeClipping) {
  g->AxisOx = 50;
  g->AxisOy = 50;
  g->AxisAn = kPi / 2;
  EXPECT_EQ(g->GLLine(50, 50, 80, 50), 2);
  ASSERT_EQ(canvas.calls.size(), 1u);
  const auto& v = canvas.calls[0].v;
  EXPECT_NEAR(v[0], 50, 1e-9);
  EXPECT_NEAR(v[1], 50, 1e-9);
  EXPECT_NEAR(v[2], 50, 1e-9);
  EXPECT_NEAR(v[3], 20, 1e-9);
  // Inside before the rotation, above the window after it.
  g->AxisAn = kPi / 4;
  EXPECT_EQ(g->GLLine(90, 90, 95, 95), -1);
}

using GraphPen = GraphTest;

TEST_F(GraphPen, ColourFromGroupAndLayerStatesAndOneColourMode) {
  const std::uint32_t pen3 = GraAtt->GetAttrColcol(3);
  const std::uint32_t grey = GraAtt->GetGrayColor();
  const std::uint32_t back = GraAtt->GetBackColor();
  struct Case {
    const char* name;
    int group, layer;
    bool oneColour;
    std::uint32_t dcol;
    std::uint32_t stroke, dot;
  };
  const Case cases[] = {
      {"normal", 2, 2, false, 0, pen3, pen3},
      {"display-only group", 1, 2, false, 0, grey, grey},
      {"hidden group", 0, 2, false, 0, back, back},
      {"display-only layer", 2, 1, false, 0, grey, grey},
      {"hidden layer", 2, 0, false, 0, back, back},
      {"group state decides before the layer", 1, 0, false, 0, grey, grey},
      {"one colour", 1, 2, true, 0, 0xFF123456u, 0xFF123456u},
      {"override keeps the dot colour", 2, 1, false, kRed, kRed, grey},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GraAtt->SetAttrGLayer(2, c.group);
    GraAtt->SetAttrLayer(2 * 16 + 5, c.layer);
    GraAtt->SetAll1Color(c.oneColour, 0xFF123456u);
    g->GLPenSet(2 * 16 + 5, 3, 1, 0.2, c.dcol);
    EXPECT_EQ(g->Stroke.color, c.stroke);
    EXPECT_EQ(g->FillColor, c.stroke);
    EXPECT_EQ(g->br0.color, c.dot);
  }
}

TEST_F(GraphPen, LayerOutsideTheTableCountsAsLayerZero) {
  GraAtt->SetAttrLayer(0, 1);
  g->GLPenSet(300, 3, 1, 0.2);
  EXPECT_EQ(g->Stroke.color, GraAtt->GetGrayColor());
}

TEST_F(GraphPen, WidthFollowsTheScaleRoundedToEvenAndCapped) {
  struct Case {
    double scale, wid, pixels;
  };
  const Case cases[] = {
      {10, 0.18, 2}, {3000, 0.18, 400}, {10, 0.05, 1}, {10, 0.25, 2}, {10, 0.35, 4}, {1, 0, 1}, {100, 0.5, 50},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.wid * c.scale);
    SetView(c.scale);
    g->GLPenSet(0, 1, 1, c.wid);
    EXPECT_EQ(g->Stroke.thickness, c.pixels);
    g->GLPenSet(c.wid);
    EXPECT_EQ(g->Stroke.thickness, c.pixels);
  }
  GraAtt->SetDisplayMode(false);
  SetView(10);
  g->GLPenSet(0, 1, 1, 0.5);
  EXPECT_EQ(g->Stroke.thickness, 1);
}

TEST_F(GraphPen, DeviceDashStylesAndDotsFollowThePen) {
  g->GPenSet(kRed, 3, 3);
  EXPECT_EQ(g->Stroke.dash, TDash::DashDot);
  EXPECT_EQ(g->Stroke.cap, TLineCap::Round);
  EXPECT_EQ(g->Stroke.join, TLineJoin::Miter);
  g->GTen(5, 6);
  ASSERT_EQ(canvas.calls.size(), 1u);
  EXPECT_EQ(canvas.calls[0].stroke.color, kRed);
  EXPECT_EQ(canvas.calls[0].stroke.thickness, 1);
  EXPECT_EQ(canvas.calls[0].v, (std::vector<double>{5, 6, 6, 6}));
  g->GPenSet(kRed, 9, 1);
  EXPECT_EQ(g->Stroke.dash, TDash::Solid);
}

TEST_F(GraphPen, DevicePrimitivesAndTheirDegenerateForms) {
  g->GCircle(50, 50, 10);
  g->GCircle(50, 50, 2);
  g->GArc(50, 50, 10, 30, 90);
  g->GEllipseArc(50, 50, 10, 1, 0, 90);   // flat: a horizontal line
  g->GEllipseArc(50, 50, 1, 10, 0, 90);   // thin: a vertical line
  g->GEllipse(10, 10, 11, 40);            // thin: a vertical line
  g->GRBox(10, 10, 40, 30, 3, 4);
  ASSERT_EQ(canvas.calls.size(), 7u);
  EXPECT_EQ(canvas.calls[0].kind, CallKind::Ellipse);
  EXPECT_EQ(canvas.calls[0].v, (std::vector<double>{40, 40, 60, 60}));
  EXPECT_TRUE(RecordingCanvas::IsDot(canvas.calls[1]));
  // Counter-clockwise on the screen: the canvas, clockwise, gets -sa, -da.
  EXPECT_EQ(canvas.calls[2].kind, CallKind::Arc);
  EXPECT_EQ(canvas.calls[2].v, (std::vector<double>{50, 50, 10, 10, -30, -90}));
  EXPECT_EQ(canvas.calls[3].v, (std::vector<double>{40, 50, 60, 50}));
  EXPECT_EQ(canvas.calls[4].v, (std::vector<double>{50, 40, 50, 60}));
  EXPECT_EQ(canvas.calls[5].v, (std::vector<double>{10, 10, 10, 40}));
  EXPECT_EQ(canvas.calls[6].v, (std::vector<double>{10, 10, 40, 30, 3, 4}));

  // A polygon is closed when its last point is more than 1e-6 off the first.
  g->PolyPts = {{0, 0}, {10, 0}, {10, 10}};
  g->GPolygon();
  EXPECT_EQ(canvas.calls.back().pts.size(), 4u);
  g->PolyPts = {{0, 0}, {10, 0}, {10, 10}, {0, 5e-7f}};
  g->GPolygon();
  EXPECT_EQ(canvas.calls.back().pts.size(), 4u);
  g->PolyPts = {{0, 0}, {10, 0}};
  const std::size_t before = canvas.calls.size();
  g->GPolygon();
  g->GSolid();
  EXPECT_EQ(canvas.calls.size(), before);
}

using GraphBox = GraphTest;

TEST_F(GraphBox, InsideUnrotatedIsOneRectangle) {
  EXPECT_EQ(g->GLBox(10, 10, 60, 40), 3);
  ASSERT_EQ(canvas.calls.size(), 1u);
  EXPECT_EQ(canvas.calls[0].kind, CallKind::Rect);
  EXPECT_EQ(canvas.calls[0].v, (std::vector<double>{10, 90, 60, 60, 0, 0}));
  // A flat box is a line, a tiny one a dot.
  canvas.calls.clear();
  EXPECT_EQ(g->GLBox(10, 10, 60, 11), 3);
  EXPECT_EQ(canvas.calls[0].kind, CallKind::Line);
  canvas.calls.clear();
  EXPECT_EQ(g->GLBox(10, 10, 11, 11), 0);
  EXPECT_TRUE(RecordingCanvas::IsDot(canvas.calls[0]));
}

TEST_F(GraphBox, PartlyOutsideOrRotatedGoesThroughThePolyline) {
  EXPECT_EQ(g->GLBox(50, 50, 150, 80), 3);
  ASSERT_FALSE(canvas.calls.empty());
  for (const auto& c : canvas.calls) EXPECT_EQ(c.kind, CallKind::Polyline);
  EXPECT_EQ(g->DrawPtsN(), 0);
  EXPECT_EQ(g->GLBox(150, 150, 180, 180), -1);

  canvas.calls.clear();
  g->AxisOx = 50;
  g->AxisOy = 50;
  g->AxisAn = kPi / 4;
  EXPECT_EQ(g->GLBox(40, 40, 60, 60), 3);
  ASSERT_EQ(canvas.calls.size(), 1u);
  ASSERT_EQ(canvas.calls[0].pts.size(), 5u);
  // The square stands on a corner: its first corner went straight down.
  EXPECT_NEAR(canvas.calls[0].pts[0].x, 50, 1e-4);
  EXPECT_NEAR(canvas.calls[0].pts[0].y, 100 - (50 - 10 * std::sqrt(2.0)), 1e-4);
}

TEST_F(GraphBox, RotatedBoxTurnsAboutItsFirstCorner) {
  EXPECT_EQ(g->GLBoxA(20, 20, 40, 30, kPi / 2), 3);
  ASSERT_EQ(canvas.calls.size(), 1u);
  const auto& p = canvas.calls[0].pts;
  ASSERT_EQ(p.size(), 5u);
  const float expected[5][2] = {{20, 80}, {20, 60}, {10, 60}, {10, 80}, {20, 80}};
  for (int i = 0; i < 5; ++i) {
    EXPECT_NEAR(p[i].x, expected[i][0], 1e-4) << i;
    EXPECT_NEAR(p[i].y, expected[i][1], 1e-4) << i;
  }
}

using GraphPolyline = GraphTest;

TEST_F(GraphPolyline, InvalidHiddenAndTiny) {
  g->DrawPts = {{10, 10}};
  EXPECT_EQ(g->GLPolyline(), -2);
  // Every point beyond the right edge.
  g->DrawPts = {{110, 10}, {120, 50}, {130, 90}};
  EXPECT_EQ(g->GLPolyline(), -1);
  // Around the window's corner: no common edge, but every edge rejected.
  g->DrawPts = {{-10, 50}, {-10, 110}, {50, 110}};
  EXPECT_EQ(g->GLPolyline(), -1);
  EXPECT_TRUE(canvas.calls.empty());
  // Tiny: one dot at the screen end of the last edge.
  g->DrawPts = {{10, 10}, {10.5, 10}, {11, 10.5}};
  EXPECT_EQ(g->GLPolyline(), 0);
  ASSERT_EQ(canvas.calls.size(), 1u);
  EXPECT_TRUE(RecordingCanvas::IsDot(canvas.calls[0]));
  EXPECT_EQ(canvas.calls[0].v[0], 11);
  EXPECT_EQ(canvas.calls[0].v[1], 89.5);
}

// A shape with a NaN or infinite point (from a broken file) cannot be
// placed: it is reported hidden, as such a line is, and nothing of it
// reaches the canvas.
TEST_F(GraphPolyline, ShapesWithANonFinitePointAreHidden) {
  const double nan = std::nan(""), inf = INFINITY;
  struct Case {
    const char* name;
    std::function<int(TGraph&)> draw;
  };
  const Case cases[] = {
      {"ellipse of NaN radius", [&](TGraph& t) { return t.GLEllipse(50, 50, nan, 1, 0); }},
      {"arc of infinite tilt", [&](TGraph& t) { return t.GLEllipseArc(50, 50, 10, 1, inf, 0, 1); }},
      {"dot-sized arc whose end angle overflows",
       [&](TGraph& t) { return t.GLEllipseArc(50, 50, 1e-310, 1, 0, 1e308, 1e308); }},
      {"box with a NaN corner", [&](TGraph& t) { return t.GLBox(10, 10, nan, 40); }},
      {"box of NaN angle", [&](TGraph& t) { return t.GLBoxA(10, 10, 40, 40, nan); }},
      {"polyline with a NaN point",
       [&](TGraph& t) {
         g->DrawPts = {{10, 10}, {40, 10}, {nan, 40}, {10, 40}};
         return t.GLPolyline();
       }},
      {"solid with an infinite corner",
       [&](TGraph& t) {
         g->DrawPts = {{10, 10}, {40, 10}, {40, inf}, {10, 40}};
         return t.GLSolid();
       }},
      {"solid circle of NaN centre", [&](TGraph& t) { return t.GLSolidCircle(nan, 50, 10); }},
      {"dot-sized solid circle of NaN centre", [&](TGraph& t) { return t.GLSolidCircle(50, nan, 0.5); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    canvas.calls.clear();
    EXPECT_EQ(c.draw(*g), -1);
    g->DrawPts.clear();
    EXPECT_TRUE(canvas.calls.empty());
  }
}

TEST_F(GraphPolyline, LeavingAndReenteringMakesSeparatePaths) {
  g->DrawPts = {{10, 50}, {50, 50}, {50, 150}, {80, 150}, {80, 50}, {90, 50}};
  EXPECT_EQ(g->GLPolyline(), 3);
  const auto paths = canvas.Of(CallKind::Polyline);
  ASSERT_EQ(paths.size(), 3u);
  ASSERT_EQ(paths[0].pts.size(), 3u);
  EXPECT_EQ(paths[0].pts[0].x, 10);
  EXPECT_EQ(paths[0].pts[2].y, 0);  // cut at the top edge
  ASSERT_EQ(paths[1].pts.size(), 2u);
  EXPECT_EQ(paths[1].pts[0].x, 80);
  EXPECT_EQ(paths[1].pts[0].y, 0);
  // The last edge is drawn separately because the edge before it was cut.
  EXPECT_EQ(paths[2].pts.size(), 2u);
  EXPECT_EQ(paths[2].pts[1].x, 90);
}

TEST_F(GraphPolyline, ScreenSizeIsTheEuclideanLengthOfVisibleEdges) {
  struct Case {
    double len;
    int result;
  };
  for (const Case& c : {Case{15, 1}, Case{15.5, 2}, Case{30, 2}, Case{30.5, 3}}) {
    SCOPED_TRACE(c.len);
    // Two edges at right angles, c.len long together.
    g->DrawPts = {{10, 10}, {10 + c.len / 2, 10}, {10 + c.len / 2, 10 + c.len / 2}};
    EXPECT_EQ(g->GLPolyline(), c.result);
  }
}

TEST_F(GraphPolyline, EllipsesAre72ChordsFromTheirStartParameter) {
  EXPECT_EQ(g->GLEllipse(50, 50, 20, 0.5, kPi / 2), 3);
  ASSERT_EQ(canvas.calls.size(), 1u);
  const auto& p = canvas.calls[0].pts;
  ASSERT_EQ(p.size(), 73u);
  // t = 0 lies on the tilted major axis: straight up.
  EXPECT_NEAR(p[0].x, 50, 1e-4);
  EXPECT_NEAR(p[0].y, 30, 1e-4);
  // t = 90 degrees on the minor axis, turned to the left.
  EXPECT_NEAR(p[18].x, 40, 1e-4);
  EXPECT_NEAR(p[18].y, 50, 1e-4);

  canvas.calls.clear();
  EXPECT_EQ(g->GLEllipseArc(50, 50, 20, 1, 0, kPi, -kPi / 2), 3);
  const auto& q = canvas.calls[0].pts;
  ASSERT_EQ(q.size(), 73u);
  EXPECT_NEAR(q[0].x, 30, 1e-4);
  EXPECT_NEAR(q[72].x, 50, 1e-3);
  EXPECT_NEAR(q[72].y, 30, 1e-3);  // ends at the top (clockwise sweep)
  EXPECT_EQ(g->DrawPtsN(), 0);
}

using GraphSolid = GraphTest;

TEST_F(GraphSolid, ClosesTheOutlineOnlyWhenOpen) {
  g->GPenSet(kRed, 0, 1);
  g->DrawPts = {{10, 10}, {60, 10}, {60, 60}};
  EXPECT_EQ(g->GLSolid(), 3);
  EXPECT_EQ(g->DrawPtsN(), 4);  // the caller empties it
  ASSERT_EQ(canvas.calls.size(), 1u);
  EXPECT_EQ(canvas.calls[0].kind, CallKind::Fill);
  EXPECT_EQ(canvas.calls[0].color, kRed);
  ASSERT_EQ(canvas.calls[0].pts.size(), 4u);
  EXPECT_EQ(canvas.calls[0].pts[3].x, 10);
  EXPECT_EQ(canvas.calls[0].pts[3].y, 90);

  g->DrawPts = {{10, 10}, {60, 10}, {60, 60}, {10, 10}};
  EXPECT_EQ(g->GLSolid(), 3);
  EXPECT_EQ(g->DrawPtsN(), 4);
  g->DrawPts = {{10, 10}, {60, 10}};
  EXPECT_EQ(g->GLSolid(), -2);
}

TEST_F(GraphSolid, DrawsUnclippedPointsAndDotsWhenTiny) {
  g->DrawPts = {{50, 50}, {150, 50}, {150, 150}, {50, 150}};
  EXPECT_EQ(g->GLSolid(), 3);
  ASSERT_EQ(canvas.calls.size(), 1u);
  EXPECT_EQ(canvas.calls[0].pts[1].x, 150);
  canvas.calls.clear();
  g->DrawPts = {{50, 50}, {50.5, 50}, {50.5, 50.5}};
  EXPECT_EQ(g->GLSolid(), 0);
  ASSERT_EQ(canvas.calls.size(), 1u);
  EXPECT_TRUE(RecordingCanvas::IsDot(canvas.calls[0]));
}

TEST_F(GraphSolid, CornersFarBeyondTheWindowAreCutAway) {
  // A corner beyond the range of the canvas's float points.
  g->DrawPts = {{50, 50}, {1e300, 55}, {50, 60}};
  EXPECT_EQ(g->GLSolid(), 3);
  ASSERT_EQ(canvas.calls.size(), 1u);
  const auto& pts = canvas.calls[0].pts;
  for (const TPolyPt& p : pts) {
    EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y));
    EXPECT_LE(std::fabs(p.x), 66 * 100);
  }
  // The near corners stay where they were (device y runs downwards).
  const auto has = [&](float x, float y) {
    return std::any_of(pts.begin(), pts.end(), [&](const TPolyPt& p) { return p.x == x && p.y == y; });
  };
  EXPECT_TRUE(has(50, 50));
  EXPECT_TRUE(has(50, 40));
}

TEST_F(GraphSolid, ASolidCoveringTheWholeWindowFillsIt) {
  // No edge crosses the window, which lies inside the solid.
  g->DrawPts = {{-100, -100}, {300, -100}, {300, 300}, {-100, 300}};
  EXPECT_EQ(g->GLSolid(), 3);
  ASSERT_EQ(canvas.calls.size(), 1u);
  EXPECT_EQ(canvas.calls[0].kind, CallKind::Fill);
  // An L-shaped solid around the window's corner misses it: nothing drawn.
  canvas.calls.clear();
  g->DrawPts = {{-50, -50}, {200, -50}, {200, -10}, {-10, -10}, {-10, 200}, {-50, 200}};
  EXPECT_EQ(g->GLSolid(), 0);
  EXPECT_TRUE(canvas.calls.empty());
}

TEST_F(GraphSolid, SolidCircle) {
  EXPECT_EQ(g->GLSolidCircle(50, 50, 2), 0);
  EXPECT_TRUE(RecordingCanvas::IsDot(canvas.calls[0]));
  EXPECT_EQ(g->GLSolidCircle(150, 50, 2), -1);
  canvas.calls.clear();
  EXPECT_EQ(g->GLSolidCircle(50, 50, 10), 3);
  ASSERT_EQ(canvas.calls.size(), 1u);
  EXPECT_GE(canvas.calls[0].pts.size(), 73u);
  EXPECT_NEAR(canvas.calls[0].pts[18].y, 40, 1e-4);
  EXPECT_EQ(g->DrawPtsN(), 0);
}

// Every filled arc kind: the points given to the canvas.
TEST_F(GraphSolid, SolidArcKinds) {
  struct Case {
    const char* name;
    int sty;
    double zf;
    CallKind kind;
    std::size_t points;  // a closing point may be added to the whole ellipse
  };
  const Case cases[] = {
      {"whole ellipse", 101, 100, CallKind::Fill, 73},  {"sector", 101, 0, CallKind::Fill, 75},
      {"segment", 101, 5, CallKind::Fill, 74},          {"outside of the arc", 101, 1, CallKind::Fill, 75},
      {"ring", 105, 10, CallKind::Fill, 147},           {"even ring", 106, 10, CallKind::Fill, 147},
      {"outline of the ellipse", 111, 100, CallKind::Polyline, 73},
      {"outline of the arc", 111, 0, CallKind::Polyline, 73},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    canvas.calls.clear();
    EXPECT_EQ(g->GLSolidArc(c.sty, 50, 50, 40, 0.5, 0, 0, kPi / 2, c.zf), 3);
    ASSERT_EQ(canvas.calls.size(), 1u);
    EXPECT_EQ(canvas.calls[0].kind, c.kind);
    EXPECT_GE(canvas.calls[0].pts.size(), c.points);
    EXPECT_LE(canvas.calls[0].pts.size(), c.points + (c.zf == 100 && c.sty == 101 ? 1 : 0));
    EXPECT_EQ(g->DrawPtsN(), 0);
  }
  EXPECT_EQ(g->GLSolidArc(107, 50, 50, 40, 0.5, 0, 0, kPi / 2, 0), -2);
}

TEST_F(GraphSolid, SolidArcShapes) {
  auto pts = [&](int sty, double r, double h, double sa, double da, double zf) {
    canvas.calls.clear();
    g->GLSolidArc(sty, 50, 50, r, h, 0, sa, da, zf);
    return canvas.calls.at(0).pts;
  };
  // Whole ellipse whatever the arc.
  auto whole = pts(101, 40, 0.5, 1, 0.1, 100);
  EXPECT_NEAR(whole[0].x, 90, 1e-4);
  EXPECT_NEAR(whole[36].x, 10, 1e-4);
  // Sector: from the centre and back to it.
  auto sector = pts(101, 40, 1, 0, kPi / 2, 0);
  EXPECT_EQ(sector.front().x, 50);
  EXPECT_EQ(sector.back().y, 50);
  EXPECT_NEAR(sector[1].x, 90, 1e-4);
  // Outside of a quarter circle: from where the end tangents meet.
  auto outside = pts(101, 40, 1, 0, kPi / 2, 1);
  EXPECT_NEAR(outside.front().x, 90, 1e-4);
  EXPECT_NEAR(outside.front().y, 10, 1e-4);
  // Ring: outer arc forward, inner arc back.
  auto ring = pts(105, 40, 1, 0, kPi / 2, 30);
  EXPECT_NEAR(ring[72].y, 10, 1e-4);   // outer end, top
  EXPECT_NEAR(ring[73].y, 20, 1e-4);   // inner end, top
  EXPECT_NEAR(ring[145].x, 80, 1e-4);  // inner start, right
  // Even ring of a flat ellipse: the band is 10 wide on both axes.
  auto even = pts(106, 40, 0.5, 0, kPi / 2, 30);
  EXPECT_NEAR(even[72].y, 30, 1e-4);  // outer minor radius 20
  EXPECT_NEAR(even[73].y, 40, 1e-4);  // inner minor radius 10
}

}  // namespace
