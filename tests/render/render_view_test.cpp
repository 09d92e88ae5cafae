// Pictures of a model on Qt's devices: the layers of a picture (image under
// solid under line), the SVG file against the raster picture, and the file
// formats by extension.
#include "render/qt/render_view.h"

#include <gtest/gtest.h>

#include <QPainter>
#include <QSvgRenderer>

#include <cmath>
#include <fstream>

#include "foundation/paths.h"
#include "model/model_globals.h"
#include "tests/support/gui_application.h"
#include "tests/support/test_data.h"

namespace {

constexpr QRgb kRed = 0xFFFF0000u;
constexpr QRgb kGreen = 0xFF00FF00u;
constexpr QRgb kBlue = 0xFF0000FFu;

// Pixels whose colours differ by more than a small tolerance.
int DifferentPixels(const QImage& a, const QImage& b) {
  int n = 0;
  for (int y = 0; y < a.height(); ++y) {
    for (int x = 0; x < a.width(); ++x) {
      const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
      if (std::abs(qRed(p) - qRed(q)) + std::abs(qGreen(p) - qGreen(q)) + std::abs(qBlue(p) - qBlue(q)) > 96) ++n;
    }
  }
  return n;
}

// A 100 x 100 paper centred on (50, 50) holding, in list order, a red line
// across it, a green square of its own colour and a blue picture under
// both: whatever the list order, the picture lies lowest and the line on
// top.
class RenderView : public ::testing::Test {
 protected:
  testdata::TempFolder dir;
  TJwData jw;
  TRenderOptions o;

  static void SetUpTestSuite() { EnsureGuiApplication(); }

  void SetUp() override {
    PaperWidth = PaperHeight = 100;
    PaperCenterX = PaperCenterY = 50;
    o.width = 210;
    o.height = 210;  // 2 pixels per unit
    o.mode = TRenderMode::Print;  // widths in millimetres, pens of GraAtt

    QImage picture(20, 20, QImage::Format_RGB32);
    picture.fill(kBlue);
    ASSERT_TRUE(picture.save(QString::fromStdString((dir.path() / "blue.png").string())));
    jw.BindImageFolder = FromFsPath(dir.path()) + u"/";

    TEntJwwLine line;
    line.att.nPenColor = 2;
    line.att.nPenWidth = 300;  // 3 units: 6 pixels
    line.start_x = 0;
    line.start_y = 50;
    line.end_x = 100;
    line.end_y = 50;
    jw.EntLine.push_back(line);
    jw.EntNo.push_back(TEntJwNo{kJwLine, 0});
    GraAtt->SetAttrCol(2, kRed);

    TEntJwwSolid square;
    square.att.nPenColor = 10;
    square.Color = 0x0000FF00u;  // green, 0x00BBGGRR
    square.start_x = 20;
    square.start_y = 20;
    square.end_x = 60;
    square.end_y = 20;
    square.DPoint2_x = 60;
    square.DPoint2_y = 60;
    square.DPoint3_x = 20;
    square.DPoint3_y = 60;
    jw.EntSolid.push_back(square);
    jw.EntNo.push_back(TEntJwNo{kJwSolid, 0});

    TEntJwwMoji image;
    image.start_x = 40;
    image.start_y = 40;
    image.end_x = 80;
    image.end_y = 40;
    image.str = u"^@BM%temp%blue.png,40,40";
    jw.EntMoji.push_back(image);
    jw.EntNo.push_back(TEntJwNo{kJwMoji, 0});
  }

  // The pixel of drawing point (x, y).
  static QRgb At(const QImage& img, double x, double y) {
    return img.pixel(static_cast<int>((x - DspMinX) * DspScale),
                     static_cast<int>(DspHeight - (y - DspMinY) * DspScale));
  }
};

TEST_F(RenderView, ImagesUnderSolidsUnderLines) {
  const QImage img = RenderImage(jw, o);
  ASSERT_EQ(img.size(), QSize(210, 210));
  EXPECT_EQ(At(img, 70, 70), kBlue);   // the picture alone
  EXPECT_EQ(At(img, 50, 55), kGreen);  // solid over picture
  EXPECT_EQ(At(img, 30, 30), kGreen);
  EXPECT_EQ(At(img, 50, 50), kRed);  // line over both
  EXPECT_EQ(At(img, 10, 50), kRed);
  EXPECT_EQ(At(img, 10, 90), 0xFFFFFFFFu);
}

TEST_F(RenderView, TheSvgFileShowsTheRasterPicture) {
  const std::u16string svg = FromFsPath(dir.path() / "picture.svg");
  ASSERT_TRUE(RenderToFile(jw, svg, o));
  QSvgRenderer renderer(QString::fromStdU16String(svg));
  ASSERT_TRUE(renderer.isValid());
  QImage replayed(210, 210, QImage::Format_RGB32);
  replayed.fill(Qt::white);
  QPainter p(&replayed);
  renderer.render(&p);
  p.end();
  const QImage raster = RenderImage(jw, o);
  EXPECT_LT(DifferentPixels(raster, replayed), 210 * 210 / 100);
  EXPECT_EQ(At(replayed, 70, 70), kBlue);
  EXPECT_EQ(At(replayed, 30, 30), kGreen);
}

TEST_F(RenderView, FormatsByExtension) {
  for (const char* name : {"a.png", "a.PNG", "a.pdf", "a.svg"}) {
    SCOPED_TRACE(name);
    const std::filesystem::path path = dir.path() / name;
    EXPECT_TRUE(RenderToFile(jw, FromFsPath(path), o));
    EXPECT_GT(std::filesystem::file_size(path), 100u);
  }
  EXPECT_EQ(QImage(QString::fromStdString((dir.path() / "a.PNG").string())).size(), QSize(210, 210));
  for (const char* name : {"a.bmp", "a", "no/such/folder/a.png", "no/such/folder/a.pdf", "no/such/folder/a.svg"}) {
    SCOPED_TRACE(name);
    EXPECT_FALSE(RenderToFile(jw, FromFsPath(dir.path() / name), o));
  }
}

}  // namespace
