#include "render/qt/band_render.h"

#include <QPainter>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

#include "render/qt/qt_canvas.h"

namespace {

// Bands per thread: a thread that finishes early takes over bands still
// waiting, and a band of fewer rows keeps the pixels that steep lines walk
// in the processor's cache. More bands draw more elements twice: those
// that cross from one band into the next.
constexpr int kBandsPerThread = 1;

// First row of band b of count over height rows.
int BandTop(int b, int count, int height) { return static_cast<int>(static_cast<long long>(height) * b / count); }

// The scratch images of the last render with several threads.
std::mutex scratchMutex;
std::vector<QImage> scratchKept;

// count images of the size and format, those kept reused; none when one
// cannot be made.
std::vector<QImage> TakeScratch(int count, int width, int height, QImage::Format format) {
  std::vector<QImage> images;
  {
    std::lock_guard lock(scratchMutex);
    images.swap(scratchKept);
  }
  std::erase_if(images,
                [&](const QImage& i) { return i.width() != width || i.height() != height || i.format() != format; });
  if (static_cast<int>(images.size()) > count) images.resize(static_cast<std::size_t>(count));
  while (static_cast<int>(images.size()) < count) {
    images.emplace_back(width, height, format);
    if (images.back().isNull()) return {};
  }
  return images;
}

void KeepScratch(std::vector<QImage> images) {
  // Pictures larger than a screen are rare (a print, an export): their
  // memory is given back.
  constexpr qsizetype kMaxKeptPixels = 4096 * 4096;
  if (!images.empty() && static_cast<qsizetype>(images.front().width()) * images.front().height() > kMaxKeptPixels) {
    images.clear();
  }
  std::lock_guard lock(scratchMutex);
  scratchKept = std::move(images);
}

}  // namespace

int RenderThreads() { return std::clamp(static_cast<int>(std::thread::hardware_concurrency()), 1, kMaxRenderThreads); }

QImage RenderSceneImage(const TJwData& jw, const TRenderContext& context, double rotateDeg, TRenderMode mode,
                        int threads, TDrawResults& edf, QImage::Format format) {
  const int width = std::max(context.view.DspWidth, 1), height = std::max(context.view.DspHeight, 1);
  QImage image(width, height, format);
  edf.assign(jw.EntNo.size(), -1);
  if (image.isNull()) return image;
  const int workers = std::clamp(threads, 1, kMaxRenderThreads);
  // Each thread draws on an image of its own of the picture's size (only
  // the rows it draws take memory), and takes the rows of each band it
  // draws from there into the picture. The images are kept for the next
  // render of the same size: fresh memory costs a page fault every few
  // pixels.
  std::vector<QImage> own = TakeScratch(workers > 1 ? workers : 0, width, height, format);
  const int bands = own.empty() ? 1 : std::min(height, workers * kBandsPerThread);
  // Jw_cad's screen draws crisp, aliased lines; print keeps them smooth.
  const bool antialias = mode == TRenderMode::Print;
  std::vector<TDrawResults> results(static_cast<std::size_t>(bands));
  uchar* const bits = image.bits();
  const qsizetype stride = image.bytesPerLine();
  std::atomic<int> next{0};
  const auto draw = [&](QImage& scratch) {
    for (int b = next++; b < bands; b = next++) {
      const int top = BandTop(b, bands, height), bottom = BandTop(b + 1, bands, height);
      {
        QPainter painter(&scratch);
        TQtCanvas canvas(&painter, antialias, TPictureBand{top, bottom - top});
        TRenderContext band = context;
        band.firstRow = top;
        band.lastRow = bottom;
        RenderSceneView(jw, canvas, band, rotateDeg, mode, results[static_cast<std::size_t>(b)]);
      }
      std::memcpy(bits + top * stride, scratch.constScanLine(top), static_cast<std::size_t>(stride * (bottom - top)));
    }
  };
  if (bands == 1) {
    QPainter painter(&image);
    TQtCanvas canvas(&painter, antialias);
    RenderSceneView(jw, canvas, context, rotateDeg, mode, results.front());
  } else {
    std::vector<std::thread> helpers;
    for (std::size_t i = 1; i < own.size(); ++i) helpers.emplace_back(draw, std::ref(own[i]));
    draw(own.front());
    for (std::thread& t : helpers) t.join();
  }

  KeepScratch(std::move(own));

  // Every band that visits an element draws it in the same view, with the
  // same result; one that leaves it out has -1.
  for (const TDrawResults& r : results) {
    const std::size_t n = std::min(r.size(), edf.size());
    for (std::size_t i = 0; i < n; ++i) {
      if (edf[i] == -1) edf[i] = r[i];
    }
  }
  return image;
}
