// The prompt and the crosses a redraw shows over the drawing.
#include <cmath>

#include "tests/render/recording_canvas.h"
#include "viewer/measure.h"

namespace {

constexpr std::uint32_t kRed = 0xFFFF0000u;
const std::u16string kPrompt = u"【距離測定：終点を指示して下さい】";

// A 400 x 100 pixel view of (0, 0)-(40, 10), 10 pixels per unit: wide
// enough for the whole prompt.
class MeasureMarks : public GraphTest {
 protected:
  void SetUp() override {
    GraphTest::SetUp();
    SetView(10);
    DspWidth = 400;
    DspMaxX = 40;
  }
};

TEST_F(MeasureMarks, PromptAlongTheTopAndACrossAtEachPoint) {
  const TVec points[] = {{5, 5}, {2, 8}};
  DrawMeasureMarks(*g, kPrompt, points);

  const auto texts = canvas.Of(CallKind::Text);
  ASSERT_FALSE(texts.empty());
  EXPECT_EQ(canvas.Texts(), kPrompt);
  for (const CanvasCall& t : texts) {
    EXPECT_EQ(t.color, kRed);
    EXPECT_EQ(t.font.family, u"MS Gothic");
  }

  // Two red strokes 3 pixels wide through each point, 20 pixels across.
  const auto lines = canvas.Of(CallKind::Line);
  ASSERT_EQ(lines.size(), 4u);
  const double expected[4][4] = {{40, 60, 60, 40}, {40, 40, 60, 60}, {10, 30, 30, 10}, {10, 10, 30, 30}};
  for (std::size_t k = 0; k < 4; ++k) {
    SCOPED_TRACE(k);
    EXPECT_EQ(lines[k].stroke.color, kRed);
    EXPECT_EQ(lines[k].stroke.thickness, 3);
    EXPECT_EQ(lines[k].stroke.dash, TDash::Solid);
    for (std::size_t c = 0; c < 4; ++c) EXPECT_NEAR(lines[k].v[c], expected[k][c], 1e-9);
  }
}

TEST_F(MeasureMarks, ThePromptStaysOnTheTopEdgeWhenTheViewTurns) {
  DrawMeasureMarks(*g, kPrompt, {});
  const auto straight = canvas.Of(CallKind::Text);
  ASSERT_FALSE(straight.empty());

  for (const double deg : {90.0, 30.0, 200.0}) {
    SCOPED_TRACE(deg);
    canvas.calls.clear();
    g->AxisOx = 3;
    g->AxisOy = 4;
    g->AxisAn = deg * kPi / 180;
    DrawMeasureMarks(*g, kPrompt, {});
    const auto turned = canvas.Of(CallKind::Text);
    ASSERT_EQ(turned.size(), straight.size());
    for (std::size_t k = 0; k < turned.size(); ++k) {
      const TRectD& a = straight[k].box;
      const TRectD& b = turned[k].box;
      const TAffine& ma = straight[k].m;
      const TAffine& mb = turned[k].m;
      // The same place on the screen: the text box's corner under the matrix.
      EXPECT_NEAR(ma.m11 * a.left + ma.m21 * a.top + ma.dx, mb.m11 * b.left + mb.m21 * b.top + mb.dx, 1e-6);
      EXPECT_NEAR(ma.m12 * a.left + ma.m22 * a.top + ma.dy, mb.m12 * b.left + mb.m22 * b.top + mb.dy, 1e-6);
      EXPECT_NEAR(ma.m11, mb.m11, 1e-9);
      EXPECT_NEAR(ma.m12, mb.m12, 1e-9);
    }
  }
}

TEST_F(MeasureMarks, NothingToShowDrawsNothing) {
  DrawMeasureMarks(*g, u"", {});
  EXPECT_TRUE(canvas.calls.empty());
}

}  // namespace
