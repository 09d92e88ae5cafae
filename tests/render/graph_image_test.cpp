// Picture placement: file lookup and types, fit modes, crop, rotation, and
// the outline and dot of tiny pictures.
#include <cmath>
#include <filesystem>
#include <fstream>

#include "foundation/paths.h"
#include "model/model_globals.h"
#include "tests/render/recording_canvas.h"

namespace {

constexpr double kPi = 3.141592653589793;

class GraphImage : public GraphTest {
 protected:
  std::filesystem::path dir;
  std::u16string folder;  // with its separator, as the lookup builds paths

  void SetUp() override {
    GraphTest::SetUp();
    dir = std::filesystem::temp_directory_path() /
          ("tovik_graph_image_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "_" +
           ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(dir);
    JwFileName = FromFsPath(dir / "drawing.jww");
    folder = ExtractDir(JwFileName);
    for (const char* name : {"wide.png", "square.bmp", "plan.PNG", "plan.webp"}) std::ofstream(dir / name) << "x";
    canvas.images[folder + u"wide.png"] = {200, 100};
    canvas.images[folder + u"square.bmp"] = {200, 200};
    canvas.images[folder + u"plan.PNG"] = {10, 10};
    canvas.images[folder + u"plan.webp"] = {10, 10};
  }
  void TearDown() override {
    JwFileName.clear();
    std::filesystem::remove_all(dir);
    GraphTest::TearDown();
  }
  CanvasCall OnlyImage() const {
    const auto images = canvas.Of(CallKind::Image);
    EXPECT_EQ(images.size(), 1u);
    return images.empty() ? CanvasCall{} : images[0];
  }
};

void ExpectRect(const TRectD& r, double left, double top, double width, double height) {
  EXPECT_NEAR(r.left, left, 1e-9);
  EXPECT_NEAR(r.top, top, 1e-9);
  EXPECT_NEAR(r.width, width, 1e-9);
  EXPECT_NEAR(r.height, height, 1e-9);
}

TEST_F(GraphImage, FileTypesAndLookup) {
  int w = 0, h = 0;
  EXPECT_TRUE(g->GetImageSize(u"wide.png", w, h));
  EXPECT_EQ(w, 200);
  EXPECT_EQ(h, 100);
  EXPECT_FALSE(g->GetImageSize(u"missing.png", w, h));
  EXPECT_EQ(w, 100);
  EXPECT_EQ(h, 100);
  // Extensions compare in lower case; other types are never drawn.
  EXPECT_EQ(g->GLImage(10, 10, 30, 30, 0, u"plan.PNG"), 2);
  EXPECT_EQ(g->GLImage(10, 10, 30, 30, 0, u"plan.webp"), -2);
  EXPECT_EQ(g->GLImage(10, 10, 30, 30, 0, u"missing.png"), 2);  // its dotted frame
  EXPECT_EQ(g->GLImage2(10, 10, 30, 30, 0, 0, 1, 0, u"plan.webp"), -2);
  // An absolute name is taken as it is.
  EXPECT_EQ(g->GLImage(10, 10, 30, 30, 0, folder + u"plan.PNG"), 2);
  EXPECT_EQ(canvas.Of(CallKind::Image).size(), 2u);
  // Larger than a million pixels on screen.
  EXPECT_EQ(g->GLImage(10, 10, 2e6, 30, 0, u"plan.PNG"), -2);
}

TEST_F(GraphImage, FitModes) {
  struct Case {
    const char* name;
    double x1, y1, x2, y2;
    int fm;
    double left, bottom, right, top;  // drawing box drawn
  };
  const Case cases[] = {
      {"stretched", 20, 20, 30, 30, 0, 20, 20, 30, 30},
      {"fitted into the box, centred", 20, 20, 30, 30, 3, 20, 22.5, 30, 27.5},
      {"fitted into a tall box", 20, 20, 30, 60, 3, 20, 37.5, 30, 42.5},
      {"fitted into a wide box", 20, 20, 60, 30, 3, 30, 20, 50, 30},
      {"height from the width", 20, 20, 30, 30, 1, 20, 20, 30, 25},
      {"width from the height", 20, 20, 30, 30, 2, 20, 20, 40, 30},
      {"width from the height, right to left", 30, 20, 20, 30, 2, 10, 20, 30, 30},
      {"height from the width, top down", 20, 30, 30, 20, 1, 20, 25, 30, 30},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    canvas.calls.clear();
    EXPECT_GT(g->GLImage(c.x1, c.y1, c.x2, c.y2, c.fm, u"wide.png"), 0);
    const CanvasCall im = OnlyImage();
    ExpectRect(im.src, 0, 0, 200, 100);
    ExpectRect(im.box, c.left, 100 - c.top, c.right - c.left, c.top - c.bottom);
    EXPECT_TRUE(im.m.IsIdentity());
  }
}

TEST_F(GraphImage, TinyAndHiddenPictures) {
  // 3 pixels: outlined in blue.
  EXPECT_EQ(g->GLImage(10, 10, 13, 13, 0, u"wide.png"), 1);
  ASSERT_EQ(canvas.calls.size(), 1u);
  EXPECT_EQ(canvas.calls[0].kind, CallKind::Rect);
  EXPECT_EQ(canvas.calls[0].stroke.color, 0xFF0000FFu);
  // 2 pixels: a dot at the bottom-left corner.
  canvas.calls.clear();
  EXPECT_EQ(g->GLImage(10, 10, 12, 20, 0, u"wide.png"), 0);
  ASSERT_EQ(canvas.calls.size(), 1u);
  EXPECT_TRUE(RecordingCanvas::IsDot(canvas.calls[0]));
  EXPECT_EQ(canvas.calls[0].v[0], 10);
  EXPECT_EQ(canvas.calls[0].v[1], 90);
  // Outside the window.
  EXPECT_EQ(g->GLImage(110, 10, 130, 30, 0, u"wide.png"), -1);
  EXPECT_EQ(g->GLImage2(110, 10, 130, 30, 0, 0, 1, 0, u"wide.png"), -1);
}

TEST_F(GraphImage, CropTakesTheLowerLeftCornerAndWidthAsFractions) {
  // A square box: the bottom-right quarter of a square picture.
  EXPECT_EQ(g->GLImage2(20, 20, 40, 40, 0.5, 0, 0.5, 0, u"square.bmp"), 2);
  CanvasCall im = OnlyImage();
  ExpectRect(im.src, 100, 100, 100, 100);
  ExpectRect(im.box, 20, 60, 20, 20);
  // The crop height follows the box: a box twice as wide as high.
  canvas.calls.clear();
  g->GLImage2(20, 20, 60, 40, 0.25, 0.5, 0.5, 0, u"square.bmp");
  im = OnlyImage();
  ExpectRect(im.src, 50, 200 - 50 - 100, 100, 50);
  // Crop values at or below zero mean no crop.
  canvas.calls.clear();
  g->GLImage2(20, 20, 40, 40, -1, 0, 0, 0, u"square.bmp");
  ExpectRect(OnlyImage().src, 0, 0, 200, 200);
}

TEST_F(GraphImage, RotationTurnsAboutTheBottomLeftCorner) {
  EXPECT_EQ(g->GLImage2(20, 20, 40, 40, 0, 0, 1, 30, u"square.bmp"), 2);
  const CanvasCall im = OnlyImage();
  const TAffine& m = im.m;
  const double c = std::cos(30 * kPi / 180), s = std::sin(30 * kPi / 180);
  EXPECT_NEAR(m.m11, c, 1e-12);
  EXPECT_NEAR(m.m12, -s, 1e-12);  // counter-clockwise on a y-down device
  EXPECT_NEAR(m.m21, s, 1e-12);
  // The bottom-left corner (20, 80 on screen) stays where it is.
  EXPECT_NEAR(m.m11 * 20 + m.m21 * 80 + m.dx, 20, 1e-9);
  EXPECT_NEAR(m.m12 * 20 + m.m22 * 80 + m.dy, 80, 1e-9);
  // A full turn is no turn.
  canvas.calls.clear();
  g->GLImage2(20, 20, 40, 40, 0, 0, 1, 360, u"square.bmp");
  EXPECT_TRUE(OnlyImage().m.IsIdentity());
}

TEST_F(GraphImage, RotatedViewTurnsThePicture) {
  g->AxisOx = 50;
  g->AxisOy = 50;
  g->AxisAn = kPi / 2;
  EXPECT_EQ(g->GLImage(60, 50, 80, 70, 0, u"square.bmp"), 2);
  const CanvasCall im = OnlyImage();
  // The bottom-left corner moved to (50, 60); the picture turned by 90.
  ExpectRect(im.box, 50, 20, 20, 20);
  EXPECT_NEAR(im.m.m11, 0, 1e-12);
  EXPECT_NEAR(im.m.m12, -1, 1e-12);

  // A tiny picture is outlined where the rotated picture would be.
  canvas.calls.clear();
  EXPECT_EQ(g->GLImage(60, 50, 63, 53, 0, u"square.bmp"), 1);
  const auto outline = canvas.Of(CallKind::Polyline);
  ASSERT_EQ(outline.size(), 1u);
  const float expected[4][2] = {{50, 40}, {50, 37}, {47, 37}, {47, 40}};
  for (int i = 0; i < 4; ++i) {
    EXPECT_NEAR(outline[0].pts[i].x, expected[i][0], 1e-4) << i;
    EXPECT_NEAR(outline[0].pts[i].y, expected[i][1], 1e-4) << i;
  }
  EXPECT_EQ(outline[0].stroke.color, 0xFF0000FFu);
}

}  // namespace
