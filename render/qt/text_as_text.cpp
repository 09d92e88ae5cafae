#include "render/qt/text_as_text.h"

#include <QColor>
#include <QFont>
#include <QString>
#include <QTransform>

#include <string>

void DrawTextAsText(QPainter& p, const TFontFace& face, std::uint32_t color, const TFontSpec& font,
                    std::u16string_view text, const TRectD& box, const TAffine& m) {
  QFont f = face.font;
  f.setUnderline((font.style & 4) != 0);
  f.setStrikeOut((font.style & 8) != 0);
  // The face's font has a fixed pixel size; the transform scales it to the
  // text's, which may be any fraction of a pixel.
  const double k = font.size / f.pixelSize();
  p.save();
  p.setTransform(QTransform(m.m11, m.m12, m.m21, m.m22, m.dx, m.dy), true);
  p.translate(box.left, box.top + face.ascent * font.size);
  p.scale(k, k);
  p.setFont(f);
  p.setPen(QColor::fromRgba(color));
  p.drawText(QPointF(0, 0), QString::fromStdU16String(std::u16string(text)));
  p.restore();
}
