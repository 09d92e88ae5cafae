// render_bench [DRAWING...]: renders of large drawings (see README.md,
// "Large drawings") at 1920 x 1080, as tovik-cli render and the view draw
// them, with one thread and with two. With no argument it takes the flat10
// and flat100 of scratch/.
//
// These machines differ by several times in speed, so every time goes with
// a yardstick measured in the same run: sha1sum of the largest drawing,
// which is read once before to have it in the page cache. Then, for every
// drawing (opened once, outside the timing), three views:
//   full     the paper fitted, as after opening;
//   zoom100  a hundredth of the paper's area, centred on the densest part;
//   pan      that view moved right by a quarter of its width.
// Each time is the median of several renders, glyph masks already made.
//
//   yardstick sha1sum ms=N
//   render DRAWING VIEW threads=N ms=N
#include <QGuiApplication>
#include <QImage>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "foundation/paths.h"
#include "model/file_opener.h"
#include "model/model_globals.h"
#include "render/qt/band_render.h"
#include "render/render_scene.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kWidth = 1920;
constexpr int kHeight = 1080;
constexpr int kThreads[] = {1, 2};
// Renders per time: the median of these.
constexpr int kRuns = 5;
// The zoomed view shows this share of the paper's area.
constexpr double kZoomArea = 0.01;
// Cells per paper side of the density grid the zoomed view is centred by.
constexpr int kDensityCells = 100;

double Ms(Clock::time_point a, Clock::time_point b) { return std::chrono::duration<double, std::milli>(b - a).count(); }

template <class F>
double MedianMs(int runs, F f) {
  std::vector<double> ms;
  for (int i = 0; i < runs; ++i) {
    const auto a = Clock::now();
    f();
    ms.push_back(Ms(a, Clock::now()));
  }
  std::sort(ms.begin(), ms.end());
  return ms[ms.size() / 2];
}

double Sha1Ms(const std::filesystem::path& path) {
  const std::string cmd = "sha1sum '" + path.string() + "' >/dev/null";
  if (std::system(cmd.c_str()) != 0) return -1;  // into the page cache
  return MedianMs(kRuns, [&] { (void)std::system(cmd.c_str()); });
}

// The place of an entity-list entry, to count elements by.
bool Anchor(const TJwData& jw, const TEntJwNo& n, double& x, double& y) {
  const auto at = [&](const auto& list) {
    if (n.EntNo < 0 || n.EntNo >= static_cast<int>(list.size())) return false;
    x = list[static_cast<std::size_t>(n.EntNo)].start_x;
    y = list[static_cast<std::size_t>(n.EntNo)].start_y;
    return true;
  };
  switch (n.EntType) {
    case kJwLine: return at(jw.EntLine);
    case kJwEnko: return at(jw.EntEnko);
    case kJwTen: return at(jw.EntTen);
    case kJwMoji: return at(jw.EntMoji);
    case kJwSolid: return at(jw.EntSolid);
    default: return false;
  }
}

// A window of kZoomArea of the paper's area, of the picture's proportions,
// placed over the paper where most elements start.
TDspView ZoomedView(const TJwData& jw) {
  TDspView v = FittedView(TRenderOptions{});
  const double area = PaperWidth * PaperHeight * kZoomArea;
  const double h = std::sqrt(area * kHeight / kWidth), w = area / h;
  const double left = PaperCenterX - PaperWidth / 2, bottom = PaperCenterY - PaperHeight / 2;
  const double cw = PaperWidth / kDensityCells, chh = PaperHeight / kDensityCells;
  // counts[i][j]: elements in cells below i and left of j (a summed table).
  std::vector<int> sum((kDensityCells + 1) * (kDensityCells + 1), 0);
  const auto cell = [](int i, int j) { return i * (kDensityCells + 1) + j; };
  for (const TEntJwNo& n : jw.EntNo) {
    double x, y;
    if (!Anchor(jw, n, x, y)) continue;
    const int j = static_cast<int>(std::floor((x - left) / cw)), i = static_cast<int>(std::floor((y - bottom) / chh));
    if (i >= 0 && i < kDensityCells && j >= 0 && j < kDensityCells) ++sum[cell(i + 1, j + 1)];
  }
  for (int i = 1; i <= kDensityCells; ++i) {
    for (int j = 1; j <= kDensityCells; ++j)
      sum[cell(i, j)] += sum[cell(i - 1, j)] + sum[cell(i, j - 1)] - sum[cell(i - 1, j - 1)];
  }
  const int wc = std::clamp(static_cast<int>(std::lround(w / cw)), 1, kDensityCells);
  const int hc = std::clamp(static_cast<int>(std::lround(h / chh)), 1, kDensityCells);
  int best = -1, bi = 0, bj = 0;
  for (int i = 0; i + hc <= kDensityCells; ++i) {
    for (int j = 0; j + wc <= kDensityCells; ++j) {
      const int count = sum[cell(i + hc, j + wc)] - sum[cell(i, j + wc)] - sum[cell(i + hc, j)] + sum[cell(i, j)];
      if (count > best) {
        best = count;
        bi = i;
        bj = j;
      }
    }
  }
  const double cx = left + (bj + wc / 2.0) * cw, cy = bottom + (bi + hc / 2.0) * chh;
  v.DspScale = kHeight / h;
  v.DspMinX = cx - w / 2;
  v.DspMaxX = cx + w / 2;
  v.DspMinY = cy - h / 2;
  v.DspMaxY = cy + h / 2;
  return v;
}

TDspView Panned(TDspView v) {
  const double d = (v.DspMaxX - v.DspMinX) / 4;
  v.DspMinX += d;
  v.DspMaxX += d;
  return v;
}

void Run(const std::filesystem::path& path) {
  const std::string name = path.stem().string();
  if (!std::filesystem::exists(path)) {
    std::printf("%s missing: generate it as bench/README.md says\n", name.c_str());
    return;
  }
  const std::filesystem::path images = std::filesystem::temp_directory_path() / "tovik-render-bench";
  std::filesystem::create_directories(images);
  TJwFileOpener opener(FromFsPath(images) + u"/");
  if (opener.OpenFile(FromFsPath(path)).JWtype == 0) {
    std::printf("%s not opened\n", name.c_str());
    return;
  }
  const TJwData& jw = opener.JW;
  const TDspView zoomed = ZoomedView(jw);
  const struct {
    const char* name;
    TDspView view;
  } views[] = {{"full", FittedView(TRenderOptions{})}, {"zoom100", zoomed}, {"pan", Panned(zoomed)}};
  for (const int threads : kThreads) {
    for (const auto& v : views) {
      TDrawResults edf;
      const TRenderContext context{v.view, GraAtt.get(), &jw.RefList};
      const auto render = [&] { (void)RenderSceneImage(jw, context, 0, TRenderMode::Screen, threads, edf); };
      render();  // glyph masks and pictures for this view
      const double ms = MedianMs(kRuns, render);
      std::printf("render %s %s threads=%d ms=%.0f\n", name.c_str(), v.name, threads, ms);
      std::fflush(stdout);
    }
  }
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
  std::filesystem::path largest;
  std::uintmax_t largestSize = 0;
  for (const auto& f : files) {
    std::error_code ec;
    const std::uintmax_t size = std::filesystem::file_size(f, ec);
    if (!ec && size >= largestSize) {
      largest = f;
      largestSize = size;
    }
  }
  if (!largest.empty()) std::printf("yardstick sha1sum ms=%.0f\n", Sha1Ms(largest));
  std::fflush(stdout);
  for (const auto& f : files) Run(f);
  return 0;
}
