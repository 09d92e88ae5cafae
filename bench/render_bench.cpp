// A whole render of large generated drawings (see README.md, "Large
// drawings") at 1920 x 1080, as tovik-cli render and the view draw them
// after opening (fitted to the paper), side by side with raw QPainter
// drawing the same number of plain segments in the same run: one drawLine
// call per segment, and 73-point polylines. The drawing is opened once,
// outside the timing.
//
// Columns: the first render of the process (glyph masks still to make), the
// best of the later ones, the same with antialiasing off, TGraph and the
// dispatch alone on a canvas that only counts, and raw QPainter.
//
//   build/bench/render_bench [FILE.jww ...]   (default: flat10, flat100 in scratch/)
#include <QGuiApplication>
#include <QImage>
#include <QLineF>
#include <QPainter>
#include <QPointF>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "foundation/paths.h"
#include "model/file_opener.h"
#include "render/qt/qt_canvas.h"
#include "render/render_scene.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kWidth = 1920;
constexpr int kHeight = 1080;

double Seconds(Clock::time_point a, Clock::time_point b) { return std::chrono::duration<double>(b - a).count(); }

// Counts what TGraph hands the canvas and draws nothing.
class CountingCanvas : public TCanvas {
 public:
  long long lines = 0;  // line calls, dots included
  long long dots = 0;
  long long polylineSegments = 0;
  long long fills = 0;
  long long characters = 0;

  void Clear(std::uint32_t) override {}
  void DrawLine(const TStroke&, double x1, double y1, double x2, double y2) override {
    ++lines;
    if (y1 == y2 && x2 == x1 + 1) ++dots;
  }
  void DrawRect(const TStroke&, double, double, double, double, double, double) override {}
  void DrawEllipse(const TStroke&, double, double, double, double) override {}
  void DrawArc(const TStroke&, double, double, double, double, double, double) override {}
  void DrawPolyline(const TStroke&, std::span<const TPolyPt> pts) override {
    polylineSegments += static_cast<long long>(pts.size()) - 1;
  }
  void DrawPolygon(const TStroke&, std::span<const TPolyPt> pts) override {
    polylineSegments += static_cast<long long>(pts.size());
  }
  void FillPolygon(std::uint32_t, std::span<const TPolyPt>) override { ++fills; }
  void FillText(std::uint32_t, const TFontSpec&, std::u16string_view text, const TRectD&, const TAffine&) override {
    characters += static_cast<long long>(text.size());
  }
  bool ImageSize(const std::u16string&, int&, int&) override { return false; }
  bool DrawImage(const std::u16string&, const TRectD&, const TRectD&, const TAffine&) override { return false; }
};

double RenderSeconds(TJwData& jw, bool antialias) {
  QImage image(kWidth, kHeight, QImage::Format_RGB32);
  const auto a = Clock::now();
  {
    QPainter painter(&image);
    TQtCanvas canvas(&painter, antialias);
    TRenderOptions o;
    o.width = kWidth;
    o.height = kHeight;
    RenderScene(jw, canvas, o);
  }
  return Seconds(a, Clock::now());
}

template <class F>
double Best(int runs, F f) {
  double best = 1e300;
  for (int i = 0; i < runs; ++i) best = std::min(best, f());
  return best;
}

// A pool of short random segments (4 to 40 pixels) over the picture, the
// same for every run; drawn over and over up to the count wanted.
std::vector<QLineF> Segments() {
  constexpr int kPool = 1 << 20;
  std::mt19937 rng(42);
  std::uniform_real_distribution<double> x(0, kWidth), y(0, kHeight), d(-20, 20);
  std::vector<QLineF> out;
  out.reserve(kPool);
  for (int i = 0; i < kPool; ++i) {
    const QPointF p(x(rng), y(rng));
    out.emplace_back(p, p + QPointF(std::max(4.0, std::abs(d(rng))), d(rng)));
  }
  return out;
}

double RawLinesSeconds(const std::vector<QLineF>& pool, long long segments) {
  QImage image(kWidth, kHeight, QImage::Format_RGB32);
  image.fill(Qt::white);
  QPainter painter(&image);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(QPen(Qt::black, 1));
  const auto a = Clock::now();
  for (long long i = 0; i < segments; ++i) painter.drawLine(pool[static_cast<std::size_t>(i) % pool.size()]);
  painter.end();
  return Seconds(a, Clock::now());
}

// The same number of segments as 73-point polylines: chords of circles.
double RawPolylinesSeconds(long long segments) {
  QImage image(kWidth, kHeight, QImage::Format_RGB32);
  image.fill(Qt::white);
  std::mt19937 rng(7);
  std::uniform_real_distribution<double> x(0, kWidth), y(0, kHeight), r(5, 60);
  std::vector<std::vector<QPointF>> polylines;
  for (long long left = segments; left > 0; left -= 72) {
    const QPointF c(x(rng), y(rng));
    const double radius = r(rng);
    std::vector<QPointF> pts;
    for (int k = 0; k <= 72; ++k) {
      const double t = k * 6.283185307179586 / 72;
      pts.emplace_back(c.x() + radius * std::cos(t), c.y() + radius * std::sin(t));
    }
    polylines.push_back(std::move(pts));
  }
  QPainter painter(&image);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(QPen(Qt::black, 1));
  const auto a = Clock::now();
  for (const auto& p : polylines) painter.drawPolyline(p.data(), static_cast<int>(p.size()));
  painter.end();
  return Seconds(a, Clock::now());
}

void Run(const std::filesystem::path& path) {
  if (!std::filesystem::exists(path)) {
    std::printf("%-10s missing: generate it as bench/README.md says\n", path.stem().c_str());
    return;
  }
  const std::filesystem::path images = std::filesystem::temp_directory_path() / "tovik-render-bench";
  std::filesystem::create_directories(images);
  TJwFileOpener opener(FromFsPath(images) + u"/");
  if (!opener.OpenFileJWW(FromFsPath(path))) {
    std::printf("%-10s not opened\n", path.stem().c_str());
    return;
  }
  TJwData& jw = opener.JW;
  const int runs = jw.EntNoN() > 500000 ? 1 : 5;

  CountingCanvas counts;
  TRenderOptions o;
  o.width = kWidth;
  o.height = kHeight;
  RenderScene(jw, counts, o);
  const double graphOnly = Best(runs, [&] {
    CountingCanvas c;
    const auto a = Clock::now();
    RenderScene(jw, c, o);
    return Seconds(a, Clock::now());
  });

  const double cold = RenderSeconds(jw, true);
  const double warm = Best(runs, [&] { return RenderSeconds(jw, true); });
  const double aliased = Best(runs, [&] { return RenderSeconds(jw, false); });
  const long long segments = counts.lines + counts.polylineSegments;
  const std::vector<QLineF> pool = Segments();
  const double rawLines = Best(runs, [&] { return RawLinesSeconds(pool, segments); });
  const double rawPolylines = Best(runs, [&] { return RawPolylinesSeconds(segments); });

  std::printf("%-10s %9d %10lld %9lld %10lld %8lld %9lld | %7.3f %7.3f %7.3f %7.3f | %7.3f %7.3f\n",
              path.stem().c_str(), jw.EntNoN(), counts.lines, counts.dots, counts.polylineSegments, counts.fills,
              counts.characters, cold, warm, aliased, graphOnly, rawLines, rawPolylines);
  std::filesystem::remove_all(images);
}

}  // namespace

int main(int argc, char** argv) {
  if (std::getenv("QT_QPA_PLATFORM") == nullptr) setenv("QT_QPA_PLATFORM", "offscreen", 1);
  QGuiApplication app(argc, argv);
  std::vector<std::filesystem::path> files;
  for (int i = 1; i < argc; ++i) files.emplace_back(argv[i]);
  if (files.empty()) {
    const std::filesystem::path scratch = TOVIK_SCRATCH_DIR;
    files = {scratch / "flat10.jww", scratch / "flat100.jww"};
  }
  std::printf("Whole render at %dx%d, seconds (best of several runs but the first).\n", kWidth, kHeight);
  std::printf("%-10s %9s %10s %9s %10s %8s %9s | %7s %7s %7s %7s | %7s %7s\n", "drawing", "elements", "lines",
              "of them", "polyline", "fills", "chars", "first", "render", "no AA", "TGraph", "raw", "raw");
  std::printf("%-10s %9s %10s %9s %10s %8s %9s | %7s %7s %7s %7s | %7s %7s\n", "", "", "to canvas", "dots",
              "segments", "", "", "render", "", "", "only", "lines", "polyl.");
  for (const auto& f : files) Run(f);
  return 0;
}
