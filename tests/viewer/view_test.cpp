// The view without its widget: gestures of the four modes and the view
// operations as tables of (gesture -> window, scale, rotation, requests),
// and the map that shows an old picture in a new view.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "model/jw_data.h"
#include "model/model_globals.h"
#include "render/view_state.h"
#include "render/attributes.h"
#include "viewer/jw_view.h"
#include "viewer/mouse_buttons.h"

namespace {

struct RecordingHost : TJwViewHost {
  std::vector<std::string> calls;
  double dragX = 0, dragY = 0;
  int highlighted = -1;
  double funcX = 0, funcY = 0;
  void dispDraw() override { calls.push_back("draw"); }
  void dispRBBox(double, double, double, double) override { calls.push_back("box"); }
  void dispRBLine(double, double, double, double) override { calls.push_back("line"); }
  void RubberBandOff() override { calls.push_back("off"); }
  void dispDrag(double dx, double dy) override {
    dragX = dx;
    dragY = dy;
  }
  void dispDrawRb1(int id) override { highlighted = id; }
  void MyFunc(double x, double y) override {
    calls.push_back("func");
    funcX = x;
    funcY = y;
  }
};

// An A3 paper (420 x 297) centred on the origin, a drawing within
// (-100, -50)-(100, 50), a drawing area of 1000 x 600 pixels fitted to the
// paper.
class View : public ::testing::Test {
 protected:
  TJwData jw;
  RecordingHost host;
  TJwView v{DspView, jw, host};

  void SetUp() override {
    PaperWidth = 420;
    PaperHeight = 297;
    PaperCenterX = PaperCenterY = 0;
    ZahyoMinX = -100;
    ZahyoMinY = -50;
    ZahyoMaxX = 100;
    ZahyoMaxY = 50;
    v.JWtype = 1;
    v.SetArea(1000, 600);
    v.dispZoomPap();
    host.calls.clear();
  }
  double CentreX() const { return (DspMinX + DspMaxX) / 2; }
  double CentreY() const { return (DspMinY + DspMaxY) / 2; }
  // The drawing point under a pixel, as the view shows it now.
  TVec At(double px, double py) const { return v.Frame().ToDrawing(px, py); }
  void Press(double x, double y, int bits) { v.MyMouseDown(x, y, bits); }
  void Gesture(double x1, double y1, double x2, double y2, int bits) {
    v.MyMouseDown(x1, y1, bits);
    v.MyMouseMove(x2, y2);
    v.MyMouseUp(x2, y2);
  }
};

const double kPaperScale = 600 / (1.05 * 297);  // the paper's height decides

TEST_F(View, FitsThePaperWithFivePercentToSpare) {
  EXPECT_NEAR(DspScale, kPaperScale, 1e-12);
  EXPECT_EQ(DspWidth, 1000);
  EXPECT_EQ(DspHeight, 600);
  EXPECT_NEAR(CentreX(), 0, 1e-9);
  EXPECT_NEAR(CentreY(), 0, 1e-9);
  EXPECT_NEAR(DspMaxX - DspMinX, 1000 / kPaperScale, 1e-9);
}

// Where a gesture from pixel (x1, y1) to (x2, y2) leaves the view.
struct GestureCase {
  const char* name;
  int mode;
  int bits;
  double x1, y1, x2, y2;
  double scale;        // expected pixels per millimetre, relative to the paper fit
  bool centreOnPress;  // centred on the press point
  bool centreOnBox;    // centred on the box's middle
  bool centreOnExtents;
};

TEST_F(View, ZoomAndRecentreGestures) {
  const int L = kBtnLeft, R = kBtnRight;
  // A box of 200 x 100 pixels zoomed to fill the area: its width decides.
  const double boxZoom = 5.0;
  const double extentsFit = std::min(1000 / 200.0 * 0.9, 600 / 100.0 * 0.9) / kPaperScale;
  const GestureCase cases[] = {
      {"click in move mode recentres", kDspMove, L, 300, 200, 302, 201, 1, true, false, false},
      {"click in zoom mode recentres", kDspZoom, L, 300, 200, 303, 203, 1, true, false, false},
      {"short zoom drag only recentres", kDspZoom, L, 300, 200, 308, 260, 1, true, false, false},
      {"short right drag recentres in any mode", kDspFunc, R, 300, 200, 400, 209, 1, true, false, false},
      {"right drag to the lower right zooms to the box", kDspMove, R, 300, 200, 500, 300, boxZoom, false, true, false},
      {"zoom drag to the lower right zooms to the box", kDspZoom, L, 300, 200, 500, 300, boxZoom, false, true, false},
      {"right drag to the upper left halves the scale", kDspMove, R, 500, 300, 300, 200, 0.5, false, true, false},
      {"right drag to the upper right fits the drawing", kDspRotate, R, 300, 300, 500, 200, extentsFit, false, false,
       true},
      {"right drag to the lower left fits the paper", kDspMove, R, 500, 200, 300, 300, 1, false, false, false},
  };
  for (const GestureCase& c : cases) {
    SCOPED_TRACE(c.name);
    v.dispZoomPap();
    v.DspMode = c.mode;
    const TVec press = At(c.x1, c.y1);
    const TVec release = At(c.x2, c.y2);
    host.calls.clear();
    Gesture(c.x1, c.y1, c.x2, c.y2, c.bits);
    EXPECT_NEAR(DspScale / kPaperScale, c.scale, 1e-9);
    if (c.centreOnPress) {
      EXPECT_NEAR(CentreX(), press.x, 1e-9);
      EXPECT_NEAR(CentreY(), press.y, 1e-9);
    } else if (c.centreOnBox) {
      EXPECT_NEAR(CentreX(), (press.x + release.x) / 2, 1e-9);
      EXPECT_NEAR(CentreY(), (press.y + release.y) / 2, 1e-9);
    } else {
      EXPECT_NEAR(CentreX(), 0, 1e-9);  // the extents and the paper are both centred on the origin
      EXPECT_NEAR(CentreY(), 0, 1e-9);
    }
    EXPECT_EQ(host.calls.back(), "draw");
    EXPECT_EQ(v.MouseBtnState, 0);
  }
}

TEST_F(View, PanDragMovesThePictureThenTheWindow) {
  const TVec grabbed = At(100, 100);
  Press(100, 100, kBtnLeft);
  EXPECT_TRUE(v.Dragging());
  v.MyMouseMove(150, 120);
  EXPECT_EQ(host.dragX, 50);
  EXPECT_EQ(host.dragY, 20);
  EXPECT_TRUE(host.calls.empty());  // no render while dragging
  v.MyMouseUp(150, 120);
  EXPECT_FALSE(v.Dragging());
  EXPECT_EQ(host.dragX, 0);  // the picture is back in place for the new view
  // The point grabbed is now under the mouse.
  const TVec under = At(150, 120);
  EXPECT_NEAR(under.x, grabbed.x, 1e-9);
  EXPECT_NEAR(under.y, grabbed.y, 1e-9);
  EXPECT_NEAR(DspScale, kPaperScale, 1e-12);
}

TEST_F(View, RubberBandFollowsTheModeAndTheButton) {
  const struct {
    int mode;
    int bits;
    const char* feedback;
  } cases[] = {
      {kDspZoom, kBtnLeft, "box"},    {kDspRotate, kBtnLeft, "line"}, {kDspFunc, kBtnLeft, nullptr},
      {kDspRotate, kBtnRight, "box"}, {kDspMove, kBtnRight, "box"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.mode * 10 + c.bits);
    v.DspMode = c.mode;
    host.calls.clear();
    Press(100, 100, c.bits);
    v.MyMouseMove(200, 150);
    if (c.feedback) {
      ASSERT_EQ(host.calls.size(), 1u);
      EXPECT_EQ(host.calls[0], c.feedback);
    } else {
      EXPECT_TRUE(host.calls.empty());
    }
    v.MyMouseUp(200, 150);
  }
}

TEST_F(View, WheelZoomsByOneAndAHalfAboutTheMouse) {
  v.MyMouseMove(700, 150);
  const TVec under = At(700, 150);
  v.MyMouseWheel(120);
  EXPECT_NEAR(DspScale, kPaperScale * 1.5, 1e-12);
  EXPECT_NEAR(At(700, 150).x, under.x, 1e-9);
  EXPECT_NEAR(At(700, 150).y, under.y, 1e-9);
  v.MyMouseWheel(-120);
  v.MyMouseWheel(-120);
  EXPECT_NEAR(DspScale, kPaperScale / 1.5, 1e-12);
  EXPECT_NEAR(At(700, 150).x, under.x, 1e-9);
  v.mwheel1 = 0;  // reversed wheel
  v.MyMouseWheel(120);
  EXPECT_NEAR(DspScale, kPaperScale / 1.5 / 1.5, 1e-12);
}

TEST_F(View, KeyboardOperations) {
  const double w = DspMaxX - DspMinX, h = DspMaxY - DspMinY;
  v.dispMoveLeft();
  EXPECT_NEAR(CentreX(), -0.2 * w, 1e-9);
  v.dispMoveUp();
  EXPECT_NEAR(CentreY(), 0.2 * h, 1e-9);
  v.dispMoveRight();
  v.dispMoveDown();
  EXPECT_NEAR(CentreX(), 0, 1e-9);
  EXPECT_NEAR(CentreY(), 0, 1e-9);
  v.dispCenter(1.5);
  EXPECT_NEAR(DspScale, kPaperScale * 1.5, 1e-12);
  EXPECT_NEAR(CentreX(), 0, 1e-9);
  v.dispMoveDx(1, 0);
  EXPECT_NEAR(CentreX(), (DspMaxX - DspMinX) / 2, 1e-9);
  v.dispMoveCenter();
  EXPECT_NEAR(CentreX(), 0, 1e-9);
  EXPECT_EQ(host.calls.size(), 7u);
}

TEST_F(View, RotationByDrag) {
  v.DspMode = kDspRotate;
  // From straight right of the paper centre to straight above it: a quarter
  // turn counter-clockwise.
  Gesture(900, 300, 500, 0, kBtnLeft);
  EXPECT_NEAR(v.DrawAng, 90, 1e-9);
  Gesture(900, 300, 500, 0, kBtnLeft);
  EXPECT_NEAR(v.DrawAng, 180, 1e-9);
  // A drag within 10 pixels straightens the view.
  Gesture(900, 300, 908, 292, kBtnLeft);
  EXPECT_EQ(v.DrawAng, 0);
}

TEST_F(View, RotationFollowsALineOrAText) {
  GraAtt = std::make_unique<TgraAttribute>();
  const auto add = [&](int kind, int no) { jw.EntNo.push_back(TEntJwNo{kind, no, 3}); };
  TEntJwwLine line;  // horizontal, through the paper centre
  line.start_x = -50;
  line.end_x = 50;
  jw.EntLine.push_back(line);
  add(kJwLine, 0);
  TEntJwwLine steep;  // 30 degrees drawn right to left: the same direction
  steep.start_x = 100 + 50 * std::cos(kPi / 6);
  steep.start_y = 100 + 50 * std::sin(kPi / 6);
  steep.end_x = 100;
  steep.end_y = 100;
  jw.EntLine.push_back(steep);
  add(kJwLine, 1);
  TEntJwwMoji text;  // reads downwards: 270 degrees
  text.start_x = -100;
  text.start_y = 100;
  text.end_x = -100;
  text.end_y = 60;
  text.str = u"AB";
  text.dSizeX = text.dSizeY = 2;
  jw.EntMoji.push_back(text);
  add(kJwMoji, 0);
  v.DspMode = kDspRotate;
  const struct {
    const char* name;
    double x, y;  // drawing point clicked
    double angle;
    int id;
  } cases[] = {
      {"horizontal line", 0, 0, 360, 0},
      {"line of 30 degrees", 100 + 20 * std::cos(kPi / 6), 100 + 20 * std::sin(kPi / 6), 330, 1},
      {"downward text", -100, 98, 90, 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    v.DrawAng = 0;
    v.dispZoomPap();
    const TVec px = v.Frame().ToPixel(c.x, c.y);
    Gesture(px.x, px.y, px.x + 1, px.y, kBtnLeft);
    EXPECT_NEAR(v.DrawAng, c.angle, 1e-9);
    EXPECT_EQ(host.highlighted, c.id);
  }
  // Nothing under the click: nothing changes.
  v.DrawAng = 12;
  host.highlighted = -1;
  const TVec empty = v.Frame().ToPixel(180, -120);
  Gesture(empty.x, empty.y, empty.x, empty.y, kBtnLeft);
  EXPECT_EQ(v.DrawAng, 12);
  EXPECT_EQ(host.highlighted, -1);
  GraAtt.reset();
}

TEST_F(View, FunctionClicksActWhereTheButtonWentDown) {
  v.DspMode = kDspFunc;
  v.DrawAng = 30;
  const TVec down = At(400, 300);
  Gesture(400, 300, 402, 302, kBtnLeft);
  ASSERT_EQ(host.calls.back(), "func");
  EXPECT_NEAR(host.funcX, down.x, 1e-9);
  EXPECT_NEAR(host.funcY, down.y, 1e-9);
  host.calls.clear();
  Gesture(400, 300, 450, 350, kBtnLeft);  // a drag is no click
  EXPECT_EQ(std::count(host.calls.begin(), host.calls.end(), "func"), 0);
}

TEST_F(View, ResizeKeepsTheTopLeftCornerAndScaleButWaitsForAPan) {
  const double minX = DspMinX, maxY = DspMaxY, s = DspScale;
  v.MyResized(1200, 500);
  EXPECT_EQ(DspMinX, minX);
  EXPECT_EQ(DspMaxY, maxY);
  EXPECT_EQ(DspScale, s);
  EXPECT_NEAR(DspMaxX, minX + 1200 / s, 1e-9);
  EXPECT_NEAR(DspMinY, maxY - 500 / s, 1e-9);
  // During a pan drag the view stays as it is until the release.
  Press(100, 100, kBtnLeft);
  v.MyResized(800, 400);
  EXPECT_EQ(DspWidth, 1200);
  v.MyMouseUp(100, 100);
  EXPECT_EQ(DspWidth, 800);
  EXPECT_EQ(DspHeight, 400);
  EXPECT_NEAR(DspMaxX - DspMinX, 800 / s, 1e-9);
}

TEST_F(View, DegenerateDrawingsAndAreasKeepTheViewFinite) {
  ZahyoMinX = ZahyoMaxX = ZahyoMinY = ZahyoMaxY = 0;  // a file with no elements
  v.dispBai(0, 0, 1);
  EXPECT_TRUE(std::isfinite(DspScale) && DspScale > 0);
  EXPECT_TRUE(std::isfinite(DspMinX) && std::isfinite(DspMaxY));
  v.SetArea(0, 0);  // a collapsed widget
  v.dispZoomPap();
  EXPECT_EQ(DspWidth, 1);
  EXPECT_TRUE(std::isfinite(DspScale) && DspScale > 0);
  for (int i = 0; i < 5000; ++i) v.dispMouseWheel(1.5);  // zoomed in without end
  EXPECT_TRUE(std::isfinite(DspMinX) && std::isfinite(DspScale));
}

TEST_F(View, NothingHappensWithoutAFile) {
  v.JWtype = 0;
  const double s = DspScale;
  Gesture(100, 100, 300, 300, kBtnRight);
  v.MyMouseWheel(120);
  EXPECT_EQ(DspScale, s);
  EXPECT_TRUE(host.calls.empty());
}

TEST(PictureMap, CarriesEveryDrawingPointToItsNewPixel) {
  TViewFrame from;
  from.view = {-100, -50, 100, 50, 5, 1000, 500};
  from.angleDeg = 20;
  from.axisX = 10;
  from.axisY = -5;
  TViewFrame to = from;
  to.view = {-30, -20, 70, 30, 10, 1000, 500};
  to.angleDeg = 65;
  const TAffine m = PictureMap(from, to);
  for (const TVec d : {TVec{0, 0}, TVec{-80, 40}, TVec{55, -33}}) {
    const TVec old = from.ToPixel(d.x, d.y);
    const TVec want = to.ToPixel(d.x, d.y);
    EXPECT_NEAR(m.m11 * old.x + m.m21 * old.y + m.dx, want.x, 1e-6);
    EXPECT_NEAR(m.m12 * old.x + m.m22 * old.y + m.dy, want.y, 1e-6);
  }
  const TAffine same = PictureMap(from, from);
  EXPECT_NEAR(same.m11, 1, 1e-12);
  EXPECT_NEAR(same.m22, 1, 1e-12);
  EXPECT_NEAR(same.dx, 0, 1e-9);
}

}  // namespace
