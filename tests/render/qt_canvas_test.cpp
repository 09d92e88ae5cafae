// The QPainter canvas, checked on pictures: Japanese fonts, batched lines
// against plain QPainter drawing, fills, rotated text and image files.
#include "render/qt/qt_canvas.h"

#include <gtest/gtest.h>

#include <QFontInfo>
#include <QGuiApplication>
#include <QPicture>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>

#include "model/model_globals.h"
#include "render/graph.h"
#include "render/qt/font_substitutions.h"

namespace {

constexpr QRgb kWhite = 0xFFFFFFFFu;
constexpr QRgb kBlack = 0xFF000000u;

QString Q(std::u16string_view s) { return QString::fromStdU16String(std::u16string(s)); }

struct Ink {
  int pixels = 0;
  QRect box;
};

Ink InkOf(const QImage& image) {
  Ink ink;
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      if (qGray(image.pixel(x, y)) < 128) {
        ++ink.pixels;
        ink.box |= QRect(x, y, 1, 1);
      }
    }
  }
  return ink;
}

// Pixels whose colours differ by more than a small tolerance.
int DifferentPixels(const QImage& a, const QImage& b) {
  int n = 0;
  for (int y = 0; y < a.height(); ++y) {
    for (int x = 0; x < a.width(); ++x) {
      const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
      if (std::abs(qRed(p) - qRed(q)) + std::abs(qGreen(p) - qGreen(q)) + std::abs(qBlue(p) - qBlue(q)) > 48) ++n;
    }
  }
  return n;
}

class QtCanvas : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    if (QGuiApplication::instance() == nullptr) {
      if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
      static int argc = 1;
      static char arg0[] = "render_qt_tests";
      static char* argv[] = {arg0, nullptr};
      app_ = new QGuiApplication(argc, argv);
    }
  }

  void SetUp() override {
    DspScale = 1;
    DspWidth = 200;
    DspHeight = 100;
    DspMinX = 0;
    DspMinY = 0;
    DspMaxX = 200;
    DspMaxY = 100;
    GraAtt = std::make_unique<TgraAttribute>();
    GraAtt->SetDisplayMode(true);
  }
  void TearDown() override {
    GraAtt.reset();
    JwFileName.clear();
  }

  // Draws with a fresh canvas and TGraph on a white 200 x 100 picture.
  template <typename F>
  QImage Render(F&& draw, QImage::Format format = QImage::Format_ARGB32_Premultiplied) {
    QImage image(200, 100, format);
    QPainter painter(&image);
    {
      TQtCanvas canvas(&painter);
      TGraph g(&canvas);
      g.GCls(kWhite);
      g.GPenSet(kBlack, 0, 1);
      draw(g, canvas);
    }
    painter.end();
    return image;
  }

  static QGuiApplication* app_;
};

QGuiApplication* QtCanvas::app_ = nullptr;

TEST_F(QtCanvas, MsFontNamesResolveToIpaFamilies) {
  InstallJapaneseFontSubstitutions();
  struct Case {
    std::u16string_view family, resolved;
  };
  const Case cases[] = {
      {u"ＭＳ ゴシック", u"IPAGothic"},  {u"ＭＳ 明朝", u"IPAMincho"},   {u"ＭＳ Ｐゴシック", u"IPAPGothic"},
      {u"ＭＳ Ｐ明朝", u"IPAPMincho"},   {u"MS Gothic", u"IPAGothic"},   {u"MS Mincho", u"IPAMincho"},
      {u"MS PGothic", u"IPAPGothic"},    {u"MS PMincho", u"IPAPMincho"}, {u"MS UI Gothic", u"IPAPGothic"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(Q(c.family).toStdString());
    QFont font(Q(c.family));
    font.setPixelSize(20);
    EXPECT_EQ(QFontInfo(font).family(), Q(c.resolved));
  }
}

TEST_F(QtCanvas, JapaneseTextHasInkUnlikeAMissingGlyph) {
  auto text = [&](std::u16string_view s) {
    return Render([&](TGraph& g, TCanvas&) { g.GLAText3(20, 20, 180, 20, 60, 60, 0, 0, u"ＭＳ ゴシック", s); });
  };
  const QImage kanji = text(u"図面");
  const QImage missing = text(u"\uFFFF\uFFFF");
  const Ink ink = InkOf(kanji);
  EXPECT_GT(ink.pixels, 300);
  EXPECT_GT(DifferentPixels(kanji, missing), 300);
  // Two cells of 60 from x 20, standing on y 20 (screen 80).
  EXPECT_GE(ink.box.left(), 20);
  EXPECT_LE(ink.box.right(), 140);
  EXPECT_LE(ink.box.bottom(), 80);
  EXPECT_GE(ink.box.top(), 20);
  EXPECT_GT(ink.box.width(), 90);
  // Vertical font names draw too.
  EXPECT_GT(InkOf(Render([&](TGraph& g, TCanvas&) {
              g.GLAText3(100, 90, 100, 10, 30, 30, 0, 0, u"@ＭＳ 明朝", u"縦書き");
            })).pixels,
            200);
}

// Small characters are blended from cached masks on a premultiplied image
// and filled as outlines elsewhere: the two agree but for the half pixel a
// mask may be moved by to sit on the pixel grid.
TEST_F(QtCanvas, MaskedAndFilledCharactersAgree) {
  const auto draw = [](TGraph& g, TCanvas&) {
    g.GLAText3(10, 40, 190, 40, 30, 30, 2, 0, u"ＭＳ ゴシック", u"図面Ab");
    g.GLAText3(20, 10, 180, 90, 12, 12, 0, 4, u"ＭＳ 明朝", u"斜めの下線");
  };
  const QImage masked = Render(draw);
  const QImage filled = Render(draw, QImage::Format_ARGB32).convertToFormat(QImage::Format_ARGB32_Premultiplied);
  const Ink a = InkOf(masked), b = InkOf(filled);
  EXPECT_GT(b.pixels, 500);
  EXPECT_NEAR(a.pixels, b.pixels, b.pixels / 10);
  EXPECT_NEAR(a.box.left(), b.box.left(), 1);
  EXPECT_NEAR(a.box.right(), b.box.right(), 1);
  EXPECT_NEAR(a.box.top(), b.box.top(), 1);
  EXPECT_NEAR(a.box.bottom(), b.box.bottom(), 1);
}

TEST_F(QtCanvas, RotatedAndBoldText) {
  const QImage up = Render([](TGraph& g, TCanvas&) { g.GLAText3(100, 5, 100, 95, 20, 20, 0, 0, u"MS Gothic", u"ABCD"); });
  const Ink ink = InkOf(up);
  EXPECT_GT(ink.box.height(), 2 * ink.box.width());
  EXPECT_LE(ink.box.right(), 101);  // left of the line running up
  const auto plain = [](TGraph& g, TCanvas&) { g.GLAText3(10, 30, 190, 30, 40, 40, 0, 0, u"ＭＳ ゴシック", u"図面"); };
  const auto bold = [](TGraph& g, TCanvas&) { g.GLAText3(10, 30, 190, 30, 40, 40, 0, 1, u"ＭＳ ゴシック", u"図面"); };
  EXPECT_GT(InkOf(Render(bold)).pixels, InkOf(Render(plain)).pixels * 11 / 10);
}

// Thick lines go through QPainter in batches, one-pixel lines and dots
// straight into the image: both must look like QPainter's own lines.
TEST_F(QtCanvas, LinesMatchPlainQPainterDrawing) {
  const QImage batched = Render([](TGraph& g, TCanvas&) {
    g.GPenSet(0xFF0000FFu, 0, 2);
    for (int i = 0; i < 40; ++i) g.GLine(5 + i * 4, 10, 9 + i * 4, 90 - i);
    g.GPenSet(0xFFFF0000u, 0, 1);
    for (int i = 0; i < 30; ++i) g.GLine(10, 20 + 2 * i, 190, 25 + 2 * i);
    g.GLine(150.5, 5, 150.5, 95);
    g.GTen(100, 5);
  });
  QImage plain(200, 100, QImage::Format_ARGB32_Premultiplied);
  plain.fill(kWhite);
  {
    QPainter p(&plain);
    p.setRenderHint(QPainter::Antialiasing);
    QPen pen(QColor::fromRgba(0xFF0000FFu), 2, Qt::SolidLine, Qt::RoundCap, Qt::MiterJoin);
    p.setPen(pen);
    for (int i = 0; i < 40; ++i) p.drawLine(QPointF(5 + i * 4, 10), QPointF(9 + i * 4, 90 - i));
    pen.setColor(QColor::fromRgba(0xFFFF0000u));
    pen.setWidth(1);
    p.setPen(pen);
    for (int i = 0; i < 30; ++i) p.drawLine(QPointF(10, 20 + 2 * i), QPointF(190, 25 + 2 * i));
    p.drawLine(QPointF(150.5, 5), QPointF(150.5, 95));
    p.drawLine(QPointF(100, 5), QPointF(101, 5));
  }
  EXPECT_LT(DifferentPixels(batched, plain), 40);
  // The vertical line over the red ones is red, pixel for pixel.
  for (int y = 10; y < 90; ++y) EXPECT_EQ(batched.pixel(150, y), 0xFFFF0000u) << y;
}

TEST_F(QtCanvas, SolidsFillAndKeepTheirOrder) {
  const QImage image = Render([](TGraph& g, TCanvas&) {
    g.GPenSet(0xFF00FF00u, 0, 1);
    g.DrawPts = {{20, 20}, {120, 20}, {120, 80}, {20, 80}};
    g.GLSolid();
    g.DrawPts.clear();
    g.GPenSet(kBlack, 0, 3);
    g.GLLine(0, 50, 200, 50);
  });
  EXPECT_EQ(image.pixel(70, 30), 0xFF00FF00u);
  EXPECT_EQ(image.pixel(160, 30), kWhite);
  EXPECT_EQ(image.pixel(70, 50), kBlack);
}

// Vector devices (PDF, SVG) get QPainter calls only: a picture recorded on a
// QPicture and played back matches the one drawn straight into an image.
TEST_F(QtCanvas, VectorDevicesGetTheSamePicture) {
  const auto draw = [](TGraph& g, TCanvas&) {
    g.GPenSet(0xFF0000FFu, 0, 1);
    g.GLEllipse(60, 50, 30, 0.6, 0.4);
    g.GLPenSet(0, 2, 1, 0);
    g.GLAText3(110, 60, 190, 60, 16, 16, 1, 0, u"ＭＳ ゴシック", u"図面A");
  };
  const QImage direct = Render(draw);
  QPicture picture;
  {
    QPainter painter(&picture);
    TQtCanvas canvas(&painter);
    TGraph g(&canvas);
    g.GPenSet(kBlack, 0, 1);
    draw(g, canvas);
  }
  QImage replayed(200, 100, QImage::Format_ARGB32_Premultiplied);
  replayed.fill(kWhite);
  QPainter p(&replayed);
  p.drawPicture(0, 0, picture);
  p.end();
  const Ink a = InkOf(direct), b = InkOf(replayed);
  EXPECT_GT(b.pixels, 200);
  EXPECT_NEAR(a.pixels, b.pixels, b.pixels / 4);
  EXPECT_NEAR(a.box.left(), b.box.left(), 1);
  EXPECT_NEAR(a.box.right(), b.box.right(), 1);
  EXPECT_NEAR(a.box.top(), b.box.top(), 1);
  EXPECT_NEAR(a.box.bottom(), b.box.bottom(), 1);
}

class QtCanvasImages : public QtCanvas {
 protected:
  std::filesystem::path dir;

  void SetUp() override {
    QtCanvas::SetUp();
    dir = std::filesystem::temp_directory_path() /
          ("tovik_qt_images_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    std::filesystem::create_directories(dir);
    JwFileName = (dir / "drawing.jww").u16string();
  }
  void TearDown() override {
    std::filesystem::remove_all(dir);
    QtCanvas::TearDown();
  }
  void Write(const std::string& name, QRgb colour, const char* format) {
    QImage image(40, 20, QImage::Format_RGB32);
    image.fill(colour);
    ASSERT_TRUE(image.save(QString::fromStdString((dir / name).string()), format)) << name;
  }
};

TEST_F(QtCanvasImages, EveryAcceptedFormatIsDrawn) {
  struct Case {
    const char* name;
    const char* format;
  };
  const Case cases[] = {{"a.bmp", "BMP"}, {"a.png", "PNG"}, {"a.jpg", "JPEG"}, {"a.jpeg", "JPEG"},
                        {"a.gif", nullptr}, {"a.tif", "TIFF"}, {"a.tiff", "TIFF"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.format != nullptr) {
      Write(c.name, 0xFF0000FFu, c.format);
    } else {
      // Qt reads GIF but does not write it: one blue pixel, written by hand.
      const unsigned char gif[] = {'G', 'I', 'F', '8', '9', 'a', 1, 0, 1, 0, 0x80, 0, 0, 0, 0, 0xFF, 0xFF,
                                   0xFF, 0xFF, 0x2C, 0, 0, 0, 0, 1, 0, 1, 0, 0, 2, 2, 0x44, 1, 0, 0x3B};
      std::ofstream(dir / c.name, std::ios::binary).write(reinterpret_cast<const char*>(gif), sizeof gif);
    }
    const std::u16string name = std::filesystem::path(c.name).u16string();
    const QImage image = Render([&](TGraph& g, TCanvas&) { EXPECT_EQ(g.GLImage(20, 20, 60, 40, 0, name), 2); });
    const QRgb centre = image.pixel(40, 70);
    EXPECT_LT(qRed(centre), 40);
    EXPECT_GT(qBlue(centre), 200);
    EXPECT_EQ(image.pixel(40, 50), kWhite);  // above the 40 x 20 picture
  }
}

TEST_F(QtCanvasImages, DecodedOncePerRender) {
  Write("pic.png", 0xFFFF0000u, "PNG");
  const QImage first = Render([&](TGraph& g, TCanvas&) {
    g.GLImage(20, 20, 60, 40, 0, u"pic.png");
    // The file changes during the render: the picture decoded first stays.
    Write("pic.png", 0xFF00FF00u, "PNG");
    g.GLImage2(100, 20, 140, 40, 0, 0, 1, 0, u"pic.png");
  });
  EXPECT_EQ(qRed(first.pixel(40, 70)), 255);
  EXPECT_EQ(qRed(first.pixel(120, 70)), 255);
  // The next render reads it again.
  const QImage second = Render([&](TGraph& g, TCanvas&) { g.GLImage(20, 20, 60, 40, 0, u"pic.png"); });
  EXPECT_EQ(qGreen(second.pixel(40, 70)), 255);
  EXPECT_EQ(qRed(second.pixel(40, 70)), 0);
}

TEST_F(QtCanvasImages, CropAndRotation) {
  // Left half red, right half blue.
  QImage source(40, 40, QImage::Format_RGB32);
  source.fill(0xFFFF0000u);
  for (int y = 0; y < 40; ++y) {
    for (int x = 20; x < 40; ++x) source.setPixel(x, y, 0xFF0000FFu);
  }
  ASSERT_TRUE(source.save(QString::fromStdString((dir / "halves.png").string()), "PNG"));
  // The right half only.
  const QImage cropped = Render([](TGraph& g, TCanvas&) { g.GLImage2(20, 20, 40, 60, 0.5, 0, 0.5, 0, u"halves.png"); });
  EXPECT_GT(qBlue(cropped.pixel(25, 50)), 200);
  EXPECT_GT(qBlue(cropped.pixel(35, 70)), 200);
  // Turned by 90 degrees about the bottom-left corner: the picture now lies
  // left of x 100, its red half at the bottom.
  const QImage turned = Render([](TGraph& g, TCanvas&) { g.GLImage2(100, 20, 140, 60, 0, 0, 1, 90, u"halves.png"); });
  EXPECT_EQ(turned.pixel(120, 50), kWhite);
  EXPECT_GT(qRed(turned.pixel(80, 70)), 200);
  EXPECT_GT(qBlue(turned.pixel(80, 50)), 200);
}

}  // namespace
