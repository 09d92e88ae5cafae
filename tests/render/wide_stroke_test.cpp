// Aliased opaque strokes wider than a pixel with round caps go straight
// into the raster: they must look like QPainter's own but for a pixel here
// and there where the edge of a round end passes close to a pixel's centre.
#include <gtest/gtest.h>

#include <QPainter>

#include <cmath>
#include <random>
#include <vector>

#include "render/qt/qt_canvas.h"
#include "tests/support/gui_application.h"

namespace {

constexpr int kWidth = 320;
constexpr int kHeight = 240;

using TPolyline = std::vector<TPolyPt>;

QImage OnCanvas(const std::vector<TPolyline>& lines, double width) {
  QImage image(kWidth, kHeight, QImage::Format_RGB32);
  image.fill(0xFFFFFFFFu);
  QPainter painter(&image);
  TQtCanvas canvas(&painter, false);
  const TStroke pen{0xFF000000u, width, TLineCap::Round, TLineJoin::Miter, TDash::Solid};
  for (const TPolyline& l : lines) {
    if (l.size() == 2) {
      canvas.DrawLine(pen, l[0].x, l[0].y, l[1].x, l[1].y);
    } else {
      canvas.DrawPolyline(pen, l);
    }
  }
  return image;
}

QImage ByQPainter(const std::vector<TPolyline>& lines, double width) {
  QImage image(kWidth, kHeight, QImage::Format_RGB32);
  image.fill(0xFFFFFFFFu);
  QPainter painter(&image);
  painter.setPen(QPen(Qt::black, width, Qt::SolidLine, Qt::RoundCap, Qt::MiterJoin));
  for (const TPolyline& l : lines) {
    std::vector<QPointF> pts;
    for (const TPolyPt& p : l) pts.emplace_back(p.x, p.y);
    painter.drawPolyline(pts.data(), static_cast<int>(pts.size()));
  }
  return image;
}

struct TInk {
  int pixels = 0;     // of QPainter's picture
  int different = 0;  // between the two
};

TInk Compare(const QImage& ours, const QImage& qt) {
  TInk ink;
  for (int y = 0; y < kHeight; ++y) {
    for (int x = 0; x < kWidth; ++x) {
      if (qt.pixel(x, y) != 0xFFFFFFFFu) ++ink.pixels;
      if (ours.pixel(x, y) != qt.pixel(x, y)) ++ink.different;
    }
  }
  return ink;
}

TPolyline Arc(double cx, double cy, double r, double from, double sweep) {
  TPolyline arc;
  for (int k = 0; k <= 72; ++k) {
    const double t = from + sweep * k / 72;
    arc.push_back({static_cast<float>(cx + r * std::cos(t)), static_cast<float>(cy + r * std::sin(t))});
  }
  return arc;
}

struct TShapes {
  const char* name;
  std::vector<TPolyline> lines;
  int allowed;  // differing pixels per thousand of ink
};

std::vector<TShapes> Shapes() {
  std::mt19937 rng(5);
  std::uniform_real_distribution<float> x(0, kWidth), y(0, kHeight), d(-30, 30);
  TShapes random{"segments of every direction", {}, 10};
  for (int i = 0; i < 200; ++i) {
    const TPolyPt p{x(rng), y(rng)};
    random.lines.push_back({p, {p.x + d(rng), p.y + d(rng)}});
  }
  // Edges through pixel centres: the rule for those decides whole rows;
  // the round ends differ in a pixel or two.
  TShapes axis{"axis-parallel segments on and between pixel edges", {}, 2};
  for (int i = 0; i < 8; ++i) {
    const float at = 20 + 25 * i + 0.5f * static_cast<float>(i % 2);
    axis.lines.push_back({{10, at}, {150, at}});
    axis.lines.push_back({{170 + 18.0f * static_cast<float>(i), 10}, {170 + 18.0f * static_cast<float>(i), 230}});
  }
  return {
      random,
      axis,
      {"arcs", {Arc(80, 80, 60, 0, 6.283185307179586), Arc(200, 150, 30, 1, 4), Arc(260, 60, 8, 0, 3)}, 10},
      {"a box, a sharp corner and a repeated point",
       {{{20, 20}, {120, 20}, {120, 100}, {20, 100}, {20, 20}},
        {{150, 200}, {300, 185}, {150, 170}},
        {{40, 150}, {80, 150}, {80, 150}, {80, 210}}},
       10},
  };
}

TEST(WideStrokes, AsQPainterDrawsThem) {
  EnsureGuiApplication();
  for (const TShapes& shapes : Shapes()) {
    SCOPED_TRACE(shapes.name);
    for (const double width : {2.0, 3.0, 5.0}) {
      SCOPED_TRACE(width);
      const TInk ink = Compare(OnCanvas(shapes.lines, width), ByQPainter(shapes.lines, width));
      EXPECT_GT(ink.pixels, 100);
      EXPECT_LE(ink.different * 1000, ink.pixels * shapes.allowed);
    }
  }
}

// Along an arc the corners turn by a few degrees: the round ends shared by
// its chords and the miters, which add no pixel centre there, are drawn
// once or not at all, and the pixels stay those of the chords on their own.
TEST(WideStrokes, AnArcHasThePixelsOfItsChords) {
  EnsureGuiApplication();
  const std::vector<TPolyline> arcs = {Arc(80, 80, 60, 0, 6.283185307179586), Arc(200, 150, 30.3, 1, 4),
                                       Arc(260, 60, 8.7, 0, 3), Arc(250, 190, 2.2, 0.5, 6.283185307179586)};
  std::vector<TPolyline> chords;
  for (const TPolyline& arc : arcs) {
    for (std::size_t i = 1; i < arc.size(); ++i) chords.push_back({arc[i - 1], arc[i]});
  }
  for (const double width : {2.0, 3.0, 5.0}) {
    SCOPED_TRACE(width);
    EXPECT_EQ(Compare(OnCanvas(arcs, width), OnCanvas(chords, width)).different, 0);
  }
}

}  // namespace
