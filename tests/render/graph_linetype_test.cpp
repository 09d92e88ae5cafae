// Dash patterns, wavy lines, the pattern phase across pieces and patterned
// arcs.
#include <cmath>
#include <vector>

#include "tests/render/recording_canvas.h"

namespace {

using GraphLineType = GraphTest;

struct Seg {
  double x1, y1, x2, y2;
};

std::vector<Seg> Lines(const RecordingCanvas& c) {
  std::vector<Seg> out;
  for (const auto& call : c.Of(CallKind::Line)) out.push_back({call.v[0], call.v[1], call.v[2], call.v[3]});
  return out;
}

void ExpectSegs(const std::vector<Seg>& got, const std::vector<Seg>& want) {
  ASSERT_EQ(got.size(), want.size());
  for (std::size_t i = 0; i < got.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_NEAR(got[i].x1, want[i].x1, 1e-9);
    EXPECT_NEAR(got[i].y1, want[i].y1, 1e-9);
    EXPECT_NEAR(got[i].x2, want[i].x2, 1e-9);
    EXPECT_NEAR(got[i].y2, want[i].y2, 1e-9);
  }
}

TEST_F(GraphLineType, SolidWhenThePitchOrTheGapsAreTooSmallOnScreen) {
  // Type 2 has a pitch of 1.44: at one pixel per unit that is below 2 pixels.
  EXPECT_EQ(g->GLLineDT(0, 2, 10, 50, 60, 50), 3);
  ExpectSegs(Lines(canvas), {{10, 50, 60, 50}});
  // A gap below half a pixel.
  GraAtt->SetAttrTypseg(3, 2);
  GraAtt->SetAttrTyppat(3, std::vector<double>{10, -0.4});
  GraAtt->SetAttrTypPit(3);
  canvas.calls.clear();
  EXPECT_EQ(g->GLLineDT(0, 3, 10, 50, 60, 50), 3);
  ExpectSegs(Lines(canvas), {{10, 50, 60, 50}});
  // Line types without an entry are solid.
  canvas.calls.clear();
  EXPECT_EQ(g->GLLineDT(0, 25, 10, 50, 60, 50), 3);
  EXPECT_EQ(canvas.calls.size(), 1u);
  // At two pixels per unit type 2 is dashed: its 0.72-pixel dashes are dots.
  SetView(2);
  canvas.calls.clear();
  EXPECT_EQ(g->GLLineDT(0, 2, 10, 20, 13, 20), 1);
  ASSERT_GT(canvas.calls.size(), 2u);
  for (const auto& c : canvas.calls) EXPECT_TRUE(RecordingCanvas::IsDot(c));
}

TEST_F(GraphLineType, DashPatternAndItsPhaseAcrossPieces) {
  SetView(10);  // window (0, 0)-(10, 10)
  g->GLSetDT();
  // Type 2: dash 0.36, gap 0.72, dash 0.36.
  EXPECT_EQ(g->GLLineDT(3, 2, 1, 5, 3, 5), 2);
  ExpectSegs(Lines(canvas), {{10, 50, 13.6, 50}, {20.8, 50, 24.4, 50}, {24.4, 50, 28, 50}});
  EXPECT_EQ(g->LastSeg, 1);
  EXPECT_NEAR(g->LastLen, 0.2, 1e-12);

  // The next piece starts at this one's end: the gap goes on for 0.52; the
  // last dash is cut to 1.2 pixels, a dot.
  canvas.calls.clear();
  EXPECT_EQ(g->GLLineDT(3, 2, 3, 5, 4, 5), 1);
  ExpectSegs(Lines(canvas), {{35.2, 50, 38.8, 50}, {38.8, 50, 39.8, 50}});

  // After a reset, or on another layer, the pattern starts again.
  for (int reset = 0; reset < 2; ++reset) {
    SCOPED_TRACE(reset);
    g->GLSetDT();
    g->GLLineDT(3, 2, 1, 5, 3, 5);
    canvas.calls.clear();
    if (reset == 0) {
      g->GLSetDT();
      g->GLLineDT(3, 2, 3, 5, 4, 5);
    } else {
      g->GLLineDT(4, 2, 3, 5, 4, 5);
    }
    ASSERT_FALSE(canvas.calls.empty());
    EXPECT_NEAR(canvas.calls[0].v[0], 30, 1e-9);
    EXPECT_NEAR(canvas.calls[0].v[2], 33.6, 1e-9);
  }
}

TEST_F(GraphLineType, TinyOrHiddenLinesLeaveThePhaseAlone) {
  SetView(10);
  g->GLSetDT();
  g->GLLineDT(0, 2, 1, 5, 3, 5);
  const int seg = g->LastSeg;
  const double len = g->LastLen;
  EXPECT_EQ(g->GLLineDT(0, 2, 3, 5, 3.1, 5), 0);  // one pixel: a dot
  EXPECT_EQ(g->GLLineDT(0, 2, 3, 50, 4, 50), -1);
  EXPECT_EQ(g->LastSeg, seg);
  EXPECT_EQ(g->LastLen, len);
  EXPECT_EQ(g->LastX, 3);
}

TEST_F(GraphLineType, WavyLines) {
  SetView(10);
  g->GLSetDT();
  // Random line 11: amplitude 0.3, steps of 0.6, "2200..." (up, up, down, down).
  // Shorter than a step: one straight stroke on the base line.
  EXPECT_EQ(g->GLLineDT(0, 11, 1, 5, 1.5, 5), 1);
  ExpectSegs(Lines(canvas), {{10, 50, 15, 50}});

  canvas.calls.clear();
  g->GLSetDT();
  EXPECT_EQ(g->GLLineDT(0, 11, 1, 5, 3, 5), 2);
  // Up to the amplitude, along it, across to the other side, back to the
  // base line at the end.
  ExpectSegs(Lines(canvas), {{10, 50, 16, 47}, {16, 47, 22, 47}, {22, 47, 28, 53}, {28, 53, 30, 50}});
}

TEST_F(GraphLineType, LongLinesDrawOnlyTheirVisiblePatternInPhase) {
  SetView(10);  // window (0, 0)-(10, 10)
  g->GLSetDT();
  const double x1 = -100000.1, x2 = 100000;
  EXPECT_EQ(g->GLLineDT(0, 2, x1, 5, x2, 5), 3);
  const auto lines = Lines(canvas);
  ASSERT_GT(lines.size(), 8u);
  ASSERT_LT(lines.size(), 30u);
  // Every visible dash lies where the pattern from x1 has a dash.
  for (const Seg& s : lines) {
    if (s.x2 - s.x1 <= 2) continue;  // dots of pieces cut at the window edge
    const double mid = (s.x1 + s.x2) / 20;  // drawing x
    const double phase = std::fmod(mid - x1, 1.44);
    SCOPED_TRACE(phase);
    EXPECT_TRUE(phase < 0.36 + 1e-6 || phase > 1.08 - 1e-6);
  }
  // The phase at the end is that of the whole length.
  const double end = std::fmod(x2 - x1, 1.44);
  const double stops[3] = {0, 0.36, 1.08};
  EXPECT_NEAR(stops[g->LastSeg] + g->LastLen, end, 1e-6);
}

// A line so long that its length cannot tell one pitch from the next (the
// walk along it would never end) is drawn solid, wherever it starts; a line
// as long as the pattern can place keeps its dashes.
TEST_F(GraphLineType, PatternsBeyondThePrecisionOfTheLengthAreSolid) {
  struct Case {
    const char* name;
    double x1, x2;
    bool dashed;
  };
  const Case cases[] = {
      {"starting in the window", 1, 1e17, false},
      {"crossing the window", -1e17, 1e17, false},
      {"of infinite length", -1e308, 1e308, false},
      {"long but placeable", -1e12, 1e12, true},
  };
  SetView(10);  // window (0, 0)-(10, 10); type 2 has a pitch of 1.44
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    canvas.calls.clear();
    g->GLSetDT();
    EXPECT_EQ(g->GLLineDT(0, 2, c.x1, 5, c.x2, 5), 3);
    const auto lines = Lines(canvas);
    if (c.dashed) {
      EXPECT_GT(lines.size(), 8u);
    } else {
      ASSERT_EQ(lines.size(), 1u);
      EXPECT_DOUBLE_EQ(lines[0].x2, 100);  // to the window's right edge
      EXPECT_EQ(g->LastTyp, -1);            // no pattern was walked
    }
  }
}

// Values no file should hold must not hang or reach the canvas.
TEST_F(GraphLineType, NonFiniteValuesDrawNothing) {
  const double nan = std::nan(""), inf = INFINITY;
  SetView(10);
  EXPECT_EQ(g->GLLineDT(0, 2, 1, 5, nan, 5), -1);
  EXPECT_EQ(g->GLLineDT(0, 11, inf, 5, 3, 5), -1);
  EXPECT_EQ(g->GLEllipseArcDT(0, 2, nan, 5, 0.01, 1, 0, 0, 1), -1);  // dot-sized
  GraAtt->SetAttrTypseg(3, 2);
  GraAtt->SetAttrTyppat(3, std::vector<double>{nan, -1});
  GraAtt->SetAttrTypPit(3);
  EXPECT_EQ(g->GLLineDT(0, 3, 1, 5, 3, 5), 2);  // drawn solid
  GraAtt->SetAttrTyppat(3, std::vector<double>{inf, -1});
  GraAtt->SetAttrTypPit(3);
  EXPECT_EQ(g->GLLineDT(0, 3, 1, 5, 3, 5), 2);
  for (const auto& c : canvas.calls) {
    for (double v : c.v) EXPECT_TRUE(std::isfinite(v));
  }
  // An even ring with no inner radius keeps finite points.
  canvas.calls.clear();
  EXPECT_EQ(g->GLSolidArc(106, 5, 5, 4, 0.5, 0, 0, 3, 0), 3);
  ASSERT_EQ(canvas.calls.size(), 1u);
  for (const TPolyPt& p : canvas.calls[0].pts) EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y));
}

TEST_F(GraphLineType, PatternedArcChordsFollowItsScreenLength) {
  // A long dash: every chord is one piece on the canvas.
  GraAtt->SetAttrTypseg(2, 2);
  GraAtt->SetAttrTyppat(2, std::vector<double>{1000, -1});
  GraAtt->SetAttrTypPit(2);
  struct Case {
    double r, da;
    int result;
    std::size_t chords;
  };
  for (const Case& c : {Case{20, 2, 3, 20}, Case{3, 1, 1, 2}, Case{40, 4, 3, 72}}) {
    SCOPED_TRACE(c.r * c.da);
    canvas.calls.clear();
    g->GLSetDT();
    EXPECT_EQ(g->GLEllipseArcDT(0, 2, 50, 50, c.r, 1, 0, 0, c.da), c.result);
    EXPECT_EQ(canvas.calls.size(), c.chords);
  }
  // Two pixels or less: a dot at the centre, or nothing when it is outside.
  canvas.calls.clear();
  EXPECT_EQ(g->GLEllipseArcDT(0, 2, 50, 50, 1, 1, 0, 0, 2), 0);
  EXPECT_EQ(canvas.calls.size(), 1u);
  EXPECT_EQ(g->GLEllipseArcDT(0, 2, 150, 50, 1, 1, 0, 0, 2), -1);
  // Every chord outside the window.
  EXPECT_EQ(g->GLEllipseArcDT(0, 2, 300, 50, 40, 1, 0, 0, 3), -1);
  // Without a pattern: the plain 72-chord arc.
  canvas.calls.clear();
  EXPECT_EQ(g->GLEllipseArcDT(0, 1, 50, 50, 20, 1, 0, 0, 2), 3);
  ASSERT_EQ(canvas.calls.size(), 1u);
  EXPECT_EQ(canvas.calls[0].pts.size(), 73u);
}

TEST_F(GraphLineType, PatternContinuesAroundAnArc) {
  SetView(10);
  g->GLSetDT();
  // Type 3: 0.72 dash, 1.44 gap, 0.72 dash; a quarter circle of radius 4.
  EXPECT_EQ(g->GLEllipseArcDT(0, 3, 1, 1, 4, 1, 0, 0, 1.5707963267948966), 3);
  double drawn = 0;
  for (const Seg& s : Lines(canvas)) drawn += std::hypot(s.x2 - s.x1, s.y2 - s.y1) / 10;
  // Half of every pitch is dash: about half of the 6.28 length is drawn
  // (3.4 with the partial last pitch), which only holds when the phase runs
  // on from chord to chord.
  EXPECT_GT(drawn, 3.0);
  EXPECT_LT(drawn, 3.8);
}

}  // namespace
