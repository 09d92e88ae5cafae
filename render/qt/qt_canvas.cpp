#include "render/qt/qt_canvas.h"

#include <QColor>
#include <QPaintDevice>
#include <QRectF>
#include <QTransform>

#include <cmath>
#include <mutex>

#include "render/qt/font_substitutions.h"

namespace {

// Shift of the second copy of an outline that thickens a family without a
// bold face, in em.
constexpr double kSyntheticBoldShift = 0.04;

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

}  // namespace

TQtCanvas::TQtCanvas(QPainter* painter, bool antialias)
    : p_(painter), antialias_(antialias), glyphs_(SharedGlyphCache()) {
  InstallJapaneseFontSubstitutions();
  p_->setRenderHint(QPainter::Antialiasing, antialias_);
  glyphPath_.setFillRule(Qt::WindingFill);
  barPath_.setFillRule(Qt::WindingFill);
}

TQtCanvas::~TQtCanvas() { Flush(); }

void TQtCanvas::Flush() {
  FlushLines();
  FlushGlyphs();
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
  p_->fillRect(QRectF(0, 0, dev->width(), dev->height()), QColor::fromRgba(color));
  p_->restore();
}

// ---------------------------------------------------------------------------
// Lines: held back while the stroke stays the same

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
  if (held_ == Held::Glyphs) FlushGlyphs();
  if (held_ == Held::Lines && !(lineStroke_ == s)) FlushLines();
  held_ = Held::Lines;
  lineStroke_ = s;
  const QPointF pts[2] = {QPointF(x1, y1), QPointF(x2, y2)};
  AddRun(pts);
}

void TQtCanvas::DrawPolyline(const TStroke& s, std::span<const TPolyPt> pts) {
  if (pts.size() < 2 || !Finite(pts)) return;
  if (held_ == Held::Glyphs) FlushGlyphs();
  if (held_ == Held::Lines && !(lineStroke_ == s)) FlushLines();
  held_ = Held::Lines;
  lineStroke_ = s;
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
  Flush();
  UseStroke(s);
  p_->drawEllipse(QRectF(QPointF(x1, y1), QPointF(x2, y2)).normalized());
}

void TQtCanvas::DrawArc(const TStroke& s, double cx, double cy, double rx, double ry, double startDeg,
                        double sweepDeg) {
  if (!Finite(cx, cy, rx, ry) || !std::isfinite(startDeg) || !std::isfinite(sweepDeg)) return;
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
  Flush();
  UseStroke(s);
  scratch_.clear();
  for (const TPolyPt& p : pts) scratch_.emplace_back(p.x, p.y);
  p_->drawPolygon(scratch_.data(), static_cast<int>(scratch_.size()));
}

void TQtCanvas::FillPolygon(std::uint32_t color, std::span<const TPolyPt> pts) {
  if (pts.size() < 3 || !Finite(pts)) return;
  Flush();
  UseFill(color);
  scratch_.clear();
  for (const TPolyPt& p : pts) scratch_.emplace_back(p.x, p.y);
  p_->drawPolygon(scratch_.data(), static_cast<int>(scratch_.size()), Qt::OddEvenFill);
}

// ---------------------------------------------------------------------------
// Text: cached outlines gathered into one path per colour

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

void TQtCanvas::FillText(std::uint32_t color, const TFontSpec& font, std::u16string_view text, const TRectD& box,
                         const TAffine& m) {
  const double size = font.size;
  if (text.empty() || !(size > 0) || !std::isfinite(size) || !Finite(box.left, box.top, 0, 0) || !Finite(m)) {
    return;
  }
  if (held_ == Held::Lines) FlushLines();
  const bool mirrored = m.m11 * m.m22 - m.m12 * m.m21 < 0;
  if (held_ == Held::Glyphs && (glyphColor_ != color || glyphMirrored_ != mirrored)) FlushGlyphs();
  held_ = Held::Glyphs;
  glyphColor_ = color;
  glyphMirrored_ = mirrored;

  std::lock_guard<std::mutex> lock(glyphs_.Mutex());
  const int style = font.style & 3;
  if (face_ == nullptr || faceGeneration_ != glyphs_.Generation() || faceStyle_ != style ||
      faceFamily_ != font.family) {
    face_ = &glyphs_.Face(font.family, style);
    faceFamily_ = font.family;
    faceStyle_ = style;
    faceGeneration_ = glyphs_.Generation();
  }
  TFontFace& face = *face_;
  double x = box.left;
  const double baseline = box.top + face.ascent * size;
  for (std::size_t i = 0; i < text.size(); ++i) {
    char32_t cp = text[i];
    if (cp >= 0xD800 && cp <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF) {
      cp = 0x10000 + ((cp - 0xD800) << 10) + (text[i + 1] - 0xDC00);
      ++i;
    }
    const TGlyphOutline& glyph = glyphs_.Glyph(face, cp);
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
  UseFill(glyphColor_);
  if (!antialias_) p_->setRenderHint(QPainter::Antialiasing, true);
  p_->drawPath(glyphPath_);
  if (!barPath_.isEmpty()) p_->drawPath(barPath_);
  if (!antialias_) p_->setRenderHint(QPainter::Antialiasing, false);
  glyphPath_.clear();
  glyphPath_.setFillRule(Qt::WindingFill);
  barPath_.clear();
  barPath_.setFillRule(Qt::WindingFill);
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
