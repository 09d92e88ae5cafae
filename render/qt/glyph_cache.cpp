#include "render/qt/glyph_cache.h"

#include <QFontInfo>
#include <QFontMetricsF>
#include <QGlyphRun>
#include <QPainter>
#include <QRawFont>
#include <QTextLayout>
#include <QTransform>

#include <algorithm>
#include <cmath>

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

QPainterPath Flattened(const QPainterPath& path) {
  QPainterPath flat;
  flat.setFillRule(Qt::WindingFill);
  for (const QPolygonF& poly : path.toSubpathPolygons(QTransform::fromScale(kFlattenScale, kFlattenScale))) {
    flat.addPolygon(poly);
    flat.closeSubpath();
  }
  return QTransform::fromScale(1 / kFlattenScale, 1 / kFlattenScale).map(flat);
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

const TGlyphMask& TGlyphCache::Mask(TFontFace& face, const TGlyphMaskKey& key, TMaskPainter& painter) {
  auto it = face.masks.find(key);
  if (it != face.masks.end()) return it->second;
  if (maskPixels_ >= kMaxMaskPixels) {
    for (auto& f : faces_) f.second->masks.clear();
    maskPixels_ = 0;
  }
  TGlyphOutline& glyph = Entry(face, key.ch);
  if (glyph.flat.isEmpty() && !glyph.path.isEmpty()) glyph.flat = Flattened(glyph.path);
  QPainterPath path = glyph.flat;
  if (face.syntheticBold) path.addPath(glyph.flat.translated(kSyntheticBoldShift, 0));
  const double bar = face.lineWidth;
  if (key.style & 4) path.addRect(0, face.underlinePos, glyph.advance, bar);
  if (key.style & 8) path.addRect(0, -face.strikeOutPos - bar / 2, glyph.advance, bar);
  path.setFillRule(Qt::WindingFill);
  const QTransform map(key.l11 / 4.0, key.l12 / 4.0, key.l21 / 4.0, key.l22 / 4.0, 0, 0);
  TGlyphMask mask;
  mask.advance = glyph.advance;
  const QRectF box = map.mapRect(path.controlPointRect());
  if (!path.isEmpty() && box.isValid()) {
    // One pixel of margin for the antialiased edge.
    const int left = static_cast<int>(std::floor(box.left())) - 1;
    const int top = static_cast<int>(std::floor(box.top())) - 1;
    mask.width = static_cast<int>(std::ceil(box.right())) + 1 - left;
    mask.height = static_cast<int>(std::ceil(box.bottom())) + 1 - top;
    mask.origin = QPoint(-left, -top);
    painter.Render(path, map, left, top, mask.width, mask.height, mask.cover);
    maskPixels_ += mask.cover.size();
  }
  return face.masks.emplace(key, std::move(mask)).first->second;
}

TMaskPainter::~TMaskPainter() {
  if (painter_) painter_->end();
}

void TMaskPainter::Render(const QPainterPath& path, const QTransform& map, int left, int top, int width, int height,
                          std::vector<std::uint8_t>& cover) {
  if (!painter_ || width > image_.width() || height > image_.height()) {
    if (painter_) painter_->end();
    const int side = std::max({width, height, 128});
    image_ = QImage(side, side, QImage::Format_Alpha8);
    painter_ = std::make_unique<QPainter>(&image_);
    painter_->setRenderHint(QPainter::Antialiasing);
    painter_->setPen(Qt::NoPen);
    painter_->setBrush(Qt::black);
  }
  uchar* bits = image_.bits();
  const qsizetype stride = image_.bytesPerLine();
  for (int y = 0; y < height; ++y) std::fill_n(bits + y * stride, width, 0);
  painter_->setTransform(map * QTransform::fromTranslate(-left, -top));
  painter_->drawPath(path);
  cover.resize(static_cast<std::size_t>(width) * height);
  for (int y = 0; y < height; ++y) std::copy_n(bits + y * stride, width, cover.data() + y * width);
}

TGlyphCache& SharedGlyphCache() {
  static TGlyphCache cache;
  return cache;
}
