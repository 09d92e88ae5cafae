// The two looks of a drawing: Jw_cad's screen (screen pen columns, widths
// and patterns in pixels, the file's background, tiny texts as boxes) and
// the printed one (printer columns in millimetres), on small drawings made
// with our writer; and the screen look against Jw_cad's own screenshots.
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "formats/jww/jww_data.h"
#include "model/file_opener.h"
#include "model/model_globals.h"
#include "render/attributes.h"
#include "render/qt/qt_canvas.h"
#include "render/render_scene.h"
#include "render/view_state.h"
#include "tests/support/gui_application.h"
#include "tests/support/test_data.h"

namespace fs = std::filesystem;

namespace {

class ScreenLook : public ::testing::Test {
 protected:
  testdata::TempFolder dir;
  TJwFileOpener files{(dir.path() / "images").u16string() + u"/"};
  TJwwData doc;

  static void SetUpTestSuite() { EnsureGuiApplication(); }
  void SetUp() override { doc.DataDefaultSet(); }

  void Open() {
    const fs::path file = dir.path() / "look.jww";
    ASSERT_TRUE(doc.FileOut(file.u16string(), 700));
    ASSERT_NE(files.OpenFile(file.u16string()).JWtype, 0);
  }
  // A picture of w x h pixels at scale pixels per millimetre centred on
  // (cx, cy), as the window or tovik-cli draws it in that look.
  QImage Picture(TRenderMode mode, double scale, double cx = 0, double cy = 0, int w = 240, int h = 120) {
    TDspView v;
    v.DspWidth = w;
    v.DspHeight = h;
    v.DspScale = scale;
    v.DspMinX = cx - w / 2.0 / scale;
    v.DspMaxX = cx + w / 2.0 / scale;
    v.DspMinY = cy - h / 2.0 / scale;
    v.DspMaxY = cy + h / 2.0 / scale;
    QImage image(w, h, QImage::Format_RGB32);
    QPainter painter(&image);
    TQtCanvas canvas(&painter, mode == TRenderMode::Print);
    TDrawResults edf;
    RenderSceneView(files.JW, canvas, TRenderContext{v, GraAtt.get(), &files.JW.RefList}, 0, mode, edf);
    canvas.Flush();
    return image;
  }
  // The pixel of drawing point (x, y) in a picture centred on the origin.
  static QPoint At(double scale, double x, double y, int w = 240, int h = 120) {
    return QPoint(static_cast<int>(std::floor(w / 2.0 + x * scale)), static_cast<int>(std::floor(h / 2.0 - y * scale)));
  }
  // How many rows of column x differ from the background.
  static int InkRows(const QImage& img, int x) {
    const QRgb back = img.pixel(0, 0);
    int n = 0;
    for (int y = 0; y < img.height(); ++y) n += img.pixel(x, y) != back;
    return n;
  }
};

TEST_F(ScreenLook, PenColoursAndWidthsFollowTheLook) {
  doc.AddEntLine(0, 0, 0, 5, 1, 0, 0, -50, 4, 50, 4);    // pen 5
  doc.AddEntLine(0, 0, 0, 6, 1, 0, 0, -50, -4, 50, -4);  // pen 6
  Open();
  const struct {
    const char* name;
    TRenderMode mode;
    double scale;
    QRgb pen5;
    int pen6Rows;  // how wide pen 6 draws
  } cases[] = {
      {"screen, whole paper", TRenderMode::Screen, 2, qRgb(192, 0, 192), 2},
      {"screen, zoomed in", TRenderMode::Screen, 8, qRgb(192, 0, 192), 2},
      // Printer widths are millimetres: 6 x 0.085 mm.
      {"print, zoomed in", TRenderMode::Print, 8, qRgb(255, 0, 255), 4},
      {"print, further in", TRenderMode::Print, 20, qRgb(255, 0, 255), 10},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const QImage img = Picture(c.mode, c.scale, 0, 0, 240, 200);
    const QPoint p5 = At(c.scale, 0, 4, 240, 200);
    EXPECT_EQ(img.pixel(p5) & 0xFFFFFF, c.pen5 & 0xFFFFFF);
    // The lower half holds pen 6 alone.
    const QImage pen6 = img.copy(0, 100, img.width(), 100);
    EXPECT_NEAR(InkRows(pen6, pen6.width() / 2), c.pen6Rows, c.mode == TRenderMode::Print ? 1 : 0);
  }
}

TEST_F(ScreenLook, DashesAreScreenPixelsAtEveryZoom) {
  doc.AddEntLine(0, 0, 0, 2, 2, 0, 0, -500, 0, 500, 0);  // type 2: 2 on, 2 off
  Open();
  for (const double scale : {0.5, 3.0}) {
    SCOPED_TRACE(scale);
    const QImage img = Picture(TRenderMode::Screen, scale);
    const int y = At(scale, 0, 0).y();
    const QRgb back = img.pixel(0, 0);
    std::vector<int> on, off;
    int run = 0;
    bool ink = img.pixel(10, y) != back;
    for (int x = 10; x < img.width() - 10; ++x) {
      const bool here = img.pixel(x, y) != back;
      if (here != ink) {
        (ink ? on : off).push_back(run);
        run = 0;
        ink = here;
      }
      ++run;
    }
    // The pattern repeats a whole number of times along the 1,000 mm line,
    // stretched to fit it: so many pixels a dash and a gap together.
    const double length = 1000 * scale;
    const double pair = length / std::floor(length / 32) / 8;
    ASSERT_GT(on.size(), 20u);
    double sum = 0;
    for (std::size_t i = 1; i < on.size() && i < off.size(); ++i) {
      EXPECT_TRUE(on[i] == 2 || on[i] == 3) << i << ": " << on[i];
      EXPECT_TRUE(off[i] == 2 || off[i] == 3) << i << ": " << off[i];
      sum += on[i] + off[i];
    }
    EXPECT_NEAR(sum / (std::min(on.size(), off.size()) - 1), pair, 0.15);
  }
  // Printed, the pattern is millimetres: at 3 pixels per millimetre a dash
  // of 2 x 10 x 0.085 mm is 5 pixels.
  const QImage print = Picture(TRenderMode::Print, 3);
  EXPECT_GT(InkRows(print.copy(0, At(3, 0, 0).y(), print.width(), 1).transformed(QTransform().rotate(90)), 0), 3);
}

TEST_F(ScreenLook, TheScreenColumnSetsTheBackground) {
  doc.EntCol[0].aPenColor = 0x000000;  // black screen background
  doc.EntCol[2].aPenColor = 0xFFFFFF;  // and white pen 2 on it
  doc.AddEntLine(0, 0, 0, 2, 1, 0, 0, -50, 0, 50, 0);
  Open();
  const QImage screen = Picture(TRenderMode::Screen, 2);
  EXPECT_EQ(screen.pixel(5, 5) & 0xFFFFFF, 0x000000u);
  EXPECT_EQ(screen.pixel(At(2, 0, 0)) & 0xFFFFFF, 0xFFFFFFu);
  const QImage print = Picture(TRenderMode::Print, 2);
  EXPECT_EQ(print.pixel(5, 5) & 0xFFFFFF, 0xFFFFFFu);
}

TEST_F(ScreenLook, TextsTooSmallToReadShowAsTheirBox) {
  // 1.5 mm high: 3 pixels at 2 pixels per millimetre, 30 at 20.
  doc.AddEntMoji(0, 0, 0, 2, 1, 0, 0, 0, 0, 0, 20, 0, 1.5, 1.5, 0, 0, u"ＭＳ ゴシック", u"Tiny text");
  Open();
  const QImage tiny = Picture(TRenderMode::Screen, 2, 10, 0);
  // The box's bottom edge runs the text's whole length on its base line.
  // "Tiny text": nine half-width characters of 0.75 mm from x = 0.
  const QPoint start = At(2, -10 + 0.5, 0), end = At(2, -10 + 6.5, 0);
  const QRgb back = tiny.pixel(0, 0);
  int edge = 0;
  for (int x = start.x(); x <= end.x(); ++x) {
    edge += tiny.pixel(x, start.y()) != back || tiny.pixel(x, start.y() - 1) != back;
  }
  EXPECT_EQ(edge, end.x() - start.x() + 1);
  // Large enough to read, it is drawn as characters: no such edge.
  const QImage large = Picture(TRenderMode::Screen, 20, 10, 0, 480, 120);
  int ink = 0;
  const int y = 60 + 10 * 20;  // nothing of the box lies this low
  for (int x = 0; x < large.width(); ++x) ink += large.pixel(x, std::min(y, 119)) != large.pixel(0, 0);
  EXPECT_EQ(ink, 0);
}

TEST_F(ScreenLook, PiecesOfOneSolidMeetWithoutASeam) {
  // A square made of two triangles sharing its diagonal.
  doc.AddEntSolid(0, 0, 0, 3, 1, 0, 0, 0, -20, -20, 20, -20, 20, 20);
  doc.AddEntSolid(0, 0, 0, 3, 1, 0, 0, 0, -20, -20, 20, 20, -20, 20);
  Open();
  for (const TRenderMode mode : {TRenderMode::Screen, TRenderMode::Print}) {
    SCOPED_TRACE(mode == TRenderMode::Screen ? "screen" : "print");
    const QImage img = Picture(mode, 2.3);
    const QRgb fill = img.pixel(At(2.3, -10, 10));
    for (double t = -18; t <= 18; t += 0.25) {
      EXPECT_EQ(img.pixel(At(2.3, t, t)), fill) << t;
    }
  }
}

// Jw_cad's screenshots of corpus drawings beside our screen look at the same
// framing (the paper's width filling 1,444 pixels). Glyph shapes and the
// paper frame differ; what is compared is where the ink lies and its colour:
// the share of our ink pixels with Jw_cad ink within 2 pixels, of those in a
// close colour, of Jw_cad's ink with ours near, and how much more ink we
// draw. The printed look fails the colour test (0.11 to 0.79).
TEST(ScreenLookAgainstJwcad, InkAndColourLieWhereJwcadHasThem) {
  TOVIK_REQUIRE_CORPUS();
  EnsureGuiApplication();
  const std::string keinos = "KEINOS+Jw_cad-for-Mac/JW-CAD.7.11_for_Mac.app/Contents/Resources/drive_c/jww/";
  for (const std::string& rel : {keinos + "Test1.jww", keinos + "木造平面例.jww", std::string("jwcad711/zoo/zoo_lines_text.jww"),
                                std::string("monozukuri-ai+ezjww/jww_samples/block_regressions/2blocks.jww")}) {
    SCOPED_TRACE(rel);
    const fs::path drawing = testdata::CorpusDir() / rel;
    const fs::path shot = testdata::ReferenceDir() / "jwcad711" / (rel.starts_with("jwcad711/") ? rel.substr(9) : rel);
    const QImage jwcad =
        QImage(QString::fromStdString(shot.string() + ".png")).copy(78, 55, 1444, 1113).convertToFormat(QImage::Format_RGB32);
    ASSERT_FALSE(jwcad.isNull());
    testdata::TempFolder images;
    TJwFileOpener files(images.path().u16string() + u"/");
    ASSERT_NE(files.OpenFile(drawing.u16string()).JWtype, 0);
    TDspView v;
    v.DspWidth = 1444;
    v.DspHeight = 1113;
    v.DspScale = 1444 / PaperWidth;
    v.DspMinX = PaperCenterX - 722 / v.DspScale;
    v.DspMaxX = PaperCenterX + 722 / v.DspScale;
    v.DspMinY = PaperCenterY - 556.5 / v.DspScale;
    v.DspMaxY = PaperCenterY + 556.5 / v.DspScale;
    QImage ours(1444, 1113, QImage::Format_RGB32);
    {
      QPainter painter(&ours);
      TQtCanvas canvas(&painter, false);
      TDrawResults edf;
      RenderSceneView(files.JW, canvas, TRenderContext{v, GraAtt.get(), &files.JW.RefList}, 0, TRenderMode::Screen,
                      edf);
    }
    const QRgb backOurs = ours.pixel(722, 2), backJw = jwcad.pixel(722, 2);
    const auto isFrame = [](QRgb p) {  // our blue frame, Jw_cad's magenta one
      return (qRed(p) < 40 && qGreen(p) < 40 && qBlue(p) > 200) || (qRed(p) > 200 && qGreen(p) < 60 && qBlue(p) > 200);
    };
    const auto near = [&](const QImage& img, QRgb back, int x, int y, QRgb colour, bool& sameColour) {
      bool any = false;
      sameColour = false;
      for (int dy = -2; dy <= 2; ++dy) {
        for (int dx = -2; dx <= 2; ++dx) {
          const QRgb p = img.pixel(x + dx, y + dy);
          if (p == back) continue;
          any = true;
          sameColour |= std::abs(qRed(p) - qRed(colour)) + std::abs(qGreen(p) - qGreen(colour)) +
                            std::abs(qBlue(p) - qBlue(colour)) < 120;
        }
      }
      return any;
    };
    long inkOurs = 0, matched = 0, coloured = 0, inkJw = 0, matchedJw = 0;
    for (int y = 6; y < 1113 - 6; ++y) {
      for (int x = 6; x < 1444 - 6; ++x) {
        bool same;
        const QRgb p = ours.pixel(x, y), q = jwcad.pixel(x, y);
        if (p != backOurs && !isFrame(p)) {
          ++inkOurs;
          if (near(jwcad, backJw, x, y, p, same)) ++matched, coloured += same;
        }
        if (q != backJw && !isFrame(q)) {
          ++inkJw;
          matchedJw += near(ours, backOurs, x, y, q, same);
        }
      }
    }
    ASSERT_GT(inkOurs, 0);
    EXPECT_GE(static_cast<double>(matched) / inkOurs, 0.9);
    EXPECT_GE(static_cast<double>(coloured) / inkOurs, 0.75);
    EXPECT_GE(static_cast<double>(matchedJw) / inkJw, 0.9);
    EXPECT_LE(static_cast<double>(inkOurs) / inkJw, 1.3);
  }
}

}  // namespace
