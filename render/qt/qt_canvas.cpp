#include "render/qt/qt_canvas.h"

#include <QChar>
#include <QColor>
#include <QPaintDevice>
#include <QRectF>
#include <QTransform>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include <algorithm>
#include <cmath>
#include <cstring>
#include <mutex>

#include "render/qt/font_substitutions.h"
#include "render/qt/text_as_text.h"

namespace {

bool Finite(double a, double b, double c, double d) {
  return std::isfinite(a) && std::isfinite(b) && std::isfinite(c) && std::isfinite(d);
}

bool Finite(std::span<const TPolyPt> pts) {
  for (const TPolyPt& p : pts) {
    if (!std::isfinite(p.x) || !std::isfinite(p.y)) return false;
  }
  return true;
}

bool Finite(const TAffine& m) {
  return Finite(m.m11, m.m12, m.m21, m.m22) && std::isfinite(m.dx) && std::isfinite(m.dy);
}

bool Opaque(std::uint32_t color) { return (color >> 24) == 0xFF; }

Qt::PenStyle PenStyle(TDash d) {
  switch (d) {
    case TDash::Dash: return Qt::DashLine;
    case TDash::Dot: return Qt::DotLine;
    case TDash::DashDot: return Qt::DashDotLine;
    case TDash::DashDotDot: return Qt::DashDotDotLine;
    default: return Qt::SolidLine;
  }
}

Qt::PenCapStyle CapStyle(TLineCap c) {
  switch (c) {
    case TLineCap::Flat: return Qt::FlatCap;
    case TLineCap::Square: return Qt::SquareCap;
    default: return Qt::RoundCap;
  }
}

Qt::PenJoinStyle JoinStyle(TLineJoin j) {
  switch (j) {
    case TLineJoin::Round: return Qt::RoundJoin;
    case TLineJoin::Bevel: return Qt::BevelJoin;
    default: return Qt::MiterJoin;
  }
}

QPointF Map(const TAffine& m, double x, double y) {
  return QPointF(m.m11 * x + m.m21 * y + m.dx, m.m12 * x + m.m22 * y + m.dy);
}

// An opaque colour x laid over pixels with coverage a (0..255): premultiplied
// x * a + y * (255 - a), per channel, x split into its channel pairs once.
// The division by 255 rounds exactly, so coverage 0 leaves y and 255 gives
// x: no branch is needed, and none is taken (coverage changes from pixel to
// pixel too irregularly to predict).
class TOpaqueBlend {
 public:
  explicit TOpaqueBlend(std::uint32_t x) : rb_(x & 0xFF00FF), ag_((x >> 8) & 0xFF00FF) {}
  std::uint32_t operator()(std::uint32_t y, std::uint32_t a) const {
    const std::uint32_t b = 255 - a;
    std::uint32_t t = rb_ * a + (y & 0xFF00FF) * b;
    t = ((t + ((t >> 8) & 0xFF00FF) + 0x800080) >> 8) & 0xFF00FF;
    std::uint32_t u = ag_ * a + ((y >> 8) & 0xFF00FF) * b;
    u = (u + ((u >> 8) & 0xFF00FF) + 0x800080) & 0xFF00FF00;
    return u | t;
  }

 private:
  std::uint32_t rb_, ag_;
};

// The n pixels blended with an opaque colour by their coverage four at a
// time, as TOpaqueBlend blends each (per channel, (t + (t >> 8) + 128) >> 8
// of t = x a + y (255 - a), which fits 16 bits); returns how many it
// blended, all but fewer than four.
int BlendFour(std::uint32_t* pixels, const std::uint8_t* cover, int n, std::uint32_t color) {
  int px = 0;
#if defined(__SSE2__)
  const __m128i zero = _mm_setzero_si128();
  const __m128i full = _mm_set1_epi16(255), half = _mm_set1_epi16(128);
  const __m128i x = _mm_unpacklo_epi8(_mm_set1_epi32(static_cast<int>(color)), zero);
  const auto blend = [&](__m128i y, __m128i a) {
    const __m128i t = _mm_add_epi16(_mm_mullo_epi16(x, a), _mm_mullo_epi16(y, _mm_sub_epi16(full, a)));
    return _mm_srli_epi16(_mm_add_epi16(_mm_add_epi16(t, _mm_srli_epi16(t, 8)), half), 8);
  };
  for (; px + 4 <= n; px += 4) {
    std::int32_t four;
    std::memcpy(&four, cover + px, sizeof four);
    __m128i a = _mm_cvtsi32_si128(four);
    a = _mm_unpacklo_epi8(a, a);
    a = _mm_unpacklo_epi16(a, a);  // each coverage in the four bytes of its pixel
    const __m128i y = _mm_loadu_si128(reinterpret_cast<const __m128i*>(pixels + px));
    const __m128i lo = blend(_mm_unpacklo_epi8(y, zero), _mm_unpacklo_epi8(a, zero));
    const __m128i hi = blend(_mm_unpackhi_epi8(y, zero), _mm_unpackhi_epi8(a, zero));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(pixels + px), _mm_packus_epi16(lo, hi));
  }
#else
  (void)pixels;
  (void)cover;
  (void)n;
  (void)color;
#endif
  return px;
}

// The code point at text[i] (a surrogate pair taken whole), i moved past it.
char32_t NextCodePoint(std::u16string_view text, std::size_t& i) {
  char32_t cp = text[i++];
  if (QChar::isHighSurrogate(cp) && i < text.size() && QChar::isLowSurrogate(text[i])) {
    cp = QChar::surrogateToUcs4(static_cast<char16_t>(cp), text[i++]);
  }
  return cp;
}

std::u32string CodePoints(std::u16string_view text) {
  std::u32string points;
  for (std::size_t i = 0; i < text.size();) points += NextCodePoint(text, i);
  return points;
}

// std::llround of a value well within range, without a library call per
// line: halves round away from zero.
std::int64_t RoundHalfAway(double x) {
  auto i = static_cast<std::int64_t>(x);
  const double rest = x - static_cast<double>(i);  // exact
  if (rest >= 0.5) {
    ++i;
  } else if (rest <= -0.5) {
    --i;
  }
  return i;
}

constexpr double kOne = 4294967296.0;  // 2^32, the fraction of the walks' fixed point
// Steps of a walk below which it is not narrowed to a band's rows.
constexpr int kShortWalk = 64;

// Narrows [from, to] to the steps u of a walk, v = v0 + (u - u0) * step in
// 32.32 fixed point, whose v lies over the rows [top, top + count) with a
// pixel to spare: a walk along x across a band of rows stops short of the
// columns where it runs above or below them.
void WalkWithin(std::int64_t v0, int u0, std::int64_t step, int top, int count, int& from, int& to) {
  const double lo = (top - 2) * kOne - static_cast<double>(v0), hi = (top + count + 1) * kOne - static_cast<double>(v0);
  if (step == 0) {
    if (lo > 0 || hi < 0) to = from - 1;
    return;
  }
  double a = lo / static_cast<double>(step), b = hi / static_cast<double>(step);
  if (a > b) std::swap(a, b);
  constexpr double kFar = 1 << 30;
  from = std::max(from, u0 + static_cast<int>(std::clamp(std::floor(a) - 1, -kFar, kFar)));
  to = std::min(to, u0 + static_cast<int>(std::clamp(std::ceil(b) + 1, -kFar, kFar)));
}

// The raster as a walk along a line's major axis u sees it: pixel (u, v)
// lies at bits + (u - majorTop) * majorStep + (v - minorTop) * minorStep,
// the raster holding the device's rows from rasterTop on.
struct TWalkFrame {
  TWalkFrame(bool alongY, uchar* raster, qsizetype stride, int width, int height, int rasterTop, int pictureHeight)
      : steep(alongY),
        bits(raster),
        majorLimit(alongY ? pictureHeight : width),
        majorTop(alongY ? rasterTop : 0),
        minorTop(alongY ? 0 : rasterTop),
        majorEnd(alongY ? rasterTop + height : width),
        minorCount(alongY ? width : height),
        majorStep(alongY ? stride : 4),
        minorStep(alongY ? 4 : stride) {}

  // The part of the walk from u = start to end over the raster's rows, v
  // advanced to it as the walk over the whole device advances it.
  bool Within(int start, int end, std::int64_t& v, std::int64_t step, int& from, int& to) const {
    from = std::max(start, majorTop);
    to = std::min(end, majorEnd - 1);
    // Every pixel is checked against the rows anyway: a short walk is not
    // worth narrowing.
    if (!steep && to - from > kShortWalk) WalkWithin(v, start, step, minorTop, minorCount, from, to);
    if (from <= to) v += (from - start) * step;
    return from <= to;
  }

  // Without antialiasing: the pixel nearest the line at every step.
  void Aliased(int from, int to, std::int64_t v, std::int64_t step, std::uint32_t color) const {
    uchar* line = bits + (from - majorTop) * majorStep;
    for (int u = from; u <= to; ++u, v += step, line += majorStep) {
      const int r = static_cast<int>((v + (std::int64_t{1} << 31)) >> 32) - minorTop;
      if (static_cast<unsigned>(r) < static_cast<unsigned>(minorCount)) {
        *reinterpret_cast<std::uint32_t*>(line + r * minorStep) = color;
      }
    }
  }

  // The same pixels as Aliased, covered in map instead; true when one was
  // open.
  bool Cover(int from, int to, std::int64_t v, std::int64_t step, TCoverMap& map) const {
    bool opened = false;
    for (int u = from; u <= to; ++u, v += step) {
      const int r = static_cast<int>((v + (std::int64_t{1} << 31)) >> 32) - minorTop;
      if (static_cast<unsigned>(r) < static_cast<unsigned>(minorCount)) {
        opened |= steep ? map.Cover(r, u - majorTop) : map.Cover(u, r);
      }
    }
    return opened;
  }

  bool steep;
  uchar* bits;
  int majorLimit, majorTop, minorTop, majorEnd, minorCount;
  qsizetype majorStep, minorStep;
};

}  // namespace

TQtCanvas::TQtCanvas(QPainter* painter, bool antialias, TPictureBand band)
    : p_(painter), antialias_(antialias), glyphs_(SharedGlyphCache()) {
  InstallJapaneseFontSubstitutions();
  p_->setRenderHint(QPainter::Antialiasing, antialias_);
  glyphPath_.setFillRule(Qt::WindingFill);
  barPath_.setFillRule(Qt::WindingFill);
  QPaintDevice* dev = p_->device();
  if (dev != nullptr && dev->devType() == QInternal::Image && p_->worldTransform().isIdentity() &&
      !p_->hasClipping() && p_->compositionMode() == QPainter::CompositionMode_SourceOver) {
    QImage* image = static_cast<QImage*>(dev);
    const QImage::Format f = image->format();
    if (f == QImage::Format_ARGB32_Premultiplied || f == QImage::Format_RGB32) {
      // QPainter::begin made the image's data its own: this does not detach.
      raster_ = image->bits();
      rasterStride_ = image->bytesPerLine();
      rasterWidth_ = image->width();
      rasterHeight_ = image->height();
    }
  }
  pictureHeight_ = rasterHeight_;
  band_ = band;
  if (band.rows > 0 && raster_ != nullptr) {
    rasterTop_ = std::clamp(band.top, 0, rasterHeight_);
    rasterHeight_ = std::clamp(band.rows, 0, rasterHeight_ - rasterTop_);
    raster_ += rasterTop_ * rasterStride_;
  }
}

TQtCanvas::~TQtCanvas() { Flush(); }

void TQtCanvas::Flush() {
  FlushLines();
  FlushGlyphs();
}

bool TQtCanvas::BeginShowPass() {
  if (raster_ == nullptr || antialias_) return false;
  Flush();
  cover_.Begin(rasterWidth_, rasterHeight_);
  showPass_ = true;
  shown_ = false;
  return true;
}

bool TQtCanvas::Shows() {
  const bool shown = shown_;
  shown_ = false;
  return shown;
}

void TQtCanvas::EndShowPass() {
  showPass_ = false;
  cover_ = TCoverMap();
}

bool TQtCanvas::Covered(double x0, double y0, double x1, double y1) const {
  return showPass_ && cover_.Covered(x0, y0 - rasterTop_, x1, y1 - rasterTop_);
}

bool TQtCanvas::HiddenStroke(const TStroke& s, double x1, double y1, double x2, double y2) const {
  const double reach = s.thickness / 2 + 1;
  return showPass_ && Covered(std::min(x1, x2) - reach, std::min(y1, y2) - reach, std::max(x1, x2) + reach,
                              std::max(y1, y2) + reach);
}

bool TQtCanvas::ShownAnyway() {
  if (showPass_) shown_ = true;
  return showPass_;
}

void TQtCanvas::UseStroke(const TStroke& s) {
  if (strokeSet_ && painterStroke_ == s) return;
  QPen pen(QColor::fromRgba(s.color));
  pen.setWidthF(s.thickness);
  pen.setStyle(PenStyle(s.dash));
  pen.setCapStyle(CapStyle(s.cap));
  pen.setJoinStyle(JoinStyle(s.join));
  p_->setPen(pen);
  p_->setBrush(Qt::NoBrush);
  strokeSet_ = true;
  painterStroke_ = s;
  fillSet_ = false;
}

void TQtCanvas::UseFill(std::uint32_t color) {
  if (fillSet_ && painterFill_ == color) return;
  p_->setPen(Qt::NoPen);
  p_->setBrush(QColor::fromRgba(color));
  fillSet_ = true;
  painterFill_ = color;
  strokeSet_ = false;
}

void TQtCanvas::Clear(std::uint32_t color) {
  Flush();
  p_->save();
  p_->setWorldTransform(QTransform());
  p_->setCompositionMode(QPainter::CompositionMode_Source);
  const QPaintDevice* dev = p_->device();
  const QRectF rows = band_.rows > 0 ? QRectF(0, band_.top, dev->width(), band_.rows)
                                     : QRectF(0, 0, dev->width(), dev->height());
  p_->fillRect(rows, QColor::fromRgba(color));
  p_->restore();
}

// ---------------------------------------------------------------------------
// Lines: held back while the stroke stays the same. On a raster, dots and
// thin solid lines are drawn at once instead; what is held back in another
// colour is drawn first (within one colour the order cannot show).

bool TQtCanvas::Direct(const TStroke& s) const {
  return raster_ != nullptr && Opaque(s.color) && s.thickness <= 1 && s.dash == TDash::Solid;
}

void TQtCanvas::PrepareDirect(std::uint32_t color) {
  if (held_ != Held::None && heldColor_ != color) Flush();
}

bool TQtCanvas::DirectWide(const TStroke& s) const {
  return raster_ != nullptr && !antialias_ && Opaque(s.color) && s.thickness > 1 && s.dash == TDash::Solid &&
         s.cap == TLineCap::Round;
}

template <class Shape>
void TQtCanvas::FillSpans(const Shape& shape, std::uint32_t color) {
  int first, last;
  shape.Rows(first, last);
  first = std::max(first, rasterTop_);
  last = std::min(last, rasterTop_ + rasterHeight_ - 1);
  // The spans of a chunk of rows are found first and their first pixels
  // fetched for writing: the rows lie a stride apart, and a write to a row
  // not in the cache would otherwise wait for the one before it.
  constexpr int kChunk = 32;
  int lefts[kChunk], rights[kChunk];
  for (int top = first; top <= last; top += kChunk) {
    const int count = std::min(kChunk, last - top + 1);
    for (int k = 0; k < count; ++k) {
      int left, right;
      if (!shape.Span(top + k, left, right)) {
        lefts[k] = 1;
        rights[k] = 0;
        continue;
      }
      lefts[k] = std::max(left, 0);
      rights[k] = std::min(right, rasterWidth_ - 1);
      if (!showPass_ && lefts[k] <= rights[k]) {
        __builtin_prefetch(raster_ + (top + k - rasterTop_) * rasterStride_ + lefts[k] * 4, 1);
      }
    }
    for (int k = 0; k < count; ++k) {
      if (showPass_) {
        for (int x = lefts[k]; x <= rights[k]; ++x) CoverPixel(x, top + k - rasterTop_);
        continue;
      }
      auto* pixels = reinterpret_cast<std::uint32_t*>(raster_ + (top + k - rasterTop_) * rasterStride_);
      for (int x = lefts[k]; x <= rights[k]; ++x) pixels[x] = color;
    }
  }
}

// A one-pixel line: Wu's antialiased line, or the nearest pixels without
// antialiasing. Pixel (i, j) covers [i, i + 1) x [j, j + 1). The line is
// walked along its major axis u; v, the minor coordinate, advances in 32.32
// fixed point, and its fraction gives the coverage of the two pixels it
// straddles.
void TQtCanvas::RasterLine(double x1, double y1, double x2, double y2, std::uint32_t color, bool capped) {
  if (showPass_ && Covered(std::min(x1, x2) - 1, std::min(y1, y2) - 1, std::max(x1, x2) + 1, std::max(y1, y2) + 1)) {
    return;
  }
  // Round caps of a one-pixel pen reach half a pixel beyond the ends.
  const double len = std::sqrt((x2 - x1) * (x2 - x1) + (y2 - y1) * (y2 - y1));
  if (len > 0 && capped) {
    const double ex = (x2 - x1) / len * 0.5, ey = (y2 - y1) / len * 0.5;
    x1 -= ex;
    y1 -= ey;
    x2 += ex;
    y2 += ey;
  }
  // Only the part over the device (with a pixel of margin) is walked, and
  // the same way whichever band of it the raster holds.
  const double lo[2] = {-1, -1}, hi[2] = {rasterWidth_ + 1.0, pictureHeight_ + 1.0};
  const double d[2] = {x2 - x1, y2 - y1}, p0[2] = {x1, y1};
  double t0 = 0, t1 = 1;
  // A line strictly within needs no cut: t0 and t1 would stay 0 and 1.
  const bool within =
      x1 > lo[0] && x1 < hi[0] && x2 > lo[0] && x2 < hi[0] && y1 > lo[1] && y1 < hi[1] && y2 > lo[1] && y2 < hi[1];
  for (int k = 0; k < 2 && !within; ++k) {
    if (d[k] == 0) {
      if (p0[k] < lo[k] || p0[k] > hi[k]) return;
      continue;
    }
    double a = (lo[k] - p0[k]) / d[k], b = (hi[k] - p0[k]) / d[k];
    if (a > b) std::swap(a, b);
    t0 = std::max(t0, a);
    t1 = std::min(t1, b);
  }
  if (t0 > t1) return;
  double ax = x1 + t0 * d[0] - 0.5, ay = y1 + t0 * d[1] - 0.5;
  double bx = x1 + t1 * d[0] - 0.5, by = y1 + t1 * d[1] - 0.5;
  const bool steep = std::fabs(by - ay) > std::fabs(bx - ax);
  if (steep) {
    std::swap(ax, ay);
    std::swap(bx, by);
  }
  if (ax > bx) {
    std::swap(ax, bx);
    std::swap(ay, by);
  }
  const TWalkFrame walk(steep, raster_, rasterStride_, rasterWidth_, rasterHeight_, rasterTop_, pictureHeight_);
  const TOpaqueBlend blend(color);
  // Pixel v of the column (or row) of the walk that starts at line.
  auto plot = [&](uchar* line, int v, std::uint32_t coverage) {
    const int r = v - walk.minorTop;
    if (static_cast<unsigned>(r) >= static_cast<unsigned>(walk.minorCount)) return;
    std::uint32_t& p = *reinterpret_cast<std::uint32_t*>(line + r * walk.minorStep);
    p = blend(p, coverage);
  };
  const double dx = bx - ax;
  const double gradient = dx < 1e-12 ? 0 : (by - ay) / dx;
  const auto u0 = static_cast<int>(RoundHalfAway(ax));
  const auto u1 = static_cast<int>(RoundHalfAway(bx));
  const int first = std::max(u0, 0);
  const int last = std::min(u1, walk.majorLimit - 1);
  if (first > last) return;
  std::int64_t v = RoundHalfAway((ay + gradient * (first - ax)) * kOne);
  const std::int64_t step = RoundHalfAway(gradient * kOne);
  int from, to;
  if (!antialias_) {
    // Without caps the pixel of the end is the next line's.
    const int end = capped ? last : std::min(static_cast<int>(std::ceil(bx)) - 1, walk.majorLimit - 1);
    const int start = capped ? first : std::max(static_cast<int>(std::ceil(ax)), 0);
    v = RoundHalfAway((ay + gradient * (start - ax)) * kOne);
    if (!walk.Within(start, end, v, step, from, to)) return;
    if (showPass_) {
      if (walk.Cover(from, to, v, step, cover_)) shown_ = true;
    } else {
      walk.Aliased(from, to, v, step, color);
    }
    return;
  }
  if (!walk.Within(first, last, v, step, from, to)) return;
  uchar* line = raster_ + (from - walk.majorTop) * walk.majorStep;
  for (int u = from; u <= to; ++u, v += step, line += walk.majorStep) {
    const int iv = static_cast<int>(v >> 32);
    // The fraction of v in 1/65536 is the coverage of pixel iv + 1 (out of
    // 255 after scaling); pixel iv gets the rest.
    const auto f = static_cast<std::uint32_t>((v >> 16) & 0xFFFF);
    auto next = static_cast<std::uint32_t>((f * 255 + 32768) >> 16);
    auto here = 255 - next;
    if (u == u0 || u == u1) {
      // The two end pixels are covered in part, by how far the line
      // reaches into them.
      double gap = 1;
      if (u == u0) gap = std::min(gap, u0 + 0.5 - ax);
      if (u == u1) gap = std::min(gap, bx - (u1 - 0.5));
      if (u0 == u1) gap = bx - ax;
      gap = std::clamp(gap, 0.0, 1.0);
      here = static_cast<std::uint32_t>(here * gap + 0.5);
      next = static_cast<std::uint32_t>(next * gap + 0.5);
    }
    plot(line, iv, here);
    plot(line, iv + 1, next);
  }
}

// The dashes of one line in one walk along it: the slope and the step of
// the walk are taken once, and each dash walks its own stretch.
void TQtCanvas::RasterDashes(std::span<const TSegment> dashes, std::uint32_t color, bool capped) {
  // Far beyond any device, yet within the walk's fixed point.
  constexpr double kNear = 1 << 20;
  const auto near = [&](const TSegment& d) {
    return std::fabs(d.x1) < kNear && std::fabs(d.y1) < kNear && std::fabs(d.x2) < kNear && std::fabs(d.y2) < kNear;
  };
  double ax = dashes.front().x1 - 0.5, ay = dashes.front().y1 - 0.5;
  double bx = dashes.back().x2 - 0.5, by = dashes.back().y2 - 0.5;
  if (showPass_ && Covered(std::min(ax, bx) - 1, std::min(ay, by) - 1, std::max(ax, bx) + 2, std::max(ay, by) + 2)) {
    return;
  }
  const bool steep = std::fabs(by - ay) > std::fabs(bx - ax);
  if (steep) {
    std::swap(ax, ay);
    std::swap(bx, by);
  }
  const double run = bx - ax, rise = by - ay;
  if (antialias_ || !near(dashes.front()) || !near(dashes.back()) || !(std::fabs(run) >= 1e-12)) {
    for (const TSegment& d : dashes) {
      if (Finite(d.x1, d.y1, d.x2, d.y2)) RasterLine(d.x1, d.y1, d.x2, d.y2, color, capped);
    }
    return;
  }
  const double gradient = rise / run;
  // Round caps reach half a pixel beyond the ends, along the line.
  const double cap = capped ? 0.5 * std::fabs(run) / std::sqrt(run * run + rise * rise) : 0;
  const TWalkFrame walk(steep, raster_, rasterStride_, rasterWidth_, rasterHeight_, rasterTop_, pictureHeight_);
  const std::int64_t step = RoundHalfAway(gradient * kOne);
  // The stretch of the line over the raster's rows, for all its dashes.
  int first = walk.majorTop, last = walk.majorEnd - 1;
  if (!steep)
    WalkWithin(RoundHalfAway((ay - gradient * ax) * kOne), 0, step, walk.minorTop, walk.minorCount, first, last);
  for (const TSegment& d : dashes) {
    if (!near(d)) continue;
    double lo = (steep ? d.y1 : d.x1) - 0.5, hi = (steep ? d.y2 : d.x2) - 0.5;
    if (lo > hi) std::swap(lo, hi);
    lo -= cap;
    hi += cap;
    // As RasterLine: capped ends take their nearest pixels, others end
    // before the pixel of their end.
    const int start = std::max(static_cast<int>(capped ? RoundHalfAway(lo) : std::ceil(lo)), std::max(first, 0));
    const int end =
        std::min(static_cast<int>(capped ? RoundHalfAway(hi) : std::ceil(hi) - 1), std::min(last, walk.majorLimit - 1));
    if (start > end) continue;
    const std::int64_t v = RoundHalfAway((ay + gradient * (start - ax)) * kOne);
    if (!showPass_) {
      walk.Aliased(start, end, v, step, color);
    } else if (walk.Cover(start, end, v, step, cover_)) {
      shown_ = true;
    }
  }
}

void TQtCanvas::HoldLines(const TStroke& s) {
  if (held_ == Held::Glyphs || (held_ == Held::Lines && !(lineStroke_ == s))) Flush();
  held_ = Held::Lines;
  heldColor_ = s.color;
  lineStroke_ = s;
}

void TQtCanvas::AddRun(std::span<const QPointF> pts) {
  if (!linePts_.empty() && linePts_.back() == pts.front()) {
    linePts_.insert(linePts_.end(), pts.begin() + 1, pts.end());
  } else {
    runStarts_.push_back(linePts_.size());
    linePts_.insert(linePts_.end(), pts.begin(), pts.end());
  }
}

void TQtCanvas::DrawLine(const TStroke& s, double x1, double y1, double x2, double y2) {
  if (!Finite(x1, y1, x2, y2)) return;
  if (Direct(s)) {
    PrepareDirect(s.color);
    if (y1 == y2 && x2 == x1 + 1) {
      // A dot: the pixel its one-pixel stroke covers most.
      const double px = std::floor(x1 + 0.5), py = std::floor(y1) - rasterTop_;
      if (px >= 0 && py >= 0 && px < rasterWidth_ && py < rasterHeight_) {
        if (showPass_) {
          CoverPixel(static_cast<int>(px), static_cast<int>(py));
        } else {
          reinterpret_cast<std::uint32_t*>(raster_ + static_cast<int>(py) * rasterStride_)[static_cast<int>(px)] =
              s.color;
        }
      }
    } else {
      RasterLine(x1, y1, x2, y2, s.color, s.cap != TLineCap::Flat);
    }
    return;
  }
  if (DirectWide(s)) {
    PrepareDirect(s.color);
    if (!HiddenStroke(s, x1, y1, x2, y2)) FillSpans(TCapsuleSpans(x1, y1, x2, y2, s.thickness), s.color);
    return;
  }
  if (ShownAnyway()) return;
  HoldLines(s);
  const QPointF pts[2] = {QPointF(x1, y1), QPointF(x2, y2)};
  AddRun(pts);
}

void TQtCanvas::DrawDashes(const TStroke& s, std::span<const TSegment> segments) {
  if (segments.empty()) return;
  if (Direct(s)) {
    PrepareDirect(s.color);
    RasterDashes(segments, s.color, s.cap != TLineCap::Flat);
    return;
  }
  if (DirectWide(s)) {
    PrepareDirect(s.color);
    for (const TSegment& g : segments) {
      if (Finite(g.x1, g.y1, g.x2, g.y2) && !HiddenStroke(s, g.x1, g.y1, g.x2, g.y2)) {
        FillSpans(TCapsuleSpans(g.x1, g.y1, g.x2, g.y2, s.thickness), s.color);
      }
    }
    return;
  }
  for (const TSegment& g : segments) DrawLine(s, g.x1, g.y1, g.x2, g.y2);
}

void TQtCanvas::DrawPolyline(const TStroke& s, std::span<const TPolyPt> pts) {
  if (pts.size() < 2 || !Finite(pts)) return;
  if (Direct(s)) {
    PrepareDirect(s.color);
    for (std::size_t i = 1; i < pts.size(); ++i) {
      RasterLine(pts[i - 1].x, pts[i - 1].y, pts[i].x, pts[i].y, s.color, s.cap != TLineCap::Flat);
    }
    return;
  }
  if (DirectWide(s)) {
    PrepareDirect(s.color);
    // Each segment with round ends, which also round the corners; a mitred
    // corner adds its miter on the outer side.
    bool arrived = false;
    double ax = 0, ay = 0;
    for (std::size_t i = 1; i < pts.size(); ++i) {
      const double x1 = pts[i - 1].x, y1 = pts[i - 1].y, x2 = pts[i].x, y2 = pts[i].y;
      if (!HiddenStroke(s, x1, y1, x2, y2)) FillSpans(TCapsuleSpans(x1, y1, x2, y2, s.thickness, i > 1), s.color);
      const double length = std::sqrt((x2 - x1) * (x2 - x1) + (y2 - y1) * (y2 - y1));
      if (!(length > 0)) continue;
      const double bx = (x2 - x1) / length, by = (y2 - y1) / length;
      TPolygonSpans miter;
      if (arrived && s.join == TLineJoin::Miter && MiterSpans(x1, y1, ax, ay, bx, by, s.thickness, miter)) {
        FillSpans(miter, s.color);
      }
      arrived = true;
      ax = bx;
      ay = by;
    }
    return;
  }
  if (ShownAnyway()) return;
  HoldLines(s);
  scratch_.clear();
  for (const TPolyPt& p : pts) scratch_.emplace_back(p.x, p.y);
  AddRun(scratch_);
}

void TQtCanvas::FlushLines() {
  if (held_ != Held::Lines) return;
  UseStroke(lineStroke_);
  segments_.clear();
  for (std::size_t i = 0; i < runStarts_.size(); ++i) {
    const std::size_t start = runStarts_[i];
    const std::size_t end = i + 1 < runStarts_.size() ? runStarts_[i + 1] : linePts_.size();
    if (end - start == 2) {
      segments_.emplace_back(linePts_[start], linePts_[start + 1]);
    } else {
      p_->drawPolyline(&linePts_[start], static_cast<int>(end - start));
    }
  }
  if (!segments_.empty()) p_->drawLines(segments_.data(), static_cast<int>(segments_.size()));
  linePts_.clear();
  runStarts_.clear();
  held_ = Held::None;
}

// ---------------------------------------------------------------------------
// Shapes drawn at once

void TQtCanvas::DrawRect(const TStroke& s, double x1, double y1, double x2, double y2, double rx, double ry) {
  if (!Finite(x1, y1, x2, y2)) return;
  if (ShownAnyway()) return;
  Flush();
  UseStroke(s);
  const QRectF r = QRectF(QPointF(x1, y1), QPointF(x2, y2)).normalized();
  if (rx > 0 || ry > 0) {
    p_->drawRoundedRect(r, rx, ry);
  } else {
    p_->drawRect(r);
  }
}

void TQtCanvas::DrawEllipse(const TStroke& s, double x1, double y1, double x2, double y2) {
  if (!Finite(x1, y1, x2, y2)) return;
  if (ShownAnyway()) return;
  Flush();
  UseStroke(s);
  p_->drawEllipse(QRectF(QPointF(x1, y1), QPointF(x2, y2)).normalized());
}

void TQtCanvas::DrawArc(const TStroke& s, double cx, double cy, double rx, double ry, double startDeg,
                        double sweepDeg) {
  if (!Finite(cx, cy, rx, ry) || !std::isfinite(startDeg) || !std::isfinite(sweepDeg)) return;
  if (ShownAnyway()) return;
  Flush();
  UseStroke(s);
  // Qt's angles run counter-clockwise on the device.
  const QRectF r(cx - rx, cy - ry, 2 * rx, 2 * ry);
  QPainterPath path;
  path.arcMoveTo(r, -startDeg);
  path.arcTo(r, -startDeg, -sweepDeg);
  p_->drawPath(path);
}

void TQtCanvas::DrawPolygon(const TStroke& s, std::span<const TPolyPt> pts) {
  if (pts.size() < 2 || !Finite(pts)) return;
  if (ShownAnyway()) return;
  Flush();
  UseStroke(s);
  scratch_.clear();
  for (const TPolyPt& p : pts) scratch_.emplace_back(p.x, p.y);
  p_->drawPolygon(scratch_.data(), static_cast<int>(scratch_.size()));
}

void TQtCanvas::FillPolygon(std::uint32_t color, std::span<const TPolyPt> pts) {
  if (pts.size() < 3 || !Finite(pts)) return;
  if (ShownAnyway()) return;
  Flush();
  UseFill(color);
  scratch_.clear();
  for (const TPolyPt& p : pts) scratch_.emplace_back(p.x, p.y);
  // Solids fill whole pixels: the pieces of one solid (a hatch, a shape cut
  // into triangles) then meet without a light seam, which smoothed edges
  // would leave where two of them share a side.
  p_->setRenderHint(QPainter::Antialiasing, false);
  p_->drawPolygon(scratch_.data(), static_cast<int>(scratch_.size()), Qt::OddEvenFill);
  p_->setRenderHint(QPainter::Antialiasing, antialias_);
}

// ---------------------------------------------------------------------------
// Text

void TQtCanvas::HoldGlyphs(std::uint32_t color, bool mirrored) {
  if (held_ == Held::Lines) FlushLines();
  if (held_ == Held::Glyphs && (heldColor_ != color || glyphMirrored_ != mirrored)) FlushGlyphs();
  held_ = Held::Glyphs;
  heldColor_ = color;
  glyphMirrored_ = mirrored;
}

void TQtCanvas::AddGlyph(const TGlyphOutline& glyph, double x, double baseline, double size, double shift,
                         const TAffine& m) {
  const QPainterPath& path = glyph.path;
  const int n = path.elementCount();
  auto at = [&](const QPainterPath::Element& e) { return Map(m, x + shift + e.x * size, baseline + e.y * size); };
  for (int i = 0; i < n; ++i) {
    const QPainterPath::Element& e = path.elementAt(i);
    switch (e.type) {
      case QPainterPath::MoveToElement:
        glyphPath_.moveTo(at(e));
        break;
      case QPainterPath::LineToElement:
        glyphPath_.lineTo(at(e));
        break;
      case QPainterPath::CurveToElement:
        if (i + 2 < n) {
          glyphPath_.cubicTo(at(e), at(path.elementAt(i + 1)), at(path.elementAt(i + 2)));
          i += 2;
        }
        break;
      default:
        break;
    }
  }
}

void TQtCanvas::AddBar(double x, double y, double width, double height, const TAffine& m) {
  barPath_.moveTo(Map(m, x, y));
  barPath_.lineTo(Map(m, x + width, y));
  barPath_.lineTo(Map(m, x + width, y + height));
  barPath_.lineTo(Map(m, x, y + height));
  barPath_.closeSubpath();
}

// Blends the coverage of a character, its origin at device point (x, y)
// snapped to the pixel grid, in an opaque colour.
void TQtCanvas::BlendMask(const TGlyphMask& mask, double x, double y, std::uint32_t color) {
  const int left = static_cast<int>(std::lround(x)) - mask.origin.x();
  const int top = static_cast<int>(std::lround(y)) - mask.origin.y() - rasterTop_;
  const TOpaqueBlend blend(color);
  const std::uint8_t* cover = mask.cover;  // of the run, when it is not full
  for (int i = 0; i < mask.runCount; ++i) {
    const TGlyphMask::TRun& run = mask.runs[i];
    const std::uint8_t* runCover = cover;
    if (!run.full) cover += run.length;
    const int row = top + run.y;
    if (row < 0 || row >= rasterHeight_) continue;
    const int start = left + run.x;
    const int from = std::max(start, 0), to = std::min(start + run.length, rasterWidth_);
    if (from >= to) continue;
    auto* pixels = reinterpret_cast<std::uint32_t*>(raster_ + row * rasterStride_);
    if (run.full) {
      std::fill(pixels + from, pixels + to, color);
      continue;
    }
    runCover += from - start;
    const int n = to - from;
    for (int k = BlendFour(pixels + from, runCover, n, color); k < n; ++k) {
      pixels[from + k] = blend(pixels[from + k], runCover[k]);
    }
  }
}

// The pixels BlendMask would set: a full run covers them, any other is
// blended over what lies below and only looks whether they are open.
void TQtCanvas::CoverMask(const TGlyphMask& mask, double x, double y) {
  const int left = static_cast<int>(std::lround(x)) - mask.origin.x();
  const int top = static_cast<int>(std::lround(y)) - mask.origin.y() - rasterTop_;
  if (cover_.Covered(left, top, left + mask.width, top + mask.height)) return;
  for (int i = 0; i < mask.runCount; ++i) {
    const TGlyphMask::TRun& run = mask.runs[i];
    const int row = top + run.y;
    if (row < 0 || row >= rasterHeight_) continue;
    const int start = left + run.x;
    const int from = std::max(start, 0), to = std::min(start + run.length, rasterWidth_);
    for (int k = from; k < to; ++k) {
      if (run.full) {
        CoverPixel(k, row);
      } else {
        SeePixel(k, row);
      }
    }
  }
}

void TQtCanvas::FillText(std::uint32_t color, const TFontSpec& font, std::u16string_view text, const TRectD& box,
                         const TAffine& m) {
  const double size = font.size;
  if (text.empty() || !(size > 0) || !std::isfinite(size) || !Finite(box.left, box.top, 0, 0) || !Finite(m)) {
    return;
  }
  if (textAsText_) {
    if (ShownAnyway()) return;
    Flush();
    {
      std::lock_guard lock(glyphs_.Mutex());
      DrawTextAsText(*p_, glyphs_.Face(font.family, font.style & 3), color, font, text, box, m);
    }
    strokeSet_ = fillSet_ = false;
    return;
  }
  HoldGlyphs(color, m.m11 * m.m22 - m.m12 * m.m21 < 0);

  std::unique_lock lock(glyphs_.Mutex());
  const int style = font.style & 3;
  if (face_ == nullptr || faceGeneration_ != glyphs_.Generation() || faceStyle_ != style ||
      faceFamily_ != font.family) {
    face_ = &glyphs_.Face(font.family, style);
    faceFamily_ = font.family;
    faceStyle_ = style;
    faceGeneration_ = glyphs_.Generation();
  }
  TFontFace& face = *face_;
  // Small characters on a raster come from coverage masks, keyed by the map
  // from em units to pixels in quarter pixels (the outline moves by at most
  // an eighth of a pixel): a drawing uses few sizes and angles, so masks are
  // reused across its texts, and even a mask made for one character costs
  // less than filling its outline with QPainter.
  const double l11 = m.m11 * size, l12 = m.m12 * size, l21 = m.m21 * size, l22 = m.m22 * size;
  const bool useMask = raster_ != nullptr && Opaque(color) &&
                       std::max({std::fabs(l11), std::fabs(l12), std::fabs(l21), std::fabs(l22)}) <= kMaxMaskPixels;
  double x = box.left;
  const double baseline = box.top + face.ascent * size;
  if (useMask) {
    TGlyphMaskKey key;
    key.style = font.style & 12;
    key.l11 = static_cast<int>(std::lround(l11 * 4));
    key.l12 = static_cast<int>(std::lround(l12 * 4));
    key.l21 = static_cast<int>(std::lround(l21 * 4));
    key.l22 = static_cast<int>(std::lround(l22 * 4));
    // The text's masks are looked up under the mutex, and those missing made
    // and all blended after it: the threads of the other bands wait only
    // for the lookups.
    const std::shared_ptr<const void> hold = glyphs_.HoldMasks();
    placed_.clear();
    std::size_t missing = 0;
    for (std::size_t i = 0; i < text.size();) {
      key.ch = NextCodePoint(text, i);
      const QPointF at = Map(m, x, baseline);
      if (const TGlyphMask* mask = glyphs_.FindMask(face, key)) {
        placed_.push_back({*mask, at, 0});
        x += mask->advance * size;
        continue;
      }
      if (missing == 0) glyphs_.LoadGlyphs(face, CodePoints(text));
      // A character the text repeats is made once.
      std::size_t made = 0;
      while (made < missing && !(missing_[made].key == key)) ++made;
      if (made == missing) {
        if (missing == missing_.size()) missing_.emplace_back();
        missing_[missing].key = key;
        missing_[missing].source = glyphs_.MaskSource(face, key.ch);
        ++missing;
      }
      placed_.push_back({TGlyphMask{}, at, made + 1});
      x += missing_[made].source.advance * size;
    }
    if (missing > 0) {
      lock.unlock();
      for (std::size_t k = 0; k < missing; ++k) {
        TMissingMask& miss = missing_[k];
        TGlyphCache::MakeMask(miss.source, miss.key, maskRaster_, maskBox_, miss.made);
      }
      lock.lock();
      // Kept for later texts, unless the cache has started again meanwhile.
      if (faceGeneration_ == glyphs_.Generation()) {
        for (std::size_t k = 0; k < missing; ++k) glyphs_.StoreMask(face, missing_[k].key, missing_[k].made);
      }
      for (TPlacedMask& p : placed_) {
        if (p.made > 0) p.mask = missing_[p.made - 1].made.Mask();
      }
    }
    lock.unlock();
    for (const TPlacedMask& p : placed_) {
      if (showPass_) {
        CoverMask(p.mask, p.at.x(), p.at.y());
      } else {
        BlendMask(p.mask, p.at.x(), p.at.y(), color);
      }
    }
    return;
  }
  if (ShownAnyway()) return;
  glyphs_.LoadGlyphs(face, CodePoints(text));
  for (std::size_t i = 0; i < text.size();) {
    const TGlyphOutline& glyph = glyphs_.Glyph(face, NextCodePoint(text, i));
    AddGlyph(glyph, x, baseline, size, 0, m);
    if (face.syntheticBold) AddGlyph(glyph, x, baseline, size, kSyntheticBoldShift * size, m);
    const double advance = glyph.advance * size;
    const double bar = std::max(face.lineWidth * size, 1.0);
    if (font.style & 4) AddBar(x, baseline + face.underlinePos * size, advance, bar, m);
    if (font.style & 8) AddBar(x, baseline - face.strikeOutPos * size - bar / 2, advance, bar, m);
    x += advance;
  }
}

void TQtCanvas::FlushGlyphs() {
  if (held_ != Held::Glyphs) return;
  if (!glyphPath_.isEmpty() || !barPath_.isEmpty()) {
    UseFill(heldColor_);
    if (!antialias_) p_->setRenderHint(QPainter::Antialiasing, true);
    p_->drawPath(glyphPath_);
    if (!barPath_.isEmpty()) p_->drawPath(barPath_);
    if (!antialias_) p_->setRenderHint(QPainter::Antialiasing, false);
    glyphPath_.clear();
    glyphPath_.setFillRule(Qt::WindingFill);
    barPath_.clear();
    barPath_.setFillRule(Qt::WindingFill);
  }
  held_ = Held::None;
}

// ---------------------------------------------------------------------------
// Pictures

const QImage& TQtCanvas::Image(const std::u16string& path) {
  auto it = images_.find(path);
  if (it == images_.end()) it = images_.emplace(path, QImage(QString::fromStdU16String(path))).first;
  return it->second;
}

bool TQtCanvas::ImageSize(const std::u16string& path, int& width, int& height) {
  const QImage& image = Image(path);
  if (image.isNull()) return false;
  width = image.width();
  height = image.height();
  return true;
}

bool TQtCanvas::DrawImage(const std::u16string& path, const TRectD& src, const TRectD& dst, const TAffine& m) {
  const QImage& image = Image(path);
  if (image.isNull() || !Finite(src.left, src.top, src.width, src.height) ||
      !Finite(dst.left, dst.top, dst.width, dst.height) || !Finite(m)) {
    return false;
  }
  if (ShownAnyway()) return true;
  Flush();
  p_->save();
  p_->setRenderHint(QPainter::SmoothPixmapTransform, true);
  p_->setOpacity(1);
  if (!m.IsIdentity()) p_->setTransform(QTransform(m.m11, m.m12, m.m21, m.m22, m.dx, m.dy), true);
  p_->drawImage(QRectF(dst.left, dst.top, dst.width, dst.height), image,
                QRectF(src.left, src.top, src.width, src.height));
  p_->restore();
  return true;
}
