#include "render/qt/glyph_cache.h"

#include <QFontInfo>
#include <QFontMetricsF>
#include <QGlyphRun>
#include <QPolygonF>
#include <QRawFont>
#include <QTextLayout>
#include <QTransform>

#include <algorithm>
#include <cmath>
#include <utility>

namespace {

// Outlines are taken at this pixel size and kept in em units; they are
// exact curves, so any drawing size scales them without loss.
constexpr int kRefPixels = 100;
// Drawings name few fonts; a file naming thousands of them, or a text using
// tens of thousands of characters, only makes the cache start again.
constexpr std::size_t kMaxFaces = 256;
constexpr std::size_t kMaxGlyphs = 60000;
// Rendered characters are kept up to this many pixels (bytes) in all.
constexpr std::size_t kMaxMaskPixels = 64u << 20;

bool IsBoldStyleName(const QString& name) {
  return name.contains(QStringLiteral("Bold"), Qt::CaseInsensitive) ||
         name.contains(QStringLiteral("Black"), Qt::CaseInsensitive) ||
         name.contains(QStringLiteral("Heavy"), Qt::CaseInsensitive);
}

// Curves become chords within 1/512 em: an eighth of a pixel on the
// largest masks.
constexpr double kFlattenScale = 256;

void Flatten(TGlyphOutline& glyph) {
  double area = 0;
  for (const QPolygonF& poly :
       glyph.path.toSubpathPolygons(QTransform::fromScale(kFlattenScale, kFlattenScale))) {
    if (poly.size() < 2) continue;
    for (const QPointF& p : poly) glyph.flat.push_back(p / kFlattenScale);
    if (poly.front() != poly.back()) glyph.flat.push_back(poly.front() / kFlattenScale);
    glyph.flatEnds.push_back(glyph.flat.size());
  }
  std::size_t start = 0;
  for (const std::size_t end : glyph.flatEnds) {
    for (std::size_t i = start + 1; i < end; ++i) {
      area += glyph.flat[i - 1].x() * glyph.flat[i].y() - glyph.flat[i].x() * glyph.flat[i - 1].y();
    }
    start = end;
  }
  // Positive shoelace area with y downwards: clockwise on the screen.
  glyph.clockwise = area > 0;
  glyph.flattened = true;
}

// Appends a closed polygon of the em-unit points under map, shifted by
// shift em.
void AddMapped(TMaskScratch& scratch, const QTransform& map, const QPointF* pts, std::size_t n, QPointF shift) {
  for (std::size_t i = 0; i < n; ++i) scratch.points.push_back(map.map(pts[i] + shift));
  scratch.ends.push_back(scratch.points.size());
}

// A bar (underline or strike-out) from x 0 to advance, top y, in the
// direction the character's outlines run.
void AddBar(TMaskScratch& scratch, const QTransform& map, double advance, double y, double height, bool clockwise) {
  QPointF corners[5] = {{0, y}, {advance, y}, {advance, y + height}, {0, y + height}, {0, y}};
  if (!clockwise) std::swap(corners[1], corners[3]);
  AddMapped(scratch, map, corners, 5, QPointF());
}

}  // namespace

TFontFace& TGlyphCache::Face(std::u16string_view family, int style) {
  std::u16string key(family);
  key += u'\0';
  key += static_cast<char16_t>(u'0' + (style & 3));
  auto it = faces_.find(key);
  if (it != faces_.end()) return *it->second;
  if (faces_.size() >= kMaxFaces || glyphCount_ >= kMaxGlyphs) {
    faces_.clear();
    glyphCount_ = 0;
    maskPixels_ = 0;
    ++generation_;
  }
  auto face = std::make_unique<TFontFace>();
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
  return *faces_.emplace(std::move(key), std::move(face)).first->second;
}

const TGlyphOutline& TGlyphCache::Glyph(TFontFace& face, char32_t ch) { return Entry(face, ch); }

TGlyphOutline& TGlyphCache::Entry(TFontFace& face, char32_t ch) {
  auto it = face.glyphs.find(ch);
  if (it != face.glyphs.end()) return it->second;
  TGlyphOutline glyph;
  QTextLayout layout(QString::fromUcs4(&ch, 1), face.font);
  layout.setCacheEnabled(false);
  layout.beginLayout();
  QTextLine line = layout.createLine();
  layout.endLayout();
  if (line.isValid()) {
    const double baseline = line.ascent();
    QPainterPath path;
    for (const QGlyphRun& run : layout.glyphRuns()) {
      const QRawFont raw = run.rawFont();
      const QList<quint32> indexes = run.glyphIndexes();
      const QList<QPointF> positions = run.positions();
      for (qsizetype i = 0; i < indexes.size() && i < positions.size(); ++i) {
        QPainterPath outline = raw.pathForGlyph(indexes[i]);
        outline.translate(positions[i].x(), positions[i].y() - baseline);
        path.addPath(outline);
      }
    }
    glyph.path = QTransform::fromScale(1.0 / kRefPixels, 1.0 / kRefPixels).map(path);
    glyph.advance = line.horizontalAdvance() / kRefPixels;
  }
  ++glyphCount_;
  return face.glyphs.emplace(ch, std::move(glyph)).first->second;
}

const TGlyphMask& TGlyphCache::Mask(TFontFace& face, const TGlyphMaskKey& key, TMaskScratch& scratch) {
  auto found = face.masks.find(key);
  if (found != face.masks.end()) return found->second;
  if (maskPixels_ >= kMaxMaskPixels) {
    for (auto& f : faces_) f.second->masks.clear();
    maskPixels_ = 0;
  }
  TGlyphOutline& glyph = Entry(face, key.ch);
  if (!glyph.flattened) Flatten(glyph);
  TGlyphMask& mask = face.masks[key];
  mask.advance = glyph.advance;

  const QTransform map(key.l11 / 4.0, key.l12 / 4.0, key.l21 / 4.0, key.l22 / 4.0, 0, 0);
  scratch.points.clear();
  scratch.ends.clear();
  const std::vector<QPointF>& flat = glyph.flat;
  const auto addOutline = [&](QPointF shift) {
    std::size_t start = 0;
    for (const std::size_t end : glyph.flatEnds) {
      AddMapped(scratch, map, flat.data() + start, end - start, shift);
      start = end;
    }
  };
  addOutline(QPointF());
  if (face.syntheticBold) addOutline(QPointF(kSyntheticBoldShift, 0));
  const double bar = face.lineWidth;
  if (key.style & 4) AddBar(scratch, map, glyph.advance, face.underlinePos, bar, glyph.clockwise);
  if (key.style & 8) AddBar(scratch, map, glyph.advance, -face.strikeOutPos - bar / 2, bar, glyph.clockwise);
  if (scratch.points.empty()) return mask;

  double minX = scratch.points[0].x(), maxX = minX, minY = scratch.points[0].y(), maxY = minY;
  for (const QPointF& p : scratch.points) {
    minX = std::min(minX, p.x());
    maxX = std::max(maxX, p.x());
    minY = std::min(minY, p.y());
    maxY = std::max(maxY, p.y());
  }
  if (!(maxX > minX && maxY > minY)) return mask;
  const int left = static_cast<int>(std::floor(minX));
  const int top = static_cast<int>(std::floor(minY));
  mask.width = static_cast<int>(std::ceil(maxX)) - left;
  mask.height = static_cast<int>(std::ceil(maxY)) - top;
  mask.origin = QPoint(-left, -top);
  scratch.raster.Begin(mask.width, mask.height);
  std::size_t start = 0;
  for (const std::size_t end : scratch.ends) {
    for (std::size_t i = start + 1; i < end; ++i) {
      const QPointF& a = scratch.points[i - 1];
      const QPointF& b = scratch.points[i];
      scratch.raster.AddEdge(a.x() - left, a.y() - top, b.x() - left, b.y() - top);
    }
    start = end;
  }
  mask.cover.resize(static_cast<std::size_t>(mask.width) * mask.height);
  scratch.raster.Finish(mask.cover.data());
  maskPixels_ += mask.cover.size();
  return mask;
}

TGlyphCache& SharedGlyphCache() {
  static TGlyphCache cache;
  return cache;
}
