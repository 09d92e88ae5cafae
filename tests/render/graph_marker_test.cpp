// Point markers: dots, temporary points and the special marker shapes.
#include <cmath>

#include "tests/render/recording_canvas.h"

namespace {

constexpr double kPi = 3.141592653589793;

using GraphMarker = GraphTest;

double Radius(const CanvasCall& c, double cx, double cy) {
  double r = 0;
  for (const TPolyPt& p : c.pts) r = std::max(r, std::hypot(p.x - cx, p.y - cy));
  return r;
}

TEST_F(GraphMarker, PointDotsAreAtLeastTwoPixelsWide) {
  // Colour 101: radius 0.2, width 0.18: 0.29 units.
  EXPECT_EQ(g->GLTenMarker(50, 50, 0, 0, 0, 1, 0, 101, 0, 0), 1);
  ASSERT_EQ(canvas.calls.size(), 1u);
  EXPECT_EQ(canvas.calls[0].kind, CallKind::Fill);
  EXPECT_NEAR(Radius(canvas.calls[0], 50, 50), 2.1, 1e-4);
  SetView(100);
  canvas.calls.clear();
  g->GLTenMarker(0.5, 0.5, 0, 0, 0, 1, 0, 101, 0, 0);
  EXPECT_NEAR(Radius(canvas.calls.at(0), 50, 50), 29, 1e-3);
  // Its own width in hundredths replaces the colour's.
  canvas.calls.clear();
  g->GLTenMarker(0.5, 0.5, 0, 0, 0, 1, 0, 101, 40, 0);
  EXPECT_NEAR(Radius(canvas.calls.at(0), 50, 50), 40, 1e-3);
}

TEST_F(GraphMarker, TemporaryPointIsATwoPixelRingAtAnyZoom) {
  for (double scale : {1.0, 100.0}) {
    SCOPED_TRACE(scale);
    SetView(scale);
    canvas.calls.clear();
    EXPECT_GT(g->GLTenMarker(50 / scale, 50 / scale, 1, 5, 0, 3, 0, 2, 80, 0), 0);
    ASSERT_EQ(canvas.calls.size(), 1u);
    const CanvasCall& ring = canvas.calls[0];
    EXPECT_EQ(ring.kind, CallKind::Ellipse);
    EXPECT_EQ(ring.stroke.thickness, 1);
    EXPECT_NEAR(ring.v[0], 48, 1e-9);
    EXPECT_NEAR(ring.v[2], 52, 1e-9);
  }
}

TEST_F(GraphMarker, ScaleOfTheMarker) {
  SetView(10);
  EXPECT_EQ(g->GLTenMarker(5, 5, 0, 4, 0, 0, 0, 2, 0, 0), -2);
  EXPECT_EQ(g->GLTenMarker(5, 5, 0, 4, 0, 1e-11, 0, 2, 0, 0), -2);
  EXPECT_TRUE(canvas.calls.empty());
  // A scale of at most 1e-8 counts as 1.
  EXPECT_EQ(g->GLTenMarker(5, 5, 0, 4, 0, 1e-9, 0, 2, 0, 0), 3);
  EXPECT_NEAR(Radius(canvas.calls.at(0), 50, 50), 12.5, 1e-4);
  // Unknown codes: a filled circle of 1.25 x scale.
  canvas.calls.clear();
  EXPECT_EQ(g->GLTenMarker(5, 5, 0, 12, 0, 2, 0, 2, 0, 0), 3);
  ASSERT_EQ(canvas.calls.size(), 2u);
  EXPECT_EQ(canvas.calls[1].kind, CallKind::Fill);
  EXPECT_EQ(canvas.calls[1].color, GraAtt->GetAttrColcol(2));
  EXPECT_NEAR(Radius(canvas.calls[1], 50, 50), 25, 1e-4);
}

TEST_F(GraphMarker, ShapesAndTheirFills) {
  SetView(10);
  const std::uint32_t pen = 0xFFFF0000u;
  const std::uint32_t back = GraAtt->GetBackColor();
  GraAtt->SetAttrCol(2, pen);
  struct Step {
    CallKind kind;
    std::uint32_t fill = 0;  // for fills
  };
  struct Case {
    int pc;
    std::vector<Step> steps;
  };
  const Step poly{CallKind::Polyline}, line{CallKind::Line};
  const Case cases[] = {
      {0, {{CallKind::Fill, pen}}},
      {1, {poly, {CallKind::Fill, back}}},
      {2, {poly, {CallKind::Fill, back}}},
      {3, {poly, {CallKind::Fill, back}}},
      {4, {poly}},
      {5, {poly, {CallKind::Fill, pen}}},
      {6, {poly, {CallKind::Fill, pen}}},
      {7, {poly, {CallKind::Fill, pen}}},
      {8, {poly, poly}},
      {9, {line, line}},
      {10, {line}},
      {11, {poly}},
      {-1, {line, line, line}},
      {-2, {poly}},
      {-3, {{CallKind::Fill, pen}}},
      {-4, {line, line}},
      {-5, {line, line, line, line}},
      {-6, {line, line, line}},
      {-7, {line, line}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pc);
    canvas.calls.clear();
    EXPECT_GT(g->GLTenMarker(8, 5, 0, c.pc, 0.3, 1, 0, 2, 0, 0), 0);
    ASSERT_EQ(canvas.calls.size(), c.steps.size());
    for (std::size_t i = 0; i < c.steps.size(); ++i) {
      EXPECT_EQ(canvas.calls[i].kind, c.steps[i].kind) << i;
      if (c.steps[i].kind == CallKind::Fill) {
        EXPECT_EQ(canvas.calls[i].color, c.steps[i].fill) << i;
      } else {
        EXPECT_EQ(canvas.calls[i].stroke.color, pen) << i;
      }
    }
    // The hollow markers give the pen its fill colour back.
    EXPECT_EQ(g->FillColor, pen);
    EXPECT_EQ(g->DrawPtsN(), 0);
  }
}

TEST_F(GraphMarker, ArrowheadPointsAlongItsAngle) {
  SetView(10);
  // Pointing up: the tip at the point, the base 7.5 below it.
  g->GLTenMarker(5, 9, 0, 11, kPi / 2, 1, 0, 2, 0, 0);
  const auto& p = canvas.calls.at(0).pts;
  ASSERT_EQ(p.size(), 4u);
  EXPECT_NEAR(p[0].x, 50, 1e-4);
  EXPECT_NEAR(p[0].y, 10, 1e-4);
  EXPECT_NEAR(p[1].x, 50 - 12.5, 1e-3);
  EXPECT_NEAR(p[1].y, 10 + 75, 1e-3);
  // The colour's width, 0.15 x 10 rounded to even; or its own in hundredths.
  EXPECT_EQ(canvas.calls[0].stroke.thickness, 2);
  canvas.calls.clear();
  g->GLTenMarker(5, 9, 0, 11, kPi / 2, 1, 0, 2, 50, 0);
  EXPECT_EQ(canvas.calls.at(0).stroke.thickness, 5);
}

TEST_F(GraphMarker, OverrideColourAndResultOfPartlyVisibleMarkers) {
  SetView(10);
  g->GLTenMarker(5, 5, 0, -4, 0, 1, 0, 2, 0, 0xFF00FF00u);
  ASSERT_EQ(canvas.calls.size(), 2u);
  EXPECT_EQ(canvas.calls[0].stroke.color, 0xFF00FF00u);
  // A plus whose vertical stroke is outside the window still shows its
  // horizontal stroke, and counts as drawn.
  canvas.calls.clear();
  EXPECT_EQ(g->GLTenMarker(-0.5, 5, 0, -4, 0, 1, 0, 2, 0, 0), 1);
  EXPECT_EQ(canvas.calls.size(), 1u);
  EXPECT_EQ(g->GLTenMarker(-5, 5, 0, -4, 0, 1, 0, 2, 0, 0), -1);
}

}  // namespace
