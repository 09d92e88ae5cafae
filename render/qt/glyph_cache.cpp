#include "render/qt/glyph_cache.h"

#include <QFontInfo>
#include <QFontMetricsF>
#include <QGlyphRun>
#include <QRawFont>
#include <QTextLayout>
#include <QTransform>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <utility>

namespace {

// Outlines are taken at this pixel size and kept in em units; they are
// exact curves, so any drawing size scales them without loss.
constexpr int kRefPixels = 100;
// Drawings name few fonts; a file naming thousands of them, or a text using
// tens of thousands of characters, only makes the cache start again.
constexpr std::size_t kMaxFaces = 256;
constexpr std::size_t kMaxGlyphs = 60000;
// Rendered characters are kept up to this many bytes in all.
constexpr std::size_t kMaxMaskBytes = 64u << 20;
// Masks are stored in blocks of this size; one mask (at most a few hundred
// pixels square) mostly fits.
constexpr std::size_t kMaskBlock = 1u << 20;

bool IsBoldStyleName(const QString& name) {
  return name.contains(QStringLiteral("Bold"), Qt::CaseInsensitive) ||
         name.contains(QStringLiteral("Black"), Qt::CaseInsensitive) ||
         name.contains(QStringLiteral("Heavy"), Qt::CaseInsensitive);
}

// Chords of curves stay this close to them, in pixels of the mask: the
// coverage of a pixel an edge crosses moves by a sixteenth at most.
constexpr double kChordError = 1.0 / 16;
// Most chords per curve, reached only by curves of several hundred pixels.
constexpr int kMaxChords = 256;

// A linear map from em units to pixels, then a shift in pixels.
struct TEmToPixels {
  double l11, l12, l21, l22, dx = 0, dy = 0;
  QPointF operator()(QPointF p) const { return {l11 * p.x() + l21 * p.y() + dx, l12 * p.x() + l22 * p.y() + dy}; }
};

void AddEdge(TCoverageRaster& raster, QPointF a, QPointF b) { raster.AddEdge(a.x(), a.y(), b.x(), b.y()); }

// A cubic curve as n chords, n from the largest second difference dd of its
// control points: a chord of parameter length h strays from the curve by at
// most 3/4 * dd * h^2.
void AddCubic(TCoverageRaster& raster, QPointF p0, QPointF c1, QPointF c2, QPointF p3) {
  const QPointF d1 = p0 - 2 * c1 + c2, d2 = c1 - 2 * c2 + p3;
  const double dd2 = std::max(QPointF::dotProduct(d1, d1), QPointF::dotProduct(d2, d2));
  const double chords = std::sqrt(0.75 / kChordError * std::sqrt(dd2));
  if (!(chords > 1)) {
    AddEdge(raster, p0, p3);
    return;
  }
  const int n = chords >= kMaxChords ? kMaxChords : static_cast<int>(chords) + 1;
  // Power form: p(t) = ((a t + b) t + c) t + p0.
  const QPointF a = p3 - 3 * c2 + 3 * c1 - p0, b = 3 * (c2 - 2 * c1 + p0), c = 3 * (c1 - p0);
  const double step = 1.0 / n;
  QPointF from = p0;
  for (int i = 1; i < n; ++i) {
    const double t = i * step;
    const QPointF to = ((a * t + b) * t + c) * t + p0;
    AddEdge(raster, from, to);
    from = to;
  }
  AddEdge(raster, from, p3);
}

// The edges of an outline under map, each subpath closed.
void AddOutline(TCoverageRaster& raster, const TMaskSource& glyph, const TEmToPixels& map) {
  const QPointF* p = glyph.points.data();
  QPointF start, last;
  for (const TOutlineOp op : glyph.ops) {
    switch (op) {
      case TOutlineOp::Move:
        AddEdge(raster, last, start);
        start = last = map(*p++);
        break;
      case TOutlineOp::Line: {
        const QPointF to = map(*p++);
        AddEdge(raster, last, to);
        last = to;
        break;
      }
      case TOutlineOp::Cubic: {
        const QPointF end = map(p[2]);
        AddCubic(raster, last, map(p[0]), map(p[1]), end);
        last = end;
        p += 3;
        break;
      }
    }
  }
  AddEdge(raster, last, start);
}

// A bar (underline or strike-out) from x 0 to advance, with its top at y
// (em units), running in the given direction.
void AddBar(TCoverageRaster& raster, const TEmToPixels& map, double advance, double y, double height, bool clockwise) {
  QPointF corners[4] = {map({0, y}), map({advance, y}), map({advance, y + height}), map({0, y + height})};
  if (!clockwise) std::swap(corners[1], corners[3]);
  for (int i = 0; i < 4; ++i) AddEdge(raster, corners[i], corners[(i + 1) % 4]);
}

// The path as ops and points, and its direction from twice the signed area
// of its control polygons (positive runs clockwise on the screen, y
// downwards; control points stay close enough to the curves of a character
// for the sign).
void Unpack(TGlyphOutline& glyph) {
  const QPainterPath& path = glyph.path;
  const int n = path.elementCount();
  double area = 0;
  QPointF start, last;
  const auto to = [&](QPointF p) {
    area += last.x() * p.y() - p.x() * last.y();
    glyph.points.push_back(p);
    last = p;
  };
  for (int i = 0; i < n; ++i) {
    const QPainterPath::Element& e = path.elementAt(i);
    if (e.type == QPainterPath::MoveToElement) {
      area += last.x() * start.y() - start.x() * last.y();
      glyph.ops.push_back(TOutlineOp::Move);
      glyph.points.push_back(e);
      start = last = e;
    } else if (e.type == QPainterPath::LineToElement) {
      glyph.ops.push_back(TOutlineOp::Line);
      to(e);
    } else if (e.type == QPainterPath::CurveToElement && i + 2 < n) {
      glyph.ops.push_back(TOutlineOp::Cubic);
      to(e);
      to(path.elementAt(i + 1));
      to(path.elementAt(i + 2));
      i += 2;
    }
  }
  area += last.x() * start.y() - start.x() * last.y();
  glyph.clockwise = area > 0;
}

}  // namespace

TFontThread::~TFontThread() {
  {
    std::lock_guard lock(mutex_);
    quit_ = true;
  }
  wake_.notify_all();
  if (thread_.joinable()) thread_.join();
}

void TFontThread::Run(const std::function<void()>& task) {
  std::unique_lock lock(mutex_);
  if (!thread_.joinable()) thread_ = std::thread([this] { Loop(); });
  done_.wait(lock, [this] { return task_ == nullptr; });
  task_ = &task;
  wake_.notify_all();
  done_.wait(lock, [&] { return task_ != &task; });
}

void TFontThread::Loop() {
  std::unique_lock lock(mutex_);
  for (;;) {
    wake_.wait(lock, [this] { return quit_ || task_ != nullptr; });
    if (task_ == nullptr) return;
    lock.unlock();
    (*task_)();
    lock.lock();
    task_ = nullptr;
    done_.notify_all();
  }
}

TGlyphCache::~TGlyphCache() {
  if (!faces_.empty()) fontThread_.Run([this] { faces_.clear(); });
}

TFontFace& TGlyphCache::Face(std::u16string_view family, int style) {
  std::u16string key(family);
  key += u'\0';
  key += static_cast<char16_t>(u'0' + (style & 3));
  auto it = faces_.find(key);
  if (it != faces_.end()) return *it->second;
  if (faces_.size() >= kMaxFaces || glyphCount_ >= kMaxGlyphs) {
    DropMasks();
    fontThread_.Run([this] { faces_.clear(); });
    glyphCount_ = 0;
    ++generation_;
  }
  auto face = std::make_unique<TFontFace>();
  fontThread_.Run([&] {
    QFont& f = face->font;
    f = QFont(QString::fromStdU16String(std::u16string(family)));
    f.setPixelSize(kRefPixels);
    f.setBold((style & 1) != 0);
    f.setItalic((style & 2) != 0);
    f.setHintingPreference(QFont::PreferNoHinting);
    const QFontMetricsF fm(f);
    face->ascent = fm.ascent() / kRefPixels;
    face->underlinePos = fm.underlinePos() / kRefPixels;
    face->strikeOutPos = fm.strikeOutPos() / kRefPixels;
    face->lineWidth = fm.lineWidth() / kRefPixels;
    face->syntheticBold = (style & 1) != 0 && !IsBoldStyleName(QFontInfo(f).styleName());
    face->raw = QRawFont::fromFont(f);
  });
  return *faces_.emplace(std::move(key), std::move(face)).first->second;
}

namespace {

// The outline of one character of the face, on the font thread.
TGlyphOutline OutlineOf(const TFontFace& face, char32_t ch) {
  TGlyphOutline glyph;
  const QString text = QString::fromUcs4(&ch, 1);
  const QList<quint32> indexes = face.raw.glyphIndexesForString(text);
  if (indexes.size() == 1 && indexes[0] != 0) {
    // One glyph of the face's own font, as a text layout would place it:
    // its origin on the base line.
    const QList<QPointF> advances = face.raw.advancesForGlyphIndexes(indexes);
    glyph.path = QTransform::fromScale(1.0 / kRefPixels, 1.0 / kRefPixels).map(face.raw.pathForGlyph(indexes[0]));
    glyph.advance = advances.value(0).x() / kRefPixels;
  } else {
    // Missing from that font: Qt's text layout falls back on others.
    QTextLayout layout(text, face.font);
    layout.setCacheEnabled(false);
    layout.beginLayout();
    QTextLine line = layout.createLine();
    layout.endLayout();
    if (line.isValid()) {
      const double baseline = line.ascent();
      QPainterPath path;
      for (const QGlyphRun& run : layout.glyphRuns()) {
        const QRawFont raw = run.rawFont();
        const QList<quint32> runIndexes = run.glyphIndexes();
        const QList<QPointF> positions = run.positions();
        for (qsizetype i = 0; i < runIndexes.size() && i < positions.size(); ++i) {
          QPainterPath outline = raw.pathForGlyph(runIndexes[i]);
          outline.translate(positions[i].x(), positions[i].y() - baseline);
          path.addPath(outline);
        }
      }
      glyph.path = QTransform::fromScale(1.0 / kRefPixels, 1.0 / kRefPixels).map(path);
      glyph.advance = line.horizontalAdvance() / kRefPixels;
    }
  }
  return glyph;
}

}  // namespace

const TGlyphOutline& TGlyphCache::Glyph(TFontFace& face, char32_t ch) {
  auto it = face.glyphs.find(ch);
  if (it != face.glyphs.end()) return it->second;
  TGlyphOutline glyph;
  fontThread_.Run([&] { glyph = OutlineOf(face, ch); });
  return Keep(face, ch, std::move(glyph));
}

void TGlyphCache::LoadGlyphs(TFontFace& face, std::u32string_view text) {
  std::u32string missing;
  for (const char32_t ch : text) {
    if (!face.glyphs.contains(ch) && missing.find(ch) == std::u32string::npos) missing += ch;
  }
  if (missing.empty()) return;
  std::vector<TGlyphOutline> outlines(missing.size());
  fontThread_.Run([&] {
    for (std::size_t i = 0; i < missing.size(); ++i) outlines[i] = OutlineOf(face, missing[i]);
  });
  for (std::size_t i = 0; i < missing.size(); ++i) Keep(face, missing[i], std::move(outlines[i]));
}

const TGlyphOutline& TGlyphCache::Keep(TFontFace& face, char32_t ch, TGlyphOutline glyph) {
  Unpack(glyph);
  ++glyphCount_;
  return face.glyphs.emplace(ch, std::move(glyph)).first->second;
}

namespace {

// The runs of a mask's rows, maximal stretches of full cover and of cover
// between none and full, and the cover bytes of the latter. Masks are at
// most a few hundred pixels wide and high (characters up to
// TQtCanvas::kMaxMaskPixels), far within the runs' 16-bit fields.
void CoverRuns(const std::uint8_t* cover, int width, int height, std::vector<TGlyphMask::TRun>& runs,
               std::vector<std::uint8_t>& partial) {
  runs.clear();
  partial.clear();
  for (int y = 0; y < height; ++y) {
    const std::uint8_t* row = cover + static_cast<std::ptrdiff_t>(y) * width;
    for (int x = 0; x < width;) {
      if (row[x] == 0) {
        ++x;
        continue;
      }
      const bool full = row[x] == 255;
      int end = x + 1;
      while (end < width && row[end] != 0 && (row[end] == 255) == full) ++end;
      runs.push_back(
          {static_cast<std::uint16_t>(y), static_cast<std::uint16_t>(x), static_cast<std::uint16_t>(end - x), full});
      if (!full) partial.insert(partial.end(), row + x, row + end);
      x = end;
    }
  }
}

}  // namespace

const TGlyphMask* TGlyphCache::FindMask(const TFontFace& face, const TGlyphMaskKey& key) const {
  const auto found = face.masks.constFind(key);
  return found == face.masks.cend() ? nullptr : &*found;
}

TMaskSource TGlyphCache::MaskSource(TFontFace& face, char32_t ch) {
  const TGlyphOutline& glyph = Glyph(face, ch);
  TMaskSource source;
  source.ops = glyph.ops;
  source.points = glyph.points;
  source.advance = glyph.advance;
  source.clockwise = glyph.clockwise;
  source.syntheticBold = face.syntheticBold;
  source.lineWidth = face.lineWidth;
  source.underlinePos = face.underlinePos;
  source.strikeOutPos = face.strikeOutPos;
  return source;
}

void TGlyphCache::MakeMask(const TMaskSource& source, const TGlyphMaskKey& key, TCoverageRaster& raster,
                           std::vector<std::uint8_t>& box, TMadeMask& made) {
  TGlyphMask& mask = made.mask;
  mask = TGlyphMask{};
  mask.advance = source.advance;
  made.runs.clear();
  made.cover.clear();

  TEmToPixels map{key.l11 / 4.0, key.l12 / 4.0, key.l21 / 4.0, key.l22 / 4.0};
  const QPointF bold = source.syntheticBold ? map({kSyntheticBoldShift, 0}) : QPointF();
  const double bar = source.lineWidth;
  const double underlineTop = source.underlinePos, strikeOutTop = -source.strikeOutPos - bar / 2;
  // The box of the control points, which bounds the curves.
  double minX = INFINITY, maxX = -INFINITY, minY = INFINITY, maxY = -INFINITY;
  const auto extend = [&](QPointF p) {
    minX = std::min(minX, p.x());
    maxX = std::max(maxX, p.x());
    minY = std::min(minY, p.y());
    maxY = std::max(maxY, p.y());
  };
  for (const QPointF& p : source.points) extend(map(p));
  if (source.syntheticBold && minX <= maxX) {
    extend(QPointF(minX, minY) + bold);
    extend(QPointF(maxX, maxY) + bold);
  }
  const auto extendBar = [&](double barTop) {
    extend(map({0, barTop}));
    extend(map({source.advance, barTop}));
    extend(map({0, barTop + bar}));
    extend(map({source.advance, barTop + bar}));
  };
  if (key.style & 4) extendBar(underlineTop);
  if (key.style & 8) extendBar(strikeOutTop);
  if (!(maxX > minX && maxY > minY)) return;

  const int left = static_cast<int>(std::floor(minX));
  const int top = static_cast<int>(std::floor(minY));
  mask.width = static_cast<int>(std::ceil(maxX)) - left;
  mask.height = static_cast<int>(std::ceil(maxY)) - top;
  mask.origin = QPoint(-left, -top);
  raster.Begin(mask.width, mask.height);
  map.dx = -left;
  map.dy = -top;
  AddOutline(raster, source, map);
  if (source.syntheticBold) {
    TEmToPixels shifted = map;
    shifted.dx += bold.x();
    shifted.dy += bold.y();
    AddOutline(raster, source, shifted);
  }
  if (key.style & 4) AddBar(raster, map, source.advance, underlineTop, bar, source.clockwise);
  if (key.style & 8) AddBar(raster, map, source.advance, strikeOutTop, bar, source.clockwise);
  box.resize(static_cast<std::size_t>(mask.width) * mask.height);
  raster.Finish(box.data());
  CoverRuns(box.data(), mask.width, mask.height, made.runs, made.cover);
}

void TGlyphCache::StoreMask(TFontFace& face, const TGlyphMaskKey& key, const TMadeMask& made) {
  if (face.masks.contains(key)) return;
  TGlyphMask mask = made.mask;
  if (!made.runs.empty()) {
    const std::size_t runBytes = made.runs.size() * sizeof(TGlyphMask::TRun);
    std::uint8_t* space = MaskSpace(runBytes + made.cover.size());
    std::memcpy(space, made.runs.data(), runBytes);
    std::memcpy(space + runBytes, made.cover.data(), made.cover.size());
    mask.runs = reinterpret_cast<const TGlyphMask::TRun*>(space);
    mask.runCount = static_cast<int>(made.runs.size());
    mask.cover = space + runBytes;
  }
  face.masks.insert(key, mask);
}

std::shared_ptr<const void> TGlyphCache::HoldMasks() {
  if (store_->bytes >= kMaxMaskBytes) DropMasks();
  return store_;
}

std::uint8_t* TGlyphCache::MaskSpace(std::size_t n) {
  n = (n + alignof(TGlyphMask::TRun) - 1) / alignof(TGlyphMask::TRun) * alignof(TGlyphMask::TRun);
  TMaskStore& store = *store_;
  if (store.blocks.empty() || store.blockUsed + n > kMaskBlock) {
    // A mask larger than a block gets a block of its own.
    store.blocks.push_back(std::make_unique_for_overwrite<std::uint8_t[]>(std::max(n, kMaskBlock)));
    store.blockUsed = 0;
  }
  std::uint8_t* space = store.blocks.back().get() + store.blockUsed;
  store.blockUsed += n;
  store.bytes += n;
  return space;
}

void TGlyphCache::DropMasks() {
  for (auto& f : faces_) f.second->masks.clear();
  // Masks copied under a hold keep the old store until they are drawn.
  store_ = std::make_shared<TMaskStore>();
}

TGlyphCache& SharedGlyphCache() {
  static TGlyphCache cache;
  return cache;
}
