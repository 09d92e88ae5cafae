// A whole picture: the view fitted to the paper or the extents, the
// rotation, background and paper frame before the elements, and print mode.
#include "render/render_scene.h"

#include <cmath>

#include "model/jw_data.h"
#include "model/model_globals.h"
#include "tests/render/recording_canvas.h"

namespace {

constexpr std::uint32_t kBlue = 0xFF0000FFu;
constexpr std::uint32_t kWhite = 0xFFFFFFFFu;
constexpr std::uint32_t kBlack = 0xFF000000u;

class Scene : public ::testing::Test {
 protected:
  TJwData jw;
  RecordingCanvas canvas;

  void SetUp() override {
    PaperWidth = 420;
    PaperHeight = 297;
    PaperCenterX = 10;
    PaperCenterY = 20;
    ZahyoMinX = 0;
    ZahyoMinY = 0;
    ZahyoMaxX = 100;
    ZahyoMaxY = 50;
  }
  void AddLine(double x1, double y1, double x2, double y2, int col = 2, int style = 1) {
    TEntJwwLine e;
    e.att.nPenColor = static_cast<std::uint16_t>(col);
    e.att.nPenStyle = static_cast<std::uint8_t>(style);
    e.start_x = x1;
    e.start_y = y1;
    e.end_x = x2;
    e.end_y = y2;
    jw.EntLine.push_back(e);
    jw.EntNo.push_back(TEntJwNo{kJwLine, jw.EntLineN() - 1});
  }
};

void ExpectWindow(double minX, double minY, double maxX, double maxY, double scale) {
  EXPECT_NEAR(DspMinX, minX, 1e-9);
  EXPECT_NEAR(DspMinY, minY, 1e-9);
  EXPECT_NEAR(DspMaxX, maxX, 1e-9);
  EXPECT_NEAR(DspMaxY, maxY, 1e-9);
  EXPECT_NEAR(DspScale, scale, 1e-12);
}

TEST_F(Scene, TheViewFitsThePaperOrTheDrawing) {
  TRenderOptions o;
  o.width = 1000;
  o.height = 500;
  SetRenderView(o);
  EXPECT_EQ(DspWidth, 1000);
  EXPECT_EQ(DspHeight, 500);
  // The paper's height limits: 500 pixels for 1.05 x 297 units.
  double s = 500 / (1.05 * 297);
  ExpectWindow(10 - 500 / s, 20 - 250 / s, 10 + 500 / s, 20 + 250 / s, s);

  o.fit = TRenderFit::Drawing;
  SetRenderView(o);
  s = 500 / 50.0 * 0.9;
  ExpectWindow(50 - 500 / s, 25 - 250 / s, 50 + 500 / s, 25 + 250 / s, s);

  // Turned by 90 degrees about the paper centre (10, 20), the extents
  // become (-20, 10)-(30, 110): the window follows them.
  o.rotateDeg = 90;
  SetRenderView(o);
  s = 500 / 100.0 * 0.9;
  ExpectWindow(5 - 500 / s, 60 - 250 / s, 5 + 500 / s, 60 + 250 / s, s);
}

TEST_F(Scene, BackgroundPaperFrameThenElements) {
  jw.DataInit();
  jw.ScreenAtt.SetBackColor(1);  // a drawing on black
  AddLine(0, 0, 100, 50);
  TRenderOptions o;
  o.width = 400;
  o.height = 300;
  RenderScene(jw, canvas, o);
  ASSERT_GE(canvas.calls.size(), 3u);
  EXPECT_EQ(canvas.calls[0].kind, CallKind::Clear);
  EXPECT_EQ(canvas.calls[0].color, kBlack);
  EXPECT_EQ(canvas.calls[1].kind, CallKind::Rect);
  EXPECT_EQ(canvas.calls[1].stroke.color, kBlue);
  EXPECT_EQ(canvas.calls[1].stroke.dash, TDash::Dash);
  EXPECT_EQ(canvas.calls[1].stroke.thickness, 3);
  EXPECT_EQ(canvas.calls[2].kind, CallKind::Line);
  EXPECT_EQ(jw.EntNo[0].edf, 3);
  EXPECT_EQ(Gra, nullptr);

  // Turned, the frame becomes polylines, cut where its corners leave the
  // window.
  canvas.calls.clear();
  o.rotateDeg = 30;
  RenderScene(jw, canvas, o);
  ASSERT_GE(canvas.calls.size(), 3u);
  EXPECT_EQ(canvas.calls[1].kind, CallKind::Polyline);
  EXPECT_EQ(canvas.calls[1].stroke.color, kBlue);
  EXPECT_EQ(canvas.calls.back().kind, CallKind::Line);
}

TEST_F(Scene, PrintModeIsWhitePaperWithoutFrameOrAuxiliaryElements) {
  jw.DataInit();
  GraAtt->SetBackColor(1);
  GraAtt->SetDefaultColor();  // pen 2 is white on the dark background
  AddLine(0, 0, 100, 50, 2);
  AddLine(0, 50, 100, 0, 3, 9);  // auxiliary
  TRenderOptions o;
  o.width = 400;
  o.height = 300;
  o.mode = TRenderMode::Print;
  RenderScene(jw, canvas, o);
  ASSERT_EQ(canvas.calls.size(), 2u);
  EXPECT_EQ(canvas.calls[0].color, kWhite);
  EXPECT_EQ(canvas.calls[1].kind, CallKind::Line);
  EXPECT_EQ(canvas.calls[1].stroke.color, kBlack);
  EXPECT_EQ(jw.EntNo[1].edf, -1);
  // The screen settings are back.
  EXPECT_EQ(GraAtt->GetBackColor(), kBlack);
  int s0, s1, s2;
  EXPECT_FALSE(GraAtt->GetPrintMode(s0, s1, s2));
  EXPECT_EQ(GraAtt->GetDispHojo(), 1);
}

// The display grid: a dot at every grid point in the window while the dots
// lie apart; never a loop without end, wherever the grid's origin lies.
TEST_F(Scene, GridDotsLieApartAndAreCounted) {
  const struct {
    const char* name;
    TJwGrid grid;
    std::size_t minDots, maxDots;
  } cases[] = {
      {"every 10 mm", {1, 2, 10, 10, 0, 0}, 1000, 2000},
      {"finer than the pixels it may take", {1, 15, 1, 1, 0, 0}, 0, 0},
      {"no grid", {0, 2, 10, 10, 0, 0}, 0, 0},
      {"origin far beyond the drawing", {1, 2, 10, 10, 1e20, -1e20}, 0, 1},
      {"origin at infinity", {1, 2, 10, 10, INFINITY, 0}, 0, 0},
      {"spacing of no size", {1, 2, 0, 10, 0, 0}, 0, 0},
  };
  TRenderOptions o;
  o.width = 400;
  o.height = 300;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    jw.DataInit();
    jw.Grid = c.grid;
    canvas.calls.clear();
    RenderScene(jw, canvas, o);
    const std::size_t dots = canvas.Of(CallKind::Line).size();
    EXPECT_GE(dots, c.minDots);
    EXPECT_LE(dots, c.maxDots);
  }
}

TEST_F(Scene, WithoutAttributesOnlyTheBackgroundIsDrawn) {
  AddLine(0, 0, 100, 50);
  GraAtt.reset();
  TRenderOptions o;
  RenderScene(jw, canvas, o);
  ASSERT_EQ(canvas.calls.size(), 1u);
  EXPECT_EQ(canvas.calls[0].color, kWhite);
  EXPECT_EQ(jw.EntNo[0].edf, -1);
}

}  // namespace
