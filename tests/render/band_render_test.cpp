// Pictures drawn in bands of rows on several threads, visiting only the
// elements the spatial index places near each band, and leaving out those
// later ones cover, against the picture one canvas draws visiting every
// element: the same pixels and the same draw results, on shapes at band
// seams, on shapes piled many deep and on corpus drawings.
#include "render/qt/band_render.h"

#include <gtest/gtest.h>

#include <QPainter>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "foundation/paths.h"
#include "model/file_opener.h"
#include "model/model_globals.h"
#include "render/qt/qt_canvas.h"
#include "tests/support/gui_application.h"
#include "tests/support/test_data.h"

namespace {

constexpr int kWidth = 320;
constexpr int kHeight = 240;

// The first pixel where two pictures differ, as text; empty when they agree.
std::string FirstDifference(const QImage& a, const QImage& b) {
  if (a.size() != b.size()) return "sizes differ";
  for (int y = 0; y < a.height(); ++y) {
    for (int x = 0; x < a.width(); ++x) {
      if (a.pixel(x, y) != b.pixel(x, y)) {
        return "pixel (" + std::to_string(x) + ", " + std::to_string(y) + ")";
      }
    }
  }
  return {};
}

// Every call of a canvas a picture is made of, in device coordinates.
using TDrawing = std::function<void(TCanvas&)>;

// The picture of draw on one canvas, or in bands of the given first rows,
// each band drawn by a canvas of its own on a picture of its own, and its
// rows taken from there.
QImage Draw(const TDrawing& draw, bool antialias, const std::vector<int>& bandTops) {
  QImage image(kWidth, kHeight, QImage::Format_ARGB32_Premultiplied);
  for (std::size_t b = 0; b < bandTops.size(); ++b) {
    const int top = bandTops[b];
    const int bottom = b + 1 < bandTops.size() ? bandTops[b + 1] : kHeight;
    QImage own(kWidth, kHeight, QImage::Format_ARGB32_Premultiplied);
    own.fill(b % 2 == 0 ? 0xFF00FF00u : 0xFFFF00FFu);  // other rows may be anything
    {
      QPainter painter(&own);
      TQtCanvas canvas(&painter, antialias, bandTops.size() > 1 ? TPictureBand{top, bottom - top} : TPictureBand{});
      canvas.Clear(0xFFFFFFFFu);
      draw(canvas);
    }
    for (int y = top; y < bottom; ++y) std::copy_n(own.constScanLine(y), own.bytesPerLine(), image.scanLine(y));
  }
  return image;
}

TEST(BandCanvas, DrawsThePixelsOfTheWholePicture) {
  EnsureGuiApplication();
  std::mt19937 rng(3);
  std::uniform_real_distribution<double> x(-40, kWidth + 40), y(-40, kHeight + 40), d(-60, 60);
  // Lines of every slope across the seams and beyond the picture, one
  // pixel wide (straight into the raster, capped and not) and wider
  // (QPainter); dots; a polyline; solids; small and large characters.
  const TDrawing shapes = [&](TCanvas& c) {
    std::mt19937 r = rng;
    for (int i = 0; i < 300; ++i) {
      const double x1 = x(r), y1 = y(r);
      const TLineCap cap = i % 3 == 0 ? TLineCap::Flat : TLineCap::Round;
      const double width = i % 5 == 0 ? 1 + i % 4 : 1;
      const TStroke s{0xFF000000u | static_cast<std::uint32_t>(i * 2654435761u >> 8), width, cap, TLineJoin::Miter,
                      TDash::Solid};
      c.DrawLine(s, x1, y1, x1 + d(r) * (i % 7 == 0 ? 8 : 1), y1 + d(r));
    }
    const TStroke dot{0xFF0000FFu, 1, TLineCap::Round, TLineJoin::Miter, TDash::Solid};
    for (int i = 0; i < 100; ++i) {
      const double px = std::floor(x(r)), py = std::floor(y(r)) + 0.5;
      c.DrawLine(dot, px, py, px + 1, py);
    }
    const std::vector<TPolyPt> zigzag = {{5, 5}, {60, 230}, {120, 10}, {200, 235}, {315, 3}};
    c.DrawPolyline(TStroke{0xFF008000u, 2, TLineCap::Round, TLineJoin::Miter, TDash::Solid}, zigzag);
    c.DrawPolygon(TStroke{0xFF800080u, 1, TLineCap::Round, TLineJoin::Miter, TDash::Dash}, zigzag);
    c.FillPolygon(0xFFFF8000u, std::vector<TPolyPt>{{30, 50}, {290, 70}, {160, 200}});
    const TFontSpec small{u"IPAGothic", 14, 0};
    const TFontSpec large{u"IPAMincho", 90, 1};
    c.FillText(0xFF202020u, small, u"帯の境目ABC", TRectD{20, 52, 300, 30}, TAffine{});
    c.FillText(0xFF004080u, large, u"図面", TRectD{60, 70, 300, 200}, TAffine{});
    c.FillText(0xFF400000u, small, u"斜め", TRectD{150, 110, 100, 40}, TAffine{0.8, -0.6, 0.6, 0.8, 10, 100});
  };
  for (const bool antialias : {false, true}) {
    SCOPED_TRACE(antialias ? "antialiased" : "aliased");
    const QImage whole = Draw(shapes, antialias, {0});
    for (const std::vector<int>& tops : {std::vector<int>{0, 120}, std::vector<int>{0, 1, 57, 58, 113, 200, 239}}) {
      SCOPED_TRACE(tops.size());
      EXPECT_EQ(FirstDifference(Draw(shapes, antialias, tops), whole), "");
    }
  }
}

// Elements piled many deep, each a few calls, as a drawing's elements reach
// a canvas: lines of every width and slope, dots, dashes, polylines,
// solids, small, large and turned characters.
std::vector<TDrawing> PiledElements(int count) {
  std::mt19937 r(11);
  std::uniform_real_distribution<double> x(-20, kWidth + 20), y(-20, kHeight + 20), d(-40, 40), u(0, 1);
  const auto pt = [](double px, double py) { return TPolyPt{static_cast<float>(px), static_cast<float>(py)}; };
  std::vector<TDrawing> elements;
  for (int i = 0; i < count; ++i) {
    const std::uint32_t color = 0xFF000000u | static_cast<std::uint32_t>(i * 2654435761u >> 8);
    const TStroke s{color, i % 4 == 0 ? 1.0 + i % 5 : 1.0, i % 3 == 0 ? TLineCap::Flat : TLineCap::Round,
                    TLineJoin::Miter, TDash::Solid};
    const double x1 = x(r), y1 = y(r), dx = d(r), dy = d(r), pick = u(r);
    if (pick < 0.4) {
      elements.push_back([=](TCanvas& c) { c.DrawLine(s, x1, y1, x1 + dx, y1 + dy); });
    } else if (pick < 0.5) {
      elements.push_back([=](TCanvas& c) { c.DrawLine(s, std::floor(x1), y1, std::floor(x1) + 1, y1); });
    } else if (pick < 0.6) {
      std::vector<TSegment> dashes;
      for (int k = 0; k < 6; ++k) {
        dashes.push_back({x1 + dx * k / 6, y1 + dy * k / 6, x1 + dx * (k + 0.6) / 6, y1 + dy * (k + 0.6) / 6});
      }
      elements.push_back([=](TCanvas& c) { c.DrawDashes(s, dashes); });
    } else if (pick < 0.7) {
      const std::vector<TPolyPt> pts = {pt(x1, y1), pt(x1 + dx, y1), pt(x1 + dx, y1 + dy), pt(x1 + dx / 2, y1 - dy)};
      elements.push_back([=](TCanvas& c) { c.DrawPolyline(s, pts); });
    } else if (pick < 0.75) {
      const std::vector<TPolyPt> pts = {pt(x1, y1), pt(x1 + dx, y1 + dy / 3), pt(x1 + dx / 3, y1 + dy)};
      elements.push_back([=](TCanvas& c) { c.FillPolygon(color, pts); });
    } else {
      const double size = pick < 0.95 ? 6 + 20 * u(r) : 300;
      const double a = u(r) < 0.7 ? 0 : 6.28 * u(r);
      const TAffine turn{std::cos(a), std::sin(a), -std::sin(a), std::cos(a), x1, y1};
      elements.push_back([=](TCanvas& c) {
        c.FillText(color, TFontSpec{u"IPAGothic", size, i % 2}, u"重ね書きAb", TRectD{0, 0, 400, size}, turn);
      });
    }
  }
  return elements;
}

TEST(ShowPass, LeavesOutWhatLaterElementsCoverAndNothingElse) {
  EnsureGuiApplication();
  const std::vector<TDrawing> elements = PiledElements(6000);
  const TDrawing all = [&](TCanvas& c) {
    for (const TDrawing& e : elements) {
      e(c);
      c.Flush();
    }
  };
  std::size_t shown = 0;
  const TDrawing shownOnly = [&](TCanvas& c) {
    ASSERT_TRUE(c.BeginShowPass());
    std::vector<bool> shows(elements.size());
    for (std::size_t i = elements.size(); i-- > 0;) {
      elements[i](c);
      c.Flush();
      shows[i] = c.Shows();
    }
    c.EndShowPass();
    shown = static_cast<std::size_t>(std::count(shows.begin(), shows.end(), true));
    for (std::size_t i = 0; i < elements.size(); ++i) {
      if (shows[i]) {
        elements[i](c);
        c.Flush();
      }
    }
  };
  for (const std::vector<int>& tops : {std::vector<int>{0}, std::vector<int>{0, 97, 98}}) {
    SCOPED_TRACE(tops.size());
    EXPECT_EQ(FirstDifference(Draw(shownOnly, false, tops), Draw(all, false, tops)), "");
    EXPECT_LT(shown, elements.size() / 2) << shown;  // the pile hides most of them
  }
}

// A corpus drawing, the way it is opened for the window.
struct TCorpusDrawing {
  const char* name;
  const char* path;  // below the corpus folder
};

constexpr TCorpusDrawing kDrawings[] = {
    {"bound image, text variables, dimensions", "jwcad711/made/ref_dim_img_textvar.jww"},
    {"every kind of solid", "jwcad711/zoo/zoo_solids.jww"},
    {"blocks with turned dimensions", "jwcad711/zoo/zoo_blocks.jww"},
    {"line types and text styles", "jwcad711/zoo/zoo_lines_text.jww"},
    {"nested blocks", "monozukuri-ai+ezjww/jww_samples/block_regressions/3blocks.jww"},
    {"plan", "KEINOS+Jw_cad-for-Mac/JW-CAD.7.11_for_Mac.app/Contents/Resources/drive_c/jww/木造平面例.jww"},
    {"figure",
     "KEINOS+Jw_cad-for-Mac/JW-CAD.7.11_for_Mac.app/Contents/Resources/drive_c/jww/《図形01》建築１/"
     "17対面キッチン.jws"},
    {"DOS drawing", "jwcad711/jwc/木造平面例.jwc"},
};

// A view of the paper: fitted, zoomed into a part of it, turned; on screen
// (aliased) or as printed (antialiased).
struct TViewCase {
  const char* name;
  double zoom;       // times the fitted scale
  double shiftX;     // of the centre, in paper widths
  double shiftY;     // in paper heights
  double rotateDeg;  // counter-clockwise
  TRenderMode mode;
};

constexpr TViewCase kViews[] = {
    {"paper", 1, 0, 0, 0, TRenderMode::Screen},
    {"zoomed", 5, 0.1, -0.05, 0, TRenderMode::Screen},
    {"turned", 1.5, 0, 0, 30, TRenderMode::Screen},
    {"printed", 1, 0, 0, 0, TRenderMode::Print},
    {"printed zoomed", 3, -0.15, 0.1, 0, TRenderMode::Print},
};

TDspView ViewOf(const TViewCase& c) {
  TRenderOptions o;
  o.width = kWidth;
  o.height = kHeight;
  TDspView v = FittedView(o);
  const double cx = PaperCenterX + c.shiftX * PaperWidth, cy = PaperCenterY + c.shiftY * PaperHeight;
  v.DspScale *= c.zoom;
  v.DspMinX = cx - kWidth / 2.0 / v.DspScale;
  v.DspMaxX = cx + kWidth / 2.0 / v.DspScale;
  v.DspMinY = cy - kHeight / 2.0 / v.DspScale;
  v.DspMaxY = cy + kHeight / 2.0 / v.DspScale;
  return v;
}

// The draw results of an element drawn (0 or more) must agree; -1 (left
// out or culled) and -2 (nothing to draw) both mean "not drawn" to the
// searches.
std::string FirstResultDifference(const TDrawResults& a, const TDrawResults& b) {
  if (a.size() != b.size()) return "counts differ";
  for (std::size_t i = 0; i < a.size(); ++i) {
    if ((a[i] >= 0 || b[i] >= 0) && a[i] != b[i]) {
      return "entry " + std::to_string(i) + ": " + std::to_string(a[i]) + " and " + std::to_string(b[i]);
    }
  }
  return {};
}

TEST(BandRender, CorpusPicturesAreTheSameWithTheIndexAndThreads) {
  TOVIK_REQUIRE_CORPUS();
  EnsureGuiApplication();
  testdata::TempFolder images;
  for (const TCorpusDrawing& d : kDrawings) {
    SCOPED_TRACE(d.name);
    TJwFileOpener opener(FromFsPath(images.path()) + u"/");
    ASSERT_NE(opener.OpenFile(FromFsPath(testdata::CorpusDir() / std::filesystem::u8path(d.path))).JWtype, 0);
    TJwData& jw = opener.JW;
    ASSERT_TRUE(jw.Index.Covers(jw));
    for (const TViewCase& v : kViews) {
      SCOPED_TRACE(v.name);
      TRenderContext context{ViewOf(v), GraAtt.get(), &jw.RefList};
      TDrawResults banded, shownOnly, plain;
      const QImage fast = RenderSceneImage(jw, context, v.rotateDeg, v.mode, 3, banded);
      // Covered elements left out however few lie in the view.
      context.showPassDensity = 0;
      const QImage shown = RenderSceneImage(jw, context, v.rotateDeg, v.mode, 3, shownOnly);
      context.showPassDensity = INFINITY;
      jw.Index.Clear();
      const QImage slow = RenderSceneImage(jw, context, v.rotateDeg, v.mode, 1, plain);
      jw.Index.Build(jw);
      EXPECT_EQ(FirstDifference(fast, slow), "");
      EXPECT_EQ(FirstResultDifference(banded, plain), "");
      EXPECT_EQ(FirstDifference(shown, slow), "");
      EXPECT_EQ(FirstResultDifference(shownOnly, plain), "");
      EXPECT_TRUE(std::any_of(plain.begin(), plain.end(), [](std::int8_t r) { return r > 0; }));
    }
  }
}

}  // namespace
